// The pictures of Now Playing's Playlist page and of its save dialog: the
// round check marks of the rows (and of the dialog's overwrite toggle),
// the toolbar's select-all, unselect-all and save signs, and the dialog's
// grey button backgrounds.
#include "platform/ui/DrawContext.h"
#include "platform/ui/Path.h"
#include "resource_drawing.h"

namespace yarvo::tools {

using namespace platform::ui;

namespace {

// A row's check: an empty ring, or a red disc with a white tick.
Drawing rowCheck(const std::string& name, bool checked) {
  return {name, {27, 27}, [=](DrawContext& ctx, const Rect& r) {
            const Rect ring = r.insetBy(2, 2);
            if (checked) {
              Path disc;
              disc.addEllipse(ring);
              fillGradient(ctx, disc, ring, Color::rgb255(240, 80, 70), Color::rgb255(180, 20, 20));
              ctx.setStrokeColor(Color::whiteColor());
              ctx.setLineWidth(1.5);
              ctx.strokeEllipse(ring);
              Path tick;
              tick.moveTo({ring.x() + ring.width() * 0.25, ring.y() + ring.height() * 0.52});
              tick.lineTo({ring.x() + ring.width() * 0.43, ring.y() + ring.height() * 0.70});
              tick.lineTo({ring.x() + ring.width() * 0.76, ring.y() + ring.height() * 0.32});
              ctx.setLineWidth(2.6);
              ctx.strokePath(tick);
              return;
            }
            ctx.setFillColor(Color::black().withAlpha(0.15));
            ctx.fillEllipse(ring);
            ctx.setStrokeColor(Color::white(0.85));
            ctx.setLineWidth(1.5);
            ctx.strokeEllipse(ring);
          }};
}

// The toolbar's select-all and unselect-all: a ring of white, ticked or
// crossed out.
Drawing barCheck(const std::string& name, bool ticked) {
  return {name, {24, 24}, [=](DrawContext& ctx, const Rect& r) {
            const Rect ring = r.insetBy(3, 3);
            ctx.setStrokeColor(Color::whiteColor());
            ctx.setLineWidth(2);
            ctx.strokeEllipse(ring);
            if (ticked) {
              Path tick;
              tick.moveTo({ring.x() + ring.width() * 0.24, ring.y() + ring.height() * 0.52});
              tick.lineTo({ring.x() + ring.width() * 0.43, ring.y() + ring.height() * 0.72});
              tick.lineTo({ring.x() + ring.width() * 0.78, ring.y() + ring.height() * 0.30});
              ctx.setLineWidth(2.4);
              ctx.strokePath(tick);
            } else {
              ctx.strokeLine({ring.x() + 4.5, ring.y() + 4.5}, {ring.maxX() - 4.5, ring.maxY() - 4.5});
              ctx.strokeLine({ring.maxX() - 4.5, ring.y() + 4.5}, {ring.x() + 4.5, ring.maxY() - 4.5});
            }
          }};
}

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
      rowCheck("unchecked.png", false),
      rowCheck("redChecked.png", true),
      barCheck("checkBar.png", true),
      barCheck("unCheckBar.png", false),
      transfer(),
      // Caps of 14 and 22, and 12 and 22: one column and one row stretch.
      buttonBackground("bottombargray.png", 29, Color::white(0.72), Color::white(0.42)),
      buttonBackground("bottombardarkgray_pressed.png", 25, Color::white(0.42), Color::white(0.22)),
  };
}

}  // namespace yarvo::tools
