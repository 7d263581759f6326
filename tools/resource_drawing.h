#pragma once

// What the resource drawings share: one drawing (a file name, a size in
// points and the code that draws it) and the shapes several drawings use.

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/DrawContext.h"
#include "platform/ui/Path.h"

namespace yarvo::tools {

struct Drawing {
  std::string name;
  platform::ui::Size size;
  std::function<void(platform::ui::DrawContext&, const platform::ui::Rect&)> draw;
  // Two pixels per point ("name@2x.png"), or one for images used as they
  // are (the desktop's application icon).
  int scale = 2;
};

inline platform::ui::Path roundedRect(const platform::ui::Rect& r, double radius) {
  platform::ui::Path p;
  p.addRoundedRect(r, radius);
  return p;
}

inline void fillGradient(platform::ui::DrawContext& ctx, const platform::ui::Path& shape, const platform::ui::Rect& r,
                         platform::ui::Color top, platform::ui::Color bottom) {
  ctx.save();
  ctx.clipToPath(shape);
  ctx.drawLinearGradient({0, r.y()}, {0, r.maxY()}, {{0, top}, {1, bottom}});
  ctx.restore();
}

// A white play triangle in the middle of d.
inline void playSign(platform::ui::DrawContext& ctx, const platform::ui::Rect& d) {
  platform::ui::Path tri;
  tri.moveTo({d.midX() - d.width() * 0.15, d.midY() - d.height() * 0.24});
  tri.lineTo({d.midX() + d.width() * 0.25, d.midY()});
  tri.lineTo({d.midX() - d.width() * 0.15, d.midY() + d.height() * 0.24});
  tri.closeSubpath();
  ctx.setFillColor(platform::ui::Color::whiteColor());
  ctx.fillPath(tri);
}

// The pictures of the help overlays (help_drawings.cpp).
std::vector<Drawing> helpDrawings();
// The pictures of the Playlist page and its save dialog (playlist_drawings.cpp).
std::vector<Drawing> playlistDrawings();
// The radio services' icons and the play buttons of links
// (link_drawings.cpp).
std::vector<Drawing> linkDrawings();
// The rows, headers, checks and buttons of the Multi Player page and its
// pickers (mp_drawings.cpp).
std::vector<Drawing> multiPlayerDrawings();
// The Twitter screens' images (twitter_drawings.cpp).
std::vector<Drawing> twitterDrawings();
// The Facebook item's glyph and tile (facebook_drawings.cpp).
std::vector<Drawing> facebookDrawings();
// The browser's control signs and the bookmark list's toggle
// (web_drawings.cpp).
std::vector<Drawing> webDrawings();

}  // namespace yarvo::tools
