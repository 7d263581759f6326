// The images of the Multi Player page and its pickers: the row backgrounds
// of the sync groups and the servers (full row width, so they never
// stretch across), the section headers, the check marks, the small buttons
// of the rows and the toolbar's signs.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/ui/Font.h"
#include "resource_drawing.h"

namespace yarvo::tools {

using namespace platform::ui;

namespace {

constexpr double kInset = 6;  // the page's colour shows left and right of a block

// A band across a row: rounded at the top, at the bottom, both or neither.
Path band(const Rect& r, double topRadius, double bottomRadius) {
  Path p;
  const double x0 = r.x(), x1 = r.maxX(), y0 = r.y(), y1 = r.maxY();
  p.moveTo({x0, y0 + topRadius});
  if (topRadius > 0) p.addArcToPoint({x0, y0}, {x0 + topRadius, y0}, topRadius);
  p.lineTo({x1 - topRadius, y0});
  if (topRadius > 0) p.addArcToPoint({x1, y0}, {x1, y0 + topRadius}, topRadius);
  p.lineTo({x1, y1 - bottomRadius});
  if (bottomRadius > 0) p.addArcToPoint({x1, y1}, {x1 - bottomRadius, y1}, bottomRadius);
  p.lineTo({x0 + bottomRadius, y1});
  if (bottomRadius > 0) p.addArcToPoint({x0, y1}, {x0, y1 - bottomRadius}, bottomRadius);
  p.closeSubpath();
  return p;
}

// One row background of a block: a band of two colours, a light line at
// its top and a dark one at its bottom unless it is rounded there.
Drawing row(const std::string& name, double height, Color top, Color bottom, double topRadius, double bottomRadius) {
  return {name, {320, height}, [=](DrawContext& ctx, const Rect& r) {
            const Rect b(kInset, 0, r.width() - 2 * kInset, r.height());
            const Path p = band(b, topRadius, bottomRadius);
            fillGradient(ctx, p, b, top, bottom);
            ctx.setLineWidth(1);
            if (topRadius == 0) {
              ctx.setStrokeColor(Color::white(1, 0.18));
              ctx.strokeLine({b.x(), 0.5}, {b.maxX(), 0.5});
            }
            if (bottomRadius == 0) {
              ctx.setStrokeColor(Color::black().withAlpha(0.25));
              ctx.strokeLine({b.x(), r.maxY() - 0.5}, {b.maxX(), r.maxY() - 0.5});
            }
          }};
}

// A header band across the page.
Drawing header(const std::string& name, double height, Color top, Color bottom) {
  return {name, {320, height}, [=](DrawContext& ctx, const Rect& r) {
            ctx.drawLinearGradient({0, 0}, {0, r.height()}, {{0, top}, {1, bottom}});
            ctx.setStrokeColor(Color::black().withAlpha(0.3));
            ctx.setLineWidth(1);
            ctx.strokeLine({0, r.maxY() - 0.5}, {r.maxX(), r.maxY() - 0.5});
          }};
}

// A round check mark: filled red with a white tick, or an empty ring (the
// Playlist page and its save dialog show them too).
Drawing check(const std::string& name, bool checked) {
  return {name, {22, 22}, [=](DrawContext& ctx, const Rect& r) {
            const Rect c = r.insetBy(2, 2);
            if (checked) {
              ctx.setShadow({0, 1}, 1, Color::black().withAlpha(0.4));
              ctx.setFillColor(Color::rgb255(214, 40, 40));
              ctx.fillEllipse(c);
              ctx.clearShadow();
              ctx.setStrokeColor(Color::whiteColor());
              ctx.setLineWidth(2.2);
              Path tick;
              tick.moveTo({c.x() + c.width() * 0.26, c.y() + c.height() * 0.52});
              tick.lineTo({c.x() + c.width() * 0.43, c.y() + c.height() * 0.70});
              tick.lineTo({c.x() + c.width() * 0.74, c.y() + c.height() * 0.32});
              ctx.strokePath(tick);
            } else {
              ctx.setStrokeColor(Color::white(0.92));
              ctx.setLineWidth(1.5);
              ctx.strokeEllipse(c.insetBy(0.5, 0.5));
            }
          }};
}

// The power sign: a ring open at the top with a bar through the gap.
void powerSign(DrawContext& ctx, const Rect& d, Color color) {
  const double radius = std::min(d.width(), d.height()) * 0.36;
  const Point c = d.center();
  ctx.setStrokeColor(color);
  ctx.setLineWidth(std::max(1.5, radius * 0.28));
  Path ring;
  ring.addArc(c, radius, -std::numbers::pi / 2 + 0.6, -std::numbers::pi / 2 - 0.6 + 2 * std::numbers::pi, false);
  ctx.strokePath(ring);
  ctx.strokeLine({c.x, c.y - radius * 1.2}, {c.x, c.y - radius * 0.1});
}

// The Wake-on-LAN button of a server: a power sign, lit green when the
// server is awake.
Drawing wakeButton(const std::string& name, bool on) {
  return {name, {30, 28}, [=](DrawContext& ctx, const Rect& r) {
            const Rect b = r.insetBy(2, 1.5);
            const Path p = roundedRect(b, 6);
            fillGradient(ctx, p, b, Color::rgb255(90, 110, 140), Color::rgb255(40, 55, 80));
            ctx.setStrokeColor(Color::black().withAlpha(0.5));
            ctx.setLineWidth(1);
            ctx.strokePath(p);
            powerSign(ctx, b, on ? Color::rgb255(120, 235, 120) : Color::white(0.75));
          }};
}

// The group title's play and pause button.
Drawing groupTransport(const std::string& name, bool pause) {
  return {name, {32, 20}, [=](DrawContext& ctx, const Rect& r) {
            const Rect b = r.insetBy(1, 1);
            const Path p = roundedRect(b, 9);
            fillGradient(ctx, p, b, Color::rgb255(80, 125, 190), Color::rgb255(30, 60, 110));
            ctx.setStrokeColor(Color::white(1, 0.35));
            ctx.setLineWidth(1);
            ctx.strokePath(p);
            ctx.setFillColor(Color::whiteColor());
            if (pause) {
              ctx.fillRect(Rect(b.midX() - 5, b.midY() - 5, 3.5, 10));
              ctx.fillRect(Rect(b.midX() + 1.5, b.midY() - 5, 3.5, 10));
            } else {
              playSign(ctx, Rect(b.midX() - 10, b.midY() - 10, 20, 20));
            }
          }};
}

// The alarm bell and the sleep sign of a player row.
Drawing bell() {
  return {"bell.png", {16, 16}, [](DrawContext& ctx, const Rect& r) {
            ctx.setFillColor(Color::rgb255(255, 214, 90));
            Path body;
            body.moveTo({r.x() + 3, r.y() + 12});
            body.addArcToPoint({r.x() + 4, r.y() + 2}, {r.midX(), r.y() + 2}, 5);
            body.addArcToPoint({r.maxX() - 4, r.y() + 2}, {r.maxX() - 3, r.y() + 12}, 5);
            body.lineTo({r.maxX() - 2, r.y() + 12.5});
            body.lineTo({r.x() + 2, r.y() + 12.5});
            body.closeSubpath();
            ctx.fillPath(body);
            ctx.fillEllipse(Rect(r.midX() - 2, r.y() + 12.5, 4, 3));
          }};
}

Drawing sleepSign() {
  return {"zzzsmall.png", {18, 16}, [](DrawContext& ctx, const Rect&) {
            ctx.setFillColor(Color::white(0.95));
            ctx.drawText("z", Point{1, 5}, Font::boldSystemFont(9));
            ctx.drawText("z", Point{6, 2}, Font::boldSystemFont(11));
            ctx.drawText("Z", Point{11, -1}, Font::boldSystemFont(12));
          }};
}

// The softer and louder buttons of a player with relative volume.
Drawing stepButton(const std::string& name, bool up, bool pressed) {
  return {name, {40, 32}, [=](DrawContext& ctx, const Rect& r) {
            const Rect b = r.insetBy(2, 3);
            const Path p = roundedRect(b, 8);
            fillGradient(ctx, p, b, pressed ? Color::rgb255(40, 70, 120) : Color::rgb255(100, 145, 205),
                         pressed ? Color::rgb255(70, 110, 170) : Color::rgb255(40, 75, 130));
            ctx.setStrokeColor(Color::black().withAlpha(0.45));
            ctx.setLineWidth(1);
            ctx.strokePath(p);
            ctx.setStrokeColor(Color::whiteColor());
            ctx.setLineWidth(2.5);
            ctx.strokeLine({b.midX() - 6, b.midY()}, {b.midX() + 6, b.midY()});
            if (up) ctx.strokeLine({b.midX(), b.midY() - 6}, {b.midX(), b.midY() + 6});
          }};
}

Drawing stepRamp() {
  return {"volumeRamp.png", {40, 16}, [](DrawContext& ctx, const Rect& r) {
            Path wedge;
            wedge.moveTo({r.x() + 1, r.maxY() - 2});
            wedge.lineTo({r.maxX() - 1, r.y() + 2});
            wedge.lineTo({r.maxX() - 1, r.maxY() - 2});
            wedge.closeSubpath();
            fillGradient(ctx, wedge, r, Color::white(1, 0.85), Color::white(1, 0.45));
          }};
}

// The show/hide button of the other servers: a chevron in a ring.
Drawing chevron(const std::string& name, bool up) {
  return {name, {28, 28}, [=](DrawContext& ctx, const Rect& r) {
            const Rect c = r.insetBy(3, 3);
            ctx.setFillColor(Color::black().withAlpha(0.25));
            ctx.fillEllipse(c);
            ctx.setStrokeColor(Color::whiteColor());
            ctx.setLineWidth(1.5);
            ctx.strokeEllipse(c);
            ctx.setLineWidth(2.5);
            const double dy = up ? 2.5 : -2.5;
            Path v;
            v.moveTo({c.midX() - 5, c.midY() + dy});
            v.lineTo({c.midX(), c.midY() - dy});
            v.lineTo({c.midX() + 5, c.midY() + dy});
            ctx.strokePath(v);
          }};
}

// The toolbar's select signs: a check mark, with a bar over or under it
// for the current or the other servers, both bars for all.
Drawing selectSign(const std::string& name, bool checked, bool topBar, bool bottomBar) {
  return {name, {28, 28}, [=](DrawContext& ctx, const Rect& r) {
            const Rect c(r.x() + 5, r.y() + 5, 18, 18);
            ctx.setStrokeColor(Color::whiteColor());
            ctx.setLineWidth(1.8);
            ctx.strokeEllipse(c);
            if (checked) {
              Path tick;
              tick.moveTo({c.x() + 4.5, c.midY() + 0.5});
              tick.lineTo({c.x() + 8, c.maxY() - 4.5});
              tick.lineTo({c.maxX() - 4, c.y() + 5});
              ctx.setLineWidth(2.2);
              ctx.strokePath(tick);
            } else {
              ctx.setLineWidth(2.2);
              ctx.strokeLine({c.x() + 5, c.y() + 5}, {c.maxX() - 5, c.maxY() - 5});
              ctx.strokeLine({c.maxX() - 5, c.y() + 5}, {c.x() + 5, c.maxY() - 5});
            }
            ctx.setFillColor(Color::rgb255(140, 200, 255));
            if (topBar) ctx.fillRect(Rect(r.x() + 4, r.y() + 1, r.width() - 8, 2.5));
            if (bottomBar) ctx.fillRect(Rect(r.x() + 4, r.maxY() - 3.5, r.width() - 8, 2.5));
          }};
}

// A chain of two links, joined or broken apart.
Drawing chain(const std::string& name, bool joined) {
  return {name, {30, 28}, [=](DrawContext& ctx, const Rect& r) {
            ctx.setStrokeColor(Color::whiteColor());
            ctx.setLineWidth(2.5);
            const double gap = joined ? 0 : 3;
            ctx.save();
            ctx.translate(r.midX(), r.midY());
            ctx.rotate(-std::numbers::pi / 4);
            ctx.strokePath(roundedRect(Rect(-11 - gap, -4.5, 13, 9), 4.5));
            ctx.strokePath(roundedRect(Rect(-2 + gap, -4.5, 13, 9), 4.5));
            ctx.restore();
            if (!joined) {
              ctx.setLineWidth(1.5);
              ctx.strokeLine({r.midX() - 2, r.y() + 3}, {r.midX() - 1, r.y() + 7});
              ctx.strokeLine({r.midX() + 2, r.maxY() - 3}, {r.midX() + 1, r.maxY() - 7});
            }
          }};
}

// Move to another server: two stacked servers with an arrow between them.
Drawing switchSource() {
  return {"switch_source.png", {30, 28}, [](DrawContext& ctx, const Rect& r) {
            ctx.setStrokeColor(Color::whiteColor());
            ctx.setLineWidth(1.8);
            ctx.strokePath(roundedRect(Rect(r.x() + 2, r.y() + 4, 10, 20), 2));
            ctx.strokePath(roundedRect(Rect(r.maxX() - 12, r.y() + 4, 10, 20), 2));
            ctx.setLineWidth(2.2);
            ctx.strokeLine({r.x() + 13, r.midY()}, {r.maxX() - 14, r.midY()});
            Path head;
            head.moveTo({r.maxX() - 17, r.midY() - 3.5});
            head.lineTo({r.maxX() - 13, r.midY()});
            head.lineTo({r.maxX() - 17, r.midY() + 3.5});
            ctx.strokePath(head);
          }};
}

// A player of a model without a picture of its own: a small speaker box.
Drawing plainPlayer() {
  return {"defaultPlain.png", {36, 36}, [](DrawContext& ctx, const Rect& r) {
            const Rect b = r.insetBy(7, 3);
            const Path p = roundedRect(b, 3);
            fillGradient(ctx, p, b, Color::white(0.35), Color::white(0.12));
            ctx.setStrokeColor(Color::white(0.85));
            ctx.setLineWidth(1);
            ctx.strokePath(p);
            ctx.setFillColor(Color::white(0.85));
            ctx.fillEllipse(Rect(b.midX() - 2.5, b.y() + 4, 5, 5));
            ctx.strokeEllipse(Rect(b.midX() - 7, b.maxY() - 17, 14, 14));
            ctx.fillEllipse(Rect(b.midX() - 2.5, b.maxY() - 12.5, 5, 5));
          }};
}

}  // namespace

std::vector<Drawing> multiPlayerDrawings() {
  const Color groupTop = Color::rgb255(34, 74, 128), groupBottom = Color::rgb255(24, 56, 102);
  const Color memberTop = Color::rgb255(72, 118, 180), memberBottom = Color::rgb255(52, 94, 154);
  const Color serverTop = Color::rgb255(70, 82, 104), serverBottom = Color::rgb255(48, 58, 78);
  return {
      row("MPtitel.png", 24, groupTop, groupBottom, 8, 0),
      row("MPEplayer_inaktiv.png", 64, memberTop, memberBottom, 0, 0),
      row("player_aktiv_01.png", 64, Color::rgb255(110, 165, 235), Color::rgb255(74, 128, 200), 0, 0),
      row("MPabschlusszelle.png", 13, memberBottom, Color::rgb255(44, 82, 138), 0, 7),
      row("MPserverhead.png", 37, serverTop, serverBottom, 8, 0),
      row("MPserverhead_ohne_player.png", 38, serverTop, serverBottom, 8, 8),
      row("MPplayer_unconnected.png", 53, Color::rgb255(120, 128, 142), Color::rgb255(96, 104, 118), 6, 6),
      {"MPein_pixel_abstand.png", {320, 2},
       [](DrawContext& ctx, const Rect& r) {
         ctx.setFillColor(Color::rgb255(90, 136, 196));
         ctx.fillRect(Rect(kInset + 8, 0.5, r.width() - 2 * kInset - 16, 1));
       }},
      header("MPserverhead_blauer_hg.png", 36, Color::rgb255(44, 92, 156), Color::rgb255(23, 59, 102)),
      header("MPhg_blau_verlauf4.png", 39, Color::rgb255(80, 126, 188), Color::rgb255(40, 82, 140)),
      check("redChecked.png", true),
      check("unchecked.png", false),
      wakeButton("smallOn.png", true),
      wakeButton("smallOff.png", false),
      groupTransport("play50.png", false),
      groupTransport("pause50.png", true),
      bell(),
      sleepSign(),
      stepButton("voldownButton.png", false, false),
      stepButton("voldownButtonPressed.png", false, true),
      stepButton("volupButton.png", true, false),
      stepButton("volupButtonPressed.png", true, true),
      stepRamp(),
      chevron("DetailsUp.png", true),
      chevron("DetailsDown.png", false),
      selectSign("checkBar.png", true, false, false),
      selectSign("unCheckBar.png", false, false, false),
      selectSign("checkBarBoth.png", true, true, true),
      selectSign("checkBarTop.png", true, true, false),
      selectSign("checkBarBottom.png", true, false, true),
      chain("linkedChain.png", true),
      chain("dissolvedChain.png", false),
      switchSource(),
      plainPlayer(),
  };
}

}  // namespace yarvo::tools
