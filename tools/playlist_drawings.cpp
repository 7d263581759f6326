// The pictures of Now Playing's Playlist page and of its save dialog: the
// toolbar's save sign and the dialog's grey button backgrounds. The round
// check marks of the rows and the select-all and unselect-all signs are the
// Multi Player page's (mp_drawings.cpp), shared by both pages.
#include "platform/ui/DrawContext.h"
#include "platform/ui/Path.h"
#include "resource_drawing.h"

namespace yarvo::tools {

using namespace platform::ui;

namespace {

// Save: an arrow down into an open tray.
Drawing transfer() {
  return {"transfer.png", {24, 24}, [](DrawContext& ctx, const Rect& r) {
            ctx.setStrokeColor(Color::whiteColor());
            ctx.setFillColor(Color::whiteColor());
            ctx.setLineWidth(2);
            Path tray;
            tray.moveTo({r.x() + 3, r.y() + 13});
            tray.lineTo({r.x() + 3, r.maxY() - 3});
            tray.lineTo({r.maxX() - 3, r.maxY() - 3});
            tray.lineTo({r.maxX() - 3, r.y() + 13});
            ctx.strokePath(tray);
            ctx.strokeLine({r.midX(), r.y() + 2}, {r.midX(), r.y() + 13});
            Path head;
            head.moveTo({r.midX() - 5, r.y() + 10});
            head.lineTo({r.midX() + 5, r.y() + 10});
            head.lineTo({r.midX(), r.y() + 16});
            head.closeSubpath();
            ctx.fillPath(head);
          }};
}

// A button background, stretched between its caps: a rounded grey bar.
Drawing buttonBackground(const std::string& name, double width, Color top, Color bottom) {
  return {name, {width, 45}, [=](DrawContext& ctx, const Rect& r) {
            const Rect bar = r.insetBy(1, 1);
            const Path p = roundedRect(bar, 10);
            fillGradient(ctx, p, bar, top, bottom);
            ctx.setStrokeColor(Color::black().withAlpha(0.45));
            ctx.setLineWidth(1);
            ctx.strokePath(roundedRect(bar.insetBy(0.5, 0.5), 9.5));
          }};
}

}  // namespace

std::vector<Drawing> playlistDrawings() {
  return {
      transfer(),
      // Caps of 14 and 22, and 12 and 22: one column and one row stretch.
      buttonBackground("bottombargray.png", 29, Color::white(0.72), Color::white(0.42)),
      buttonBackground("bottombardarkgray_pressed.png", 25, Color::white(0.42), Color::white(0.22)),
  };
}

}  // namespace yarvo::tools
