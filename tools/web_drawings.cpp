// The browser's images: the Back, Bookmarks and Forward signs of its
// control, and the bookmark list's "Show in MyApps" toggle, off and on.
#include <string>
#include <vector>

#include "resource_drawing.h"

namespace yarvo::tools {

using namespace platform::ui;

namespace {

// A white arrow head pointing left (or right), as the bar's segments show.
Drawing arrow(const std::string& name, bool right) {
  return {name, {20, 20}, [=](DrawContext& ctx, const Rect& r) {
            Path tri;
            const double tip = right ? r.maxX() - 5 : r.x() + 5;
            const double back = right ? r.x() + 7 : r.maxX() - 7;
            tri.moveTo({tip, r.midY()});
            tri.lineTo({back, r.y() + 4});
            tri.lineTo({back, r.maxY() - 4});
            tri.closeSubpath();
            ctx.setFillColor(Color::whiteColor());
            ctx.fillPath(tri);
          }};
}

// An open book with a plus: add or pick a bookmark.
Drawing addBookmark() {
  return {"addbookmark.png", {20, 20}, [](DrawContext& ctx, const Rect& r) {
            ctx.setStrokeColor(Color::whiteColor());
            ctx.setLineWidth(1.6);
            Path book;
            book.moveTo({r.midX(), r.y() + 6});
            book.lineTo({r.x() + 2, r.y() + 4});
            book.lineTo({r.x() + 2, r.maxY() - 4});
            book.lineTo({r.midX(), r.maxY() - 2});
            book.lineTo({r.maxX() - 2, r.maxY() - 4});
            book.lineTo({r.maxX() - 2, r.y() + 4});
            book.closeSubpath();
            ctx.strokePath(book);
            ctx.strokeLine({r.midX(), r.y() + 6}, {r.midX(), r.maxY() - 2});
          }};
}

// The toggle: a rounded plate of four app squares, grey when off, in the
// bars' blue with a white tick when on.
Drawing myAppsToggle(const std::string& name, bool on) {
  return {name, {29, 29}, [=](DrawContext& ctx, const Rect& r) {
            const Rect plate = r.insetBy(2, 2);
            const Color top = on ? Color::rgb255(70, 130, 210) : Color::white(0.85);
            const Color bottom = on ? Color::rgb255(23, 59, 102) : Color::white(0.65);
            fillGradient(ctx, roundedRect(plate, 6), plate, top, bottom);
            ctx.setFillColor(on ? Color::whiteColor() : Color::white(0.45));
            const double s = 6;
            for (int i = 0; i < 4; ++i) {
              const double x = plate.x() + 5 + (i % 2) * (s + 3);
              const double y = plate.y() + 5 + (i / 2) * (s + 3);
              ctx.fillPath(roundedRect(Rect(x, y, s, s), 1.5));
            }
          }};
}

}  // namespace

std::vector<Drawing> webDrawings() {
  return {arrow("back.png", false), arrow("forward.png", true), addBookmark(),
          myAppsToggle("myappsbws_dis.png", false), myAppsToggle("myappsbws.png", true)};
}

}  // namespace yarvo::tools
