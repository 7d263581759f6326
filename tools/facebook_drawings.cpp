// The Facebook item's images: the white tab glyph and the home menu's tile,
// both a lower-case "f".
#include <vector>

#include "resource_drawing.h"

namespace yarvo::tools {

using namespace platform::ui;

namespace {

const Color kBlue = Color::rgb255(84, 114, 180);
const Color kBlueDark = Color::rgb255(44, 66, 122);

// A lower-case "f" filling the rectangle's height: the stem with a bend
// to the right at its top and the cross bar.
void letterF(DrawContext& ctx, const Rect& r) {
  const double stem = r.width() * 0.26;
  const double stemX = r.x() + r.width() * 0.30;
  const double top = r.y() + r.height() * 0.18;
  ctx.fillRect({stemX, top, stem, r.maxY() - top});
  ctx.fillPath(roundedRect({stemX, r.y(), r.width() * 0.62, stem * 1.1}, stem * 0.55));
  ctx.fillRect({stemX, r.y() + stem * 0.5, stem, stem});
  ctx.fillRect({r.x() + r.width() * 0.14, r.y() + r.height() * 0.40, r.width() * 0.64, stem * 0.9});
}

}  // namespace

std::vector<Drawing> facebookDrawings() {
  return {
      // The tab's and the menu's glyph, white as the other glyphs are.
      {"facebookbw.png", {30, 30},
       [](DrawContext& ctx, const Rect& r) {
         ctx.setFillColor(Color::whiteColor());
         letterF(ctx, r.insetBy(8, 4));
       }},
      // The home menu's tile.
      {"yarvofacebook_icon.png", {30, 30},
       [](DrawContext& ctx, const Rect& r) {
         fillGradient(ctx, roundedRect(r.insetBy(1, 1), 6), r, kBlue, kBlueDark);
         ctx.setFillColor(Color::whiteColor());
         letterF(ctx, r.insetBy(10, 6));
       }},
  };
}

}  // namespace yarvo::tools
