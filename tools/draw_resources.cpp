// Draws the application's resource images (sliders, thumbs, stars, the
// Now Playing shortcut, the back button, the transport, power and custom
// buttons, the cover placeholders, the browse lists' signs, the music
// service icons that stand in for a server's own, the main menu's icons,
// the tablet's placeholder, the application icon, the settings rows'
// buttons, the radio services' icons and the play buttons of links) with
// the UI layer's own drawing context and writes each as "<name>@2x.png" (a
// JPEG for the ".JPG" names), two pixels per point. A developer tool: run
// it after changing a drawing and commit the PNGs it writes.
//
//   QT_QPA_PLATFORM=offscreen build/tools/yarvo_draw_resources [folder]
//
// The folder defaults to the source tree's resources folder.
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "platform/foundation/Paths.h"
#include "platform/ui/Application.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Path.h"
#include "resource_drawing.h"

using namespace yarvo::platform;
using namespace yarvo::platform::ui;
using yarvo::tools::Drawing;
using yarvo::tools::fillGradient;
using yarvo::tools::playSign;
using yarvo::tools::roundedRect;

namespace {

// The lower colour of the unpressed bar buttons in nowPlaying, backButton and modeButton, also
// used by the radio placeholder, the desktop icon, the tablet's page and one tile. A change here
// recolours them together, whereas the upper colour that goes with it, (70, 110, 160), is written
// out in each function and has to be changed in each.
const Color kTint = Color::rgb255(23, 59, 102);
// Ends the gradient of the normal level tracks and of the current-track mark; kBlueDark does so
// for the inverted tracks and the information disc.
const Color kBlue = Color::rgb255(47, 120, 230);
const Color kBlueDark = Color::rgb255(20, 64, 140);

// A closed polygon of points given in units of a square of side s at
// origin (0, 0 is its top left, 1, 1 its bottom right).
Path polygon(Point origin, double s, std::initializer_list<Point> units) {
  Path p;
  // The first point opens the outline and the others extend it. Closing joins the last point to
  // the first, so callers list the corners in order around the shape and don't repeat the first
  // one.
  bool first = true;
  for (const Point u : units) {
    // For the home sign on a 44 point plate the origin is (1, 1) and s is 42, so the unit point
    // (0.5, 0.24) becomes (22, 11.08).
    const Point q{origin.x + s * u.x, origin.y + s * u.y};
    if (first) {
      p.moveTo(q);
    } else {
      p.lineTo(q);
    }
    first = false;
  }
  p.closeSubpath();
  return p;
}

// A slider track: a capsule across the image, with a thin darker rim.
Drawing track(const std::string& name, double height, Color top, Color bottom) {
  // The lambda runs in main, long after this function has returned, so it captures by value. The
  // same holds for the other functions here that build a Drawing from their parameters; capturing
  // by reference would leave dangling references.
  return {name, {21, height}, [=](DrawContext& ctx, const Rect& r) {
            // Half a point of inset keeps the 1 point rim, which is centred on the outline, inside
            // the image. A 10 point track thus gets a bar 9 high with a radius of 4.5, which makes
            // its ends half circles and leaves a straight middle 11 points long.
            const Rect bar = r.insetBy(0.5, 0.5);
            const Path p = roundedRect(bar, bar.height() / 2);
            fillGradient(ctx, p, bar, top, bottom);
            ctx.setStrokeColor(Color::black().withAlpha(0.35));
            ctx.setLineWidth(1);
            ctx.strokePath(p);
          }};
}

// A round speaker sign of the given size centred in r; slashed for mute.
void speaker(DrawContext& ctx, const Rect& r, Color color, bool slashed, bool half) {
  // The sign is built in the largest square that fits into r, centred, and its offsets and line
  // width are fractions of that side, so it scales as a whole. On a 26 point thumb the square is
  // 12.6 points and the lines are about 1 point thick.
  const double s = std::min(r.width(), r.height());
  const double x = r.midX() - s / 2, y = r.midY() - s / 2;
  const Path body =
      polygon({x, y}, s, {{0.12, 0.36}, {0.32, 0.36}, {0.56, 0.14}, {0.56, 0.86}, {0.32, 0.64}, {0.12, 0.64}});
  ctx.setFillColor(color);
  ctx.fillPath(body);
  ctx.setStrokeColor(color);
  ctx.setLineWidth(s * 0.08);
  // slashed takes precedence over half; with both false just the body is drawn, as the volume step
  // buttons want it. The "slash" is a cross of two lines to the right of the cone.
  if (slashed) {
    ctx.strokeLine({x + s * 0.66, y + s * 0.34}, {x + s * 0.9, y + s * 0.66});
    ctx.strokeLine({x + s * 0.9, y + s * 0.34}, {x + s * 0.66, y + s * 0.66});
  } else if (half) {
    Path wave;
    wave.addArc({x + s * 0.56, y + s * 0.5}, s * 0.2, -0.9, 0.9, true);
    ctx.strokePath(wave);
  }
}

// A round thumb: white to light grey with a soft rim; optionally a mark.
Drawing thumb(const std::string& name, double side, int mark) {
  return {name, {side, side}, [=](DrawContext& ctx, const Rect& r) {
            // The knob is smaller than the image and raised by half a point to leave room for the
            // shadow, which falls downwards. With a side of 26 it is 23 across and runs from y 1
            // to y 24, leaving 2 points below it and 1 above.
            const Rect knob = r.insetBy(1.5, 1.5).offsetBy(0, -0.5);
            ctx.setShadow({0, 1}, 1, Color::black().withAlpha(0.35));
            // This grey disc is there to cast the shadow. The gradient drawn next covers it, and
            // the shadow is cleared first so that neither the gradient, the rim nor the mark casts
            // another.
            ctx.setFillColor(Color::white(0.8));
            ctx.fillEllipse(knob);
            ctx.clearShadow();
            Path p;
            p.addEllipse(knob);
            fillGradient(ctx, p, knob, Color::white(1.0), Color::white(0.78));
            ctx.setStrokeColor(Color::white(0.45));
            ctx.setLineWidth(0.75);
            ctx.strokeEllipse(knob);
            // Mark 1 is an amber speaker with a wave, mark 2 a red crossed one; with another value
            // the knob stays plain. The inset follows the side, so the mark keeps its proportion
            // on 20 and 26 point knobs.
            if (mark == 1) speaker(ctx, knob.insetBy(side * 0.2, side * 0.2), Color::rgb255(200, 120, 0), false, true);
            if (mark == 2) speaker(ctx, knob.insetBy(side * 0.2, side * 0.2), Color::rgb255(200, 30, 30), true, false);
          }};
}

Path starPath(const Rect& r) {
  Path p;
  const Point c = r.center();
  // Taking the smaller side keeps the star regular in a rectangle that isn't square. A 26 point
  // box gives tips at 13 points from the centre and notches at 5.46.
  const double outer = std::min(r.width(), r.height()) / 2, inner = outer * 0.42;
  for (int i = 0; i < 10; ++i) {
    // Ten corners lie 36 degrees apart, even ones on the outer radius and odd ones on the inner.
    // The start at minus 90 degrees points a tip straight up, as y grows downwards.
    const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
    const double rad = i % 2 == 0 ? outer : inner;
    const Point q{c.x + std::cos(a) * rad, c.y + std::sin(a) * rad};
    if (i == 0) {
      p.moveTo(q);
    } else {
      p.lineTo(q);
    }
  }
  p.closeSubpath();
  return p;
}

// A star in the middle of a 40 x 30 cell, filled or as an outline, in the
// colours for a light or a dark background.
Drawing star(const std::string& name, bool full, bool darkBackground) {
  return {name, {40, 30}, [=](DrawContext& ctx, const Rect& r) {
            // The star takes 26 of the cell's 30 points in height, from y 2 to y 28, and x 7 to 33
            // of its 40. That leaves room for the 1.2 point outline and for space between
            // neighbouring cells.
            const Rect box(r.midX() - 13, r.midY() - 13, 26, 26);
            const Path p = starPath(box);
            // A full star has the same gold on both backgrounds and differs in its rim. An empty
            // one gets a faint fill as well as its rim. Each branch must set the stroke colour,
            // since the outline below is shared.
            if (full) {
              fillGradient(ctx, p, box, Color::rgb255(255, 218, 80), Color::rgb255(235, 150, 20));
              ctx.setStrokeColor(darkBackground ? Color::white(1, 0.7) : Color::rgb255(150, 90, 0));
            } else {
              ctx.setFillColor(darkBackground ? Color::white(1, 0.12) : Color::white(0, 0.06));
              ctx.fillPath(p);
              ctx.setStrokeColor(darkBackground ? Color::white(1, 0.8) : Color::white(0.35));
            }
            ctx.setLineWidth(1.2);
            ctx.strokePath(p);
          }};
}

// The Now Playing shortcut of the navigation bars: a bar button with a
// play sign and a level meter.
Drawing nowPlaying(const std::string& name, bool pressed) {
  return {name, {59, 32}, [=](DrawContext& ctx, const Rect& r) {
            // Leaves 4 points clear at the left and right of the 59 point image. The button proper
            // runs from x 4.5 to 54.5, and the offsets of the play sign and the meter are measured
            // from its left edge.
            const Rect body = Rect(r.x() + 4, r.y() + 1, r.width() - 8, 30).insetBy(0.5, 0.5);
            const Path p = roundedRect(body, 5);
            const Color top = pressed ? Color::rgb255(12, 32, 58) : Color::rgb255(70, 110, 160);
            const Color bottom = pressed ? Color::rgb255(20, 48, 84) : kTint;
            fillGradient(ctx, p, body, top, bottom);
            ctx.setStrokeColor(Color::black().withAlpha(0.5));
            ctx.setLineWidth(1);
            ctx.strokePath(p);
            Path tri;
            tri.moveTo({body.x() + 11, body.midY() - 7});
            tri.lineTo({body.x() + 22, body.midY()});
            tri.lineTo({body.x() + 11, body.midY() + 7});
            tri.closeSubpath();
            ctx.setFillColor(Color::whiteColor());
            ctx.fillPath(tri);
            const double heights[] = {6, 11, 8, 13};
            for (int i = 0; i < 4; ++i) {
              const double h = heights[i];
              // The bars grow upwards from a common foot at midY + 7, level with the lower corner
              // of the play sign. They are 3 wide at steps of 4.5, so the last one ends at x 48,
              // inside the plate's edge at 54.5.
              ctx.fillRect(Rect(body.x() + 27 + i * 4.5, body.midY() + 7 - h, 3, h));
            }
          }};
}

// The back button's background: a bar button whose left end is a point,
// stretchable in its one middle column (left cap 12).
Drawing backButton(const std::string& name, bool pressed) {
  return {name, {25, 30}, [=](DrawContext& ctx, const Rect& r) {
            // The 25 points are a left cap of 12, one column that stretches and a right part of
            // 12. The point's slope ends at x 11.5, inside the left cap, and the right corners
            // begin at about 19.5, so stretching distorts neither. A wider point would need a
            // larger cap where the image is used.
            const Rect b = r.insetBy(0.5, 0.5);
            Path p;
            p.moveTo({b.x(), b.midY()});
            p.lineTo({b.x() + 11, b.y() + 1});
            p.addArcToPoint({b.maxX(), b.y()}, {b.maxX(), b.midY()}, 5);
            p.addArcToPoint({b.maxX(), b.maxY()}, {b.midX(), b.maxY()}, 5);
            p.lineTo({b.x() + 11, b.maxY() - 1});
            p.closeSubpath();
            const Color top = pressed ? Color::rgb255(12, 32, 58) : Color::rgb255(70, 110, 160);
            const Color bottom = pressed ? Color::rgb255(20, 48, 84) : kTint;
            fillGradient(ctx, p, b, top, bottom);
            ctx.setStrokeColor(Color::black().withAlpha(0.5));
            ctx.setLineWidth(1);
            ctx.strokePath(p);
          }};
}

Drawing leftArrow() {
  return {"left.png", {12, 14}, [](DrawContext& ctx, const Rect& r) {
            // The path is left open on purpose: stroked as it is it gives a chevron, while closing
            // it would draw a triangle.
            Path p;
            p.moveTo({r.maxX() - 2, r.y() + 1});
            p.lineTo({r.x() + 2, r.midY()});
            p.lineTo({r.maxX() - 2, r.maxY() - 1});
            ctx.setStrokeColor(Color::whiteColor());
            ctx.setLineWidth(2.5);
            ctx.strokePath(p);
          }};
}

Drawing currentTrack() {
  return {"currtrack.png", {12, 20}, [](DrawContext& ctx, const Rect& r) {
            Path tri;
            tri.moveTo({r.x() + 2, r.y() + 4});
            tri.lineTo({r.maxX() - 1, r.midY()});
            tri.lineTo({r.x() + 2, r.maxY() - 4});
            tri.closeSubpath();
            // The gradient is given the whole 20 point image and not the triangle's own box, which
            // covers y 4 to 16.
            fillGradient(ctx, tri, r, Color::rgb255(140, 190, 255), kBlue);
          }};
}

// A transport button: a dark round plate with a light sign.
Drawing plate(const std::string& name, double side, std::function<void(DrawContext&, const Rect&)> sign) {
  return {name, {side, side}, [=](DrawContext& ctx, const Rect& r) {
            // The sign is handed this disc, not the image, so its fractions refer to the disc: 30
            // points on a 32 point plate, 42 on 44 and 73 on 75. A sign must set its own colours
            // and line width, because those of the rim are still in force when it is called.
            const Rect disc = r.insetBy(1, 1);
            Path p;
            p.addEllipse(disc);
            fillGradient(ctx, p, disc, Color::white(0.35), Color::white(0.08));
            ctx.setStrokeColor(Color::white(0.6, 0.8));
            ctx.setLineWidth(1);
            // Insetting by half the line width keeps the rim within the disc.
            ctx.strokeEllipse(disc.insetBy(0.5, 0.5));
            sign(ctx, disc);
          }};
}

void pauseSign(DrawContext& ctx, const Rect& d) {
  ctx.setFillColor(Color::whiteColor());
  // Both bars and their gap derive from the bar width w. The bars cover 0.6 w to 1.6 w on either
  // side of the middle, which keeps them symmetric with a gap of 1.2 w. On a 42 point disc w is
  // 5.04, the gap about 6 and the height about 18.5.
  const double w = d.width() * 0.12, h = d.height() * 0.44;
  ctx.fillRect(Rect(d.midX() - w * 1.6, d.midY() - h / 2, w, h));
  ctx.fillRect(Rect(d.midX() + w * 0.6, d.midY() - h / 2, w, h));
}

// The loop sign of repeat: a rounded loop with an arrow head; "1" for one
// song; grey when off.
void repeatSign(DrawContext& ctx, const Rect& d, bool on, bool one) {
  const Color c = on ? Color::rgb255(110, 180, 255) : Color::white(0.75);
  // On a 30 point disc the loop is 15.6 by 10.8 points, and a radius of half its height rounds its
  // ends fully. The arrow head is sized from the loop's height and sits across the loop's top
  // edge, pointing right, so that it seems to be part of the line.
  const Rect loop = d.insetBy(d.width() * 0.24, d.height() * 0.32);
  ctx.setStrokeColor(c);
  ctx.setLineWidth(d.width() * 0.07);
  Path p;
  p.addRoundedRect(loop, loop.height() / 2);
  ctx.strokePath(p);
  Path head;
  head.moveTo({loop.midX() - 1, loop.y() - loop.height() * 0.28});
  head.lineTo({loop.midX() + loop.height() * 0.32, loop.y()});
  head.lineTo({loop.midX() - 1, loop.y() + loop.height() * 0.28});
  head.closeSubpath();
  ctx.setFillColor(c);
  ctx.fillPath(head);
  // The digit goes into a box 10 points high centred in the loop. That height and the font size
  // are fixed, so they suit the 32 point plates and would not grow with a larger one.
  if (one) {
    ctx.drawText("1", Rect(loop.x(), loop.midY() - 5, loop.width(), 10), Font::boldSystemFont(9),
                 LineBreakMode::Clip, TextAlignment::Center);
  }
}

// Two crossing arrows of shuffle; a disc in the middle for album shuffle.
void shuffleSign(DrawContext& ctx, const Rect& d, bool on, bool disc) {
  const Color c = on ? Color::rgb255(110, 180, 255) : Color::white(0.75);
  // The right end leaves more room than the left because the arrow heads reach beyond it. On a 30
  // point disc at (1, 1) the lines run from x 8.2 to 22.6 and the tips reach 25.6.
  const double x0 = d.x() + d.width() * 0.24, x1 = d.maxX() - d.width() * 0.28;
  const double y0 = d.y() + d.height() * 0.34, y1 = d.maxY() - d.height() * 0.34;
  ctx.setStrokeColor(c);
  ctx.setLineWidth(d.width() * 0.07);
  ctx.strokeLine({x0, y0}, {x1, y1});
  ctx.strokeLine({x0, y1}, {x1, y0});
  ctx.setFillColor(c);
  // One head for each line end. Its base lies 2 percent of the width to the left of x1, so the end
  // of the line is buried in the head and no gap shows between them. The heads point straight
  // right although the lines are diagonal.
  for (double y : {y0, y1}) {
    Path head;
    head.moveTo({x1 + d.width() * 0.1, y});
    head.lineTo({x1 - d.width() * 0.02, y - d.height() * 0.09});
    head.lineTo({x1 - d.width() * 0.02, y + d.height() * 0.09});
    head.closeSubpath();
    ctx.fillPath(head);
  }
  if (disc) {
    // The album disc has the colour of the lines and is drawn over their crossing, a fifth of the
    // plate wide.
    const Rect cd(d.midX() - d.width() * 0.1, d.midY() - d.height() * 0.1, d.width() * 0.2, d.height() * 0.2);
    ctx.fillEllipse(cd);
  }
}


// The power sign: a ring open at the top with a bar through the gap.
void powerSign(DrawContext& ctx, const Rect& d, Color c) {
  const Point mid = d.center();
  // On a 30 point disc the ring's radius is 7.2.
  const double r = d.width() * 0.24;
  ctx.setStrokeColor(c);
  ctx.setLineWidth(d.width() * 0.08);
  Path ring;
  // Both angles stop 0.75 radians short of the top, which leaves a gap of 1.5 radians, about 86
  // degrees. The bar starts at 1.25 radii above the centre, so it sticks out through that gap, and
  // ends just above the centre.
  ring.addArc(mid, r, -std::numbers::pi / 2 + 0.75, std::numbers::pi * 1.5 - 0.75, true);
  ctx.strokePath(ring);
  ctx.strokeLine({mid.x, mid.y - r * 1.25}, {mid.x, mid.y - r * 0.1});
}

// The three states use one drawing and differ by this colour alone, which power gives to the sign
// and, for a group, also to the rim of the plate behind.
const Color kPowerOff = Color::white(0.72);
const Color kPowerOn = Color::rgb255(90, 220, 110);
const Color kPowerMixed = Color::rgb255(250, 180, 60);

// A power button; a group's carries a second, smaller plate behind.
Drawing power(const std::string& name, Color c, bool group) {
  return {name, {32, 32}, [=](DrawContext& ctx, const Rect& r) {
            if (group) {
              // Drawn before the main disc, so that the main disc covers part of it. The small
              // plate spans x 14 to 31 and y 1 to 18 at the upper right, the main one x 1 to 27
              // and y 5 to 31.
              const Rect back(r.x() + 14, r.y() + 1, 17, 17);
              ctx.setFillColor(Color::white(0.3));
              ctx.fillEllipse(back);
              ctx.setStrokeColor(c);
              ctx.setLineWidth(1);
              ctx.strokeEllipse(back.insetBy(0.5, 0.5));
            }
            // A group's disc shrinks from 30 to 26 points to make room; powerSign takes its
            // measures from the disc and shrinks with it.
            const Rect disc = group ? Rect(r.x() + 1, r.y() + 5, 26, 26) : r.insetBy(1, 1);
            Path p;
            p.addEllipse(disc);
            fillGradient(ctx, p, disc, Color::white(0.35), Color::white(0.08));
            ctx.setStrokeColor(Color::white(0.6, 0.8));
            ctx.setLineWidth(1);
            ctx.strokeEllipse(disc.insetBy(0.5, 0.5));
            powerSign(ctx, disc, c);
          }};
}

// Previous and next: two triangles against a bar.
Drawing skip(const std::string& name, bool forward) {
  return {name, {40, 32}, [=](DrawContext& ctx, const Rect& r) {
            ctx.save();
            // "Previous" is "next" mirrored: after the translation and the negative scale a point
            // at x lands at 40 - x, so the bar at 29 to 32 appears at 8 to 11. save and restore
            // confine the mirroring to this drawing.
            if (!forward) {
              ctx.translate(r.width(), 0);
              ctx.scale(-1, 1);
            }
            ctx.setFillColor(Color::whiteColor());
            ctx.setShadow({0, 1}, 1, Color::black().withAlpha(0.6));
            const double y0 = r.midY() - 8, y1 = r.midY() + 8;
            // These x values count from the image's left edge and not from r, which works because
            // main passes a rectangle at (0, 0). The triangles cover 9 to 19 and 19 to 29, and the
            // bar follows at 29, so the three parts touch.
            for (double x : {9.0, 19.0}) {
              Path tri;
              tri.moveTo({x, y0});
              tri.lineTo({x + 10, r.midY()});
              tri.lineTo({x, y1});
              tri.closeSubpath();
              ctx.fillPath(tri);
            }
            ctx.fillRect(Rect(29, y0, 3, y1 - y0));
            ctx.restore();
          }};
}

void trashSign(DrawContext& ctx, const Rect& d) {
  const Color c = Color::white(0.85);
  ctx.setStrokeColor(c);
  ctx.setLineWidth(1.4);
  // The can has a fixed size of 11 by 12 points and merely its position follows the plate, so this
  // sign fits the 32 point plate and would look small on a larger one.
  const Rect can(d.midX() - 5.5, d.midY() - 4, 11, 12);
  Path body;
  // The can is open at the top and narrows by 1 point on each side towards the base. The lid and
  // its handle are separate strokes above it, at 1.5 and 3.5 points.
  body.moveTo({can.x(), can.y()});
  body.lineTo({can.x() + 1, can.maxY()});
  body.lineTo({can.maxX() - 1, can.maxY()});
  body.lineTo({can.maxX(), can.y()});
  ctx.strokePath(body);
  ctx.strokeLine({can.x() - 2, can.y() - 1.5}, {can.maxX() + 2, can.y() - 1.5});
  ctx.strokeLine({d.midX() - 2, can.y() - 3.5}, {d.midX() + 2, can.y() - 3.5});
  for (double x : {-2.5, 0.0, 2.5}) ctx.strokeLine({d.midX() + x, can.y() + 2.5}, {d.midX() + x, can.maxY() - 2});
}

// A small speaker with a minus or a plus.
Drawing volumeStep(const std::string& name, bool up) {
  return {name, {30, 24}, [=](DrawContext& ctx, const Rect& r) {
            speaker(ctx, Rect(r.x() + 1, r.y() + 3, 18, 18), Color::white(0.9), false, false);
            ctx.setStrokeColor(Color::white(0.9));
            ctx.setLineWidth(2);
            // The minus is also the crossbar of the plus; up adds the upright through its middle
            // at x 24. As in skip, the x values rely on a drawing rectangle that starts at 0.
            ctx.strokeLine({20, r.midY()}, {28, r.midY()});
            if (up) ctx.strokeLine({24, r.midY() - 4}, {24, r.midY() + 4});
          }};
}

// The wedge under the step buttons: quiet on the left, loud on the right.
Drawing volumeRamp() {
  return {"volume_ramp.png", {232, 20}, [](DrawContext& ctx, const Rect& r) {
            Path wedge;
            // The thin end is at the lower left and the base line stays level at 4 points above
            // the bottom. In the 232 by 20 image the wedge rises from (2, 16) to (230, 3). Both of
            // its colours are partly transparent, so the background shows through.
            wedge.moveTo({r.x() + 2, r.maxY() - 4});
            wedge.lineTo({r.maxX() - 2, r.y() + 3});
            wedge.lineTo({r.maxX() - 2, r.maxY() - 4});
            wedge.closeSubpath();
            fillGradient(ctx, wedge, r, Color::rgb255(120, 180, 255, 0.9), Color::rgb255(47, 120, 230, 0.6));
          }};
}

void homeSign(DrawContext& ctx, const Rect& d) {
  ctx.setFillColor(Color::whiteColor());
  // Seven corners from the tip of the roof down the left side and back up the right. The eaves
  // reach 0.24 and 0.76 while the walls stand at 0.32 and 0.68, which gives the overhang.
  ctx.fillPath(polygon(d.origin, d.width(),
                       {{0.5, 0.24}, {0.24, 0.5}, {0.32, 0.5}, {0.32, 0.74}, {0.68, 0.74}, {0.68, 0.5}, {0.76, 0.5}}));
}

void thumbSign(DrawContext& ctx, const Rect& d, bool up, Color c) {
  ctx.save();
  // The thumb down is the same shape turned over about the middle of d. A height y becomes 2 * d.y
  // + d.height - y, so on a disc from 1 to 31 the middle, 16, stays where it is. The shift has to
  // include d.y because the disc does not start at 0.
  if (!up) {
    ctx.translate(0, d.y() * 2 + d.height());
    ctx.scale(1, -1);
  }
  ctx.setFillColor(c);
  const double x = d.x(), y = d.y(), s = d.width();
  ctx.fillRect(Rect(x + s * 0.22, y + s * 0.46, s * 0.14, s * 0.32));
  ctx.fillPath(polygon({x, y}, s,
                      {{0.4, 0.46}, {0.5, 0.2}, {0.58, 0.22}, {0.56, 0.42}, {0.76, 0.42}, {0.72, 0.78}, {0.4, 0.78}}));
  ctx.restore();
}

void heartSign(DrawContext& ctx, const Rect& d, bool on) {
  const double s = d.width();
  const Point c = d.center();
  const double r = s * 0.13;
  Path heart;
  // Starts at the point below; closing the path brings the right side back to it. With s 30 each
  // lobe has a radius of 3.9, and their centres lie that far to the left and right of the middle,
  // so the two arcs meet exactly on the middle line and form the notch.
  heart.moveTo({c.x, c.y + s * 0.24});
  heart.addArc({c.x - r, c.y - s * 0.06}, r, std::numbers::pi * 0.75, std::numbers::pi * 2, true);
  heart.addArc({c.x + r, c.y - s * 0.06}, r, std::numbers::pi, std::numbers::pi * 2.25, true);
  heart.closeSubpath();
  // Off is an outline; on adds the red fill, painted first so that the lighter outline stays
  // visible over it.
  if (on) {
    ctx.setFillColor(Color::rgb255(240, 70, 90));
    ctx.fillPath(heart);
  }
  ctx.setStrokeColor(on ? Color::white(1, 0.8) : Color::white(0.8));
  ctx.setLineWidth(1.4);
  ctx.strokePath(heart);
}

void banSign(DrawContext& ctx, const Rect& d) {
  const Rect ring = d.insetBy(d.width() * 0.26, d.height() * 0.26);
  ctx.setStrokeColor(Color::rgb255(240, 80, 80));
  ctx.setLineWidth(2.2);
  ctx.strokeEllipse(ring);
  // The ends lie 15 percent in from the corners of the ring's bounding square. A circle crosses
  // its square's diagonal at about 14.6 percent, so the bar ends on the ring itself.
  ctx.strokeLine({ring.x() + ring.width() * 0.15, ring.y() + ring.height() * 0.15},
                 {ring.maxX() - ring.width() * 0.15, ring.maxY() - ring.height() * 0.15});
}

void seekSign(DrawContext& ctx, const Rect& d, bool forward) {
  ctx.save();
  // Mirrors about the middle of d, as thumbSign does vertically: x becomes 2 * d.x + d.width - x.
  if (!forward) {
    ctx.translate(d.x() * 2 + d.width(), 0);
    ctx.scale(-1, 1);
  }
  ctx.setFillColor(Color::whiteColor());
  const double s = d.width();
  // Each triangle is 0.24 of the width long and the second starts where the first ends, so the tip
  // of one touches the base of the next and the pair spans 0.24 to 0.72.
  for (double x : {0.24, 0.48}) {
    Path tri;
    tri.moveTo({d.x() + s * x, d.midY() - s * 0.16});
    tri.lineTo({d.x() + s * (x + 0.24), d.midY()});
    tri.lineTo({d.x() + s * x, d.midY() + s * 0.16});
    tri.closeSubpath();
    ctx.fillPath(tri);
  }
  ctx.restore();
}

// The square placeholders of the cover: a plain sleeve, a radio, and the
// dark one shown while nothing plays.
Drawing bigPlaceholder(const std::string& name, int kind) {
  return {name, {320, 320}, [=](DrawContext& ctx, const Rect& r) {
            // Kind 2 has a nearly black background; the other two share the blue one. Below, 0 is
            // the sleeve, 1 the radio, and any other value draws the note.
            const Color top = kind == 2 ? Color::rgb255(22, 26, 34) : Color::rgb255(46, 70, 104);
            const Color bottom = kind == 2 ? Color::rgb255(6, 8, 12) : Color::rgb255(14, 24, 40);
            ctx.drawLinearGradient({0, 0}, {0, r.height()}, {{0, top}, {1, bottom}});
            const Point c = r.center();
            if (kind == 0) {
              // A record half out of its sleeve.
              ctx.setFillColor(Color::black().withAlpha(0.8));
              // The record is centred 50 points right of the middle with a radius of 110, so its
              // right edge touches the edge of the 320 point image. It is painted before the
              // sleeve, which then hides everything of it left of c.x + 70.
              ctx.fillEllipse(Rect(c.x - 60, c.y - 110, 220, 220));
              ctx.setStrokeColor(Color::white(1, 0.12));
              // Six grooves, with radii from 20 to 90 in steps of 14, share the record's centre.
              for (double d = 20; d < 100; d += 14) ctx.strokeEllipse(Rect(c.x + 50 - d, c.y - d, d * 2, d * 2));
              ctx.setFillColor(Color::rgb255(250, 210, 90));
              ctx.fillEllipse(Rect(c.x + 30, c.y - 20, 40, 40));
              Path sleeve;
              sleeve.addRoundedRect(Rect(c.x - 130, c.y - 110, 200, 220), 6);
              fillGradient(ctx, sleeve, Rect(c.x - 130, c.y - 110, 200, 220), Color::rgb255(80, 120, 170),
                           Color::rgb255(30, 56, 92));
              ctx.setStrokeColor(Color::white(1, 0.25));
              ctx.strokePath(sleeve);
            } else if (kind == 1) {
              // A mast with waves.
              ctx.setStrokeColor(Color::white(1, 0.8));
              ctx.setLineWidth(6);
              ctx.strokeLine({c.x, c.y - 10}, {c.x - 40, c.y + 100});
              ctx.strokeLine({c.x, c.y - 10}, {c.x + 40, c.y + 100});
              ctx.setFillColor(Color::white(1, 0.9));
              ctx.fillEllipse(Rect(c.x - 12, c.y - 32, 24, 24));
              ctx.setLineWidth(5);
              for (int i = 1; i <= 3; ++i) {
                // The radii are 40, 70 and 100, centred on the ball at the top of the mast, and
                // the opacity falls with them from 0.62 over 0.44 to 0.26.
                const double rad = 30.0 * i + 10;
                Path left, right;
                left.addArc({c.x, c.y - 20}, rad, std::numbers::pi * 0.8, std::numbers::pi * 1.2, false);
                right.addArc({c.x, c.y - 20}, rad, -std::numbers::pi * 0.2, std::numbers::pi * 0.2, false);
                ctx.setStrokeColor(Color::white(1, 0.8 - i * 0.18));
                ctx.strokePath(left);
                ctx.strokePath(right);
              }
            } else {
              // A faint note.
              ctx.setFillColor(Color::white(1, 0.08));
              ctx.fillEllipse(Rect(c.x - 58, c.y + 30, 56, 40));
              ctx.fillRect(Rect(c.x - 8, c.y - 90, 10, 142));
              Path flag;
              flag.moveTo({c.x + 2, c.y - 90});
              flag.lineTo({c.x + 60, c.y - 60});
              flag.lineTo({c.x + 60, c.y - 36});
              flag.lineTo({c.x + 2, c.y - 64});
              flag.closeSubpath();
              ctx.fillPath(flag);
            }
          }};
}

// --- main-menu icons: white glyphs on clear ground, 30 x 30 points; the
// tab bar and the menus tint them through their alpha ---

constexpr double kIcon = 30;
// Since the menus use just the alpha of these icons, white here stands for "covered"; shapes
// differ by what they leave clear.
const Color kGlyph = Color::whiteColor();

Drawing glyph(const std::string& name, std::function<void(DrawContext&, const Rect&)> draw) {
  return {name, {kIcon, kIcon}, [draw](DrawContext& ctx, const Rect& r) {
            // Colours and a default line width are set here so that the glyph functions can paint
            // with whatever is current. That is what lets tile and radioKindIcon reuse them with
            // their own settings. Such a function may change the line width but should leave the
            // colours alone. It gets a 24 point square, 3 points in from each edge.
            ctx.setFillColor(kGlyph);
            ctx.setStrokeColor(kGlyph);
            ctx.setLineWidth(2.4);
            draw(ctx, r.insetBy(3, 3));
          }};
}

void disc(DrawContext& ctx, const Rect& r) {
  Path p;
  p.addEllipse(r);
  // The hole is 24 percent of the width, 5.76 points in a 24 point glyph.
  p.addEllipse(r.insetBy(r.width() * 0.38, r.height() * 0.38));
  ctx.fillPath(p);  // even-odd: the hole stays clear
}

void note(DrawContext& ctx, const Rect& r) {
  // The head runs from 0.20 to 0.65 of the width and so reaches a little under the stem at 0.62;
  // without that overlap a thin gap could show. The stem's thickness of 2.6 is fixed, while the
  // rest scales, as lines draws this note in a smaller box.
  const double stem = r.x() + r.width() * 0.62;
  ctx.fillEllipse({r.x() + r.width() * 0.2, r.maxY() - r.height() * 0.32, r.width() * 0.45, r.height() * 0.32});
  ctx.fillRect({stem, r.y() + 1, 2.6, r.height() * 0.82});
  Path flag;
  flag.moveTo({stem + 2.6, r.y() + 1});
  flag.lineTo({r.maxX(), r.y() + r.height() * 0.3});
  flag.lineTo({r.maxX(), r.y() + r.height() * 0.42});
  flag.lineTo({stem + 2.6, r.y() + r.height() * 0.2});
  flag.closeSubpath();
  ctx.fillPath(flag);
}

void person(DrawContext& ctx, const Rect& r) {
  const double head = r.width() * 0.42;
  // The head is a circle at the top, centred, and the shoulders start 2 points below it, so the
  // two read as separate shapes even in one colour.
  ctx.fillEllipse({r.midX() - head / 2, r.y(), head, head});
  Path body;
  body.addRoundedRect({r.x() + r.width() * 0.1, r.y() + head + 2, r.width() * 0.8, r.height() - head - 2}, 7);
  ctx.fillPath(body);
}

void magnifier(DrawContext& ctx, const Rect& r) {
  const double d = r.width() * 0.62;
  // Sets its own widths, 3 for the lens and 4 for the handle. The lens is moved in by 1.5, half
  // its line, to stay inside r.
  ctx.setLineWidth(3);
  ctx.strokeEllipse({r.x() + 1.5, r.y() + 1.5, d, d});
  ctx.setLineWidth(4);
  // Starting at 0.95 of the lens's diameter puts the handle's end on the ring: in 24 points the
  // ring crosses the diagonal at about 14.2 and the handle begins at about 14.1.
  ctx.strokeLine({r.x() + d * 0.95, r.y() + d * 0.95}, {r.maxX() - 1, r.maxY() - 1});
}

// inner is the notch radius as a share of the tip radius: 0.45 gives a pointed star, 0.62 a fuller
// one, and the 0.8 of ball comes close to a pentagon. Unlike starPath it takes its size from the
// width alone and fills at once, so it belongs in square boxes.
void starShape(DrawContext& ctx, const Rect& r, double inner) {
  Path p;
  for (int i = 0; i < 10; ++i) {
    const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
    const double rad = (i % 2 ? inner : 1.0) * r.width() / 2;
    const Point q{r.midX() + rad * std::cos(a), r.midY() + rad * std::sin(a)};
    if (i == 0) {
      p.moveTo(q);
    } else {
      p.lineTo(q);
    }
  }
  p.closeSubpath();
  ctx.fillPath(p);
}

void waves(DrawContext& ctx, const Rect& r) {
  // The dot and the radii of 8 and 13 are fixed in points and hang on the bottom edge. In a larger
  // box, such as the 33.6 points of the radio services' plates, the sign keeps its size and
  // doesn't grow to fill it.
  const Point centre{r.midX(), r.maxY() - 3};
  ctx.fillEllipse({centre.x - 3, centre.y - 3, 6, 6});
  for (double radius : {8.0, 13.0}) {
    Path arc;
    arc.addArc(centre, radius, -std::numbers::pi * 0.85, -std::numbers::pi * 0.15, false);
    ctx.strokePath(arc);
  }
}

void microphone(DrawContext& ctx, const Rect& r) {
  Path head;
  head.addRoundedRect({r.midX() - 5, r.y(), 10, r.height() * 0.6}, 5);
  ctx.fillPath(head);
  Path cradle;
  cradle.addArc({r.midX(), r.y() + r.height() * 0.38}, 8.5, 0, std::numbers::pi, true);
  ctx.strokePath(cradle);
  // In a 24 point box the post ends at 21.6, exactly where the foot begins, 2.4 above the bottom.
  // The post is measured in fractions and the foot in points, so a box of quite another size would
  // part them or let them overlap.
  ctx.fillRect({r.midX() - 1.2, r.y() + r.height() * 0.7, 2.4, r.height() * 0.2});
  ctx.fillRect({r.midX() - 6, r.maxY() - 2.4, 12, 2.4});
}

void heart(DrawContext& ctx, const Rect& r) {
  // Two lobes and the point below them.
  const double lobe = r.width() * 0.52;
  // The two circles are each 0.52 of the width, so they overlap by 4 percent in the middle, about
  // 1 point in 24. The lobes and the point are filled one by one, which keeps these overlaps
  // solid.
  ctx.fillEllipse({r.x(), r.y() + 2, lobe, lobe});
  ctx.fillEllipse({r.maxX() - lobe, r.y() + 2, lobe, lobe});
  Path point;
  point.moveTo({r.x() + 0.6, r.y() + 2 + lobe * 0.62});
  point.lineTo({r.maxX() - 0.6, r.y() + 2 + lobe * 0.62});
  point.lineTo({r.midX(), r.maxY()});
  point.closeSubpath();
  ctx.fillPath(point);
}

void folder(DrawContext& ctx, const Rect& r) {
  Path p;
  p.addRoundedRect({r.x(), r.y() + 6, r.width(), r.height() - 8}, 2.5);
  p.addRoundedRect({r.x(), r.y() + 3, r.width() * 0.45, 6}, 2);
  ctx.fillPath(p);
}

void gear(DrawContext& ctx, const Rect& r) {
  const Point c{r.midX(), r.midY()};
  const double outer = r.width() / 2;
  Path teeth;
  for (int i = 0; i < 8; ++i) {
    // Saved and restored for each tooth, so the rotation starts afresh at i times 45 degrees and
    // does not add up. In a 24 point box a tooth reaches from 12 points to 7 points from the
    // centre, and the ring's outer radius is 9, so the teeth are rooted 2 points deep in the ring.
    ctx.save();
    ctx.translate(c.x, c.y);
    ctx.rotate(i * std::numbers::pi / 4);
    ctx.fillRect({-2.6, -outer, 5.2, 5});
    ctx.restore();
  }
  Path ring;
  // Both circles go into one path so that the inner one, 0.3 of the outer radius, is left clear as
  // the axle hole.
  ring.addEllipse({c.x - outer * 0.75, c.y - outer * 0.75, outer * 1.5, outer * 1.5});
  ring.addEllipse({c.x - outer * 0.3, c.y - outer * 0.3, outer * 0.6, outer * 0.6});
  ctx.fillPath(ring);
}

void info(DrawContext& ctx, const Rect& r) {
  ctx.setLineWidth(2.4);
  // The inset is half the line width, which keeps the ring inside r. The dot and the stem start at
  // fixed distances from the top, and only the stem's length follows the height: 9 points in a box
  // of 24.
  ctx.strokeEllipse(r.insetBy(1.2, 1.2));
  ctx.fillEllipse({r.midX() - 1.8, r.y() + 5, 3.6, 3.6});
  ctx.fillRect({r.midX() - 1.6, r.y() + 10.5, 3.2, r.height() - 15});
}

void grid(DrawContext& ctx, const Rect& r) {
  const double cell = (r.width() - 3) / 2;
  for (int i = 0; i < 4; ++i) {
    Path p;
    // The remainder picks the column and the integer division the row, so i = 3 is the lower right
    // cell. Cells fill what a 3 point gap leaves: 10.5 points in a 24 point glyph, 6.5 in the 16
    // points that tile gives.
    p.addRoundedRect({r.x() + (i % 2) * (cell + 3), r.y() + (i / 2) * (cell + 3), cell, cell}, 2.5);
    ctx.fillPath(p);
  }
}

void globe(DrawContext& ctx, const Rect& r) {
  ctx.setLineWidth(2);
  const Rect g = r.insetBy(1, 1);
  ctx.strokeEllipse(g);
  // Narrowed at the sides but of full height, the second ellipse touches the poles and reads as a
  // meridian.
  ctx.strokeEllipse(g.insetBy(g.width() * 0.28, 0));
  ctx.strokeLine({g.x(), g.midY()}, {g.maxX(), g.midY()});
  ctx.strokeLine({g.midX(), g.y()}, {g.midX(), g.maxY()});
}

void sliders(DrawContext& ctx, const Rect& r) {
  ctx.setLineWidth(2);
  // Knob heights as fractions from the top, one for each track. The tracks stand at 0.18, 0.50 and
  // 0.82 of the width, and subtracting 2.5 centres each 5 point knob on its height.
  const double knob[] = {0.3, 0.7, 0.45};
  for (int i = 0; i < 3; ++i) {
    const double x = r.x() + r.width() * (0.18 + 0.32 * i);
    ctx.strokeLine({x, r.y()}, {x, r.maxY()});
    Path k;
    k.addRoundedRect({x - 3.5, r.y() + r.height() * knob[i] - 2.5, 7, 5}, 1.5);
    ctx.fillPath(k);
  }
}

void waveform(DrawContext& ctx, const Rect& r) {
  const double heights[] = {0.3, 0.7, 1.0, 0.55, 0.85, 0.4};
  const double w = r.width() / 6;
  for (int i = 0; i < 6; ++i) {
    const double h = r.height() * heights[i];
    Path bar;
    // A bar is its share of the width less 0.6 on either side, so neighbours are 1.2 apart: in 24
    // points, bars of 2.8 at steps of 4. They grow from the middle both ways, and the third one
    // fills the whole height.
    bar.addRoundedRect({r.x() + i * w + 0.6, r.midY() - h / 2, w - 1.2, h}, 1.2);
    ctx.fillPath(bar);
  }
}

void tag(DrawContext& ctx, const Rect& r) {
  Path p;
  p.moveTo({r.x(), r.y() + 2});
  p.lineTo({r.x() + r.width() * 0.55, r.y() + 2});
  p.lineTo({r.maxX(), r.midY() + 2});
  p.lineTo({r.x() + r.width() * 0.55, r.maxY()});
  p.lineTo({r.x(), r.maxY()});
  p.closeSubpath();
  // The string hole belongs to the same path as the tag, so it is left clear like the hole of
  // disc; a separate fill would vanish in the same white.
  p.addEllipse({r.x() + 3, r.y() + 5, 5, 5});
  ctx.fillPath(p);
}

void lines(DrawContext& ctx, const Rect& r) {
  for (int i = 0; i < 3; ++i) ctx.fillRect({r.x(), r.y() + 2 + i * 6.5, r.width() * 0.55, 2.8});
  // The note takes the right 55 percent, while the lines end at 55 percent from the left. The
  // boxes overlap, but the note's head starts 20 percent into its own box, at 13.44 of 24 points,
  // just past the lines' end at 13.2.
  note(ctx, {r.x() + r.width() * 0.45, r.y() + r.height() * 0.3, r.width() * 0.55, r.height() * 0.7});
}

void plusBox(DrawContext& ctx, const Rect& r) {
  ctx.setLineWidth(2.4);
  ctx.strokePath(roundedRect(r.insetBy(1.5, 1.5), 5));
  ctx.fillRect({r.midX() - 1.6, r.y() + 6, 3.2, r.height() - 12});
  ctx.fillRect({r.x() + 6, r.midY() - 1.6, r.width() - 12, 3.2});
}

void clock(DrawContext& ctx, const Rect& r) {
  ctx.setLineWidth(2.4);
  ctx.strokeEllipse(r.insetBy(1.5, 1.5));
  // Two hands from the centre: one straight up, 6 points long in a 24 point box, the other to the
  // right and slightly down.
  ctx.strokeLine({r.midX(), r.midY()}, {r.midX(), r.y() + 6});
  ctx.strokeLine({r.midX(), r.midY()}, {r.maxX() - 7, r.midY() + 2});
}

void display(DrawContext& ctx, const Rect& r) {
  Path p;
  p.addRoundedRect({r.x(), r.y() + 3, r.width(), r.height() * 0.6}, 2.5);
  // Inside the same path, this cuts the screen out of the case and leaves a frame 3 points thick
  // on all four sides. In 24 points the case ends at 17.4, where the stand begins.
  p.addRoundedRect({r.x() + 3, r.y() + 6, r.width() - 6, r.height() * 0.6 - 6}, 1);
  ctx.fillPath(p);
  ctx.fillRect({r.midX() - 1.5, r.y() + r.height() * 0.6 + 3, 3, 4});
  ctx.fillRect({r.midX() - 6, r.maxY() - 3, 12, 2.4});
}

void sleepSign(DrawContext& ctx, const Rect& r) {
  ctx.setLineWidth(2.4);
  // The factor is also the switch: 1.0 is the large letter at the lower left, 0.6 the small one at
  // the upper right. Comparing doubles with == is reliable here because both sides are the same
  // literal. In 24 points the letters are 12 and 7.2 wide and don't overlap.
  for (double s : {1.0, 0.6}) {
    const double w = r.width() * 0.5 * s;
    const double x = s == 1.0 ? r.x() + 1 : r.maxX() - w - 1;
    const double y = s == 1.0 ? r.maxY() - w - 1 : r.y() + 1;
    Path z;
    z.moveTo({x, y});
    z.lineTo({x + w, y});
    z.lineTo({x, y + w});
    z.lineTo({x + w, y + w});
    ctx.strokePath(z);
  }
}

// A speech bubble with its tail at the lower left: sharing.
void bubble(DrawContext& ctx, const Rect& r) {
  const Rect body{r.x() + 1, r.y() + 3, r.width() - 2, r.height() * 0.62};
  ctx.fillPath(roundedRect(body, 6));
  // The tail on its own, so that where it overlaps the body stays filled.
  Path tail;
  tail.moveTo({r.x() + r.width() * 0.22, body.maxY() - 2});
  tail.lineTo({r.x() + r.width() * 0.16, r.maxY() - 2});
  tail.lineTo({r.x() + r.width() * 0.44, body.maxY() - 2});
  tail.closeSubpath();
  ctx.fillPath(tail);
}

// An envelope: its outline and the flap's two lines.
void envelope(DrawContext& ctx, const Rect& r) {
  ctx.setLineWidth(2.2);
  const Rect e{r.x() + 1.5, r.y() + r.height() * 0.22, r.width() - 3, r.height() * 0.56};
  ctx.strokePath(roundedRect(e, 2));
  // The two flap lines meet at 58 percent of the envelope's height and start 1 point inside its
  // corners, where the rounded outline runs.
  ctx.strokeLine({e.x() + 1, e.y() + 1}, {e.midX(), e.y() + e.height() * 0.58});
  ctx.strokeLine({e.midX(), e.y() + e.height() * 0.58}, {e.maxX() - 1, e.y() + 1});
}

std::vector<Drawing> menuIcons() {
  using D = void (*)(DrawContext&, const Rect&);
  // Maps file names to shapes. Several names may share one function, such as both gallerybw.png
  // and myappsbw.png with grid; each still gets a file of its own. The entries are plain function
  // pointers, so a lambda in this table can't capture anything.
  const std::vector<std::pair<const char*, D>> icons = {
      {"ListIconAlbums.png", disc},
      {"ListIconArtists.png", person},
      {"ListIconGenres.png", tag},
      {"ListIconPlaylists.png", lines},
      {"ListIconSongs.png", note},
      {"SearchMore.png", magnifier},
      {"iNewWhite.png", [](DrawContext& c, const Rect& r) { starShape(c, r, 0.62); }},
      {"featured.png", [](DrawContext& c, const Rect& r) { starShape(c, r, 0.45); }},
      {"radioicon.png", waves},
      {"ListIconPodcasts.png", microphone},
      {"heartIconWhite.png", heart},
      {"iFolderWhite1.png", folder},
      {"settings.png", gear},
      {"info.png", info},
      {"extras.png", plusBox},
      {"gallerybw.png", grid},
      {"myappsbw.png", grid},
      {"worldbw.png", globe},
      {"worldwide.png", globe},
      {"bwTarsier.png", sliders},
      {"mixerSmall.png", sliders},
      {"mp3.png", waveform},
      {"iAlarmWhite.png", clock},
      {"iTimeWhite.png", clock},
      {"display.png", display},
      {"zzz.png", sleepSign},
      {"bubble.png", bubble},
      {"mail.png", envelope},
  };
  std::vector<Drawing> out;
  for (const auto& [name, draw] : icons) out.push_back(glyph(name, draw));
  return out;
}

// The images of the application's own items that are pictures, not glyphs:
// a gradient tile with a glyph on it.
Drawing tile(const std::string& name, Color top, Color bottom, void (*sign)(DrawContext&, const Rect&)) {
  return {name, {kIcon, kIcon}, [=](DrawContext& ctx, const Rect& r) {
            const Path p = roundedRect(r.insetBy(1, 1), 6);
            fillGradient(ctx, p, r, top, bottom);
            ctx.setFillColor(Color::whiteColor());
            ctx.setStrokeColor(Color::whiteColor());
            ctx.setLineWidth(2);
            // The sign gets the middle 16 points of the 30, with white and a 2 point line already
            // set, as the shared glyph functions paint in the current colours.
            sign(ctx, r.insetBy(7, 7));
          }};
}

// The tablet's placeholder while no tab is shown: the light page with the
// application's disc and name.
Drawing placeholder() {
  return {"Zinnekscreen.png", {784, 922}, [](DrawContext& ctx, const Rect& r) {
            ctx.drawLinearGradient({0, 0}, {0, r.maxY()},
                                   {{0, Color::rgb255(243, 247, 252)}, {1, Color::rgb255(214, 226, 242)}});
            // The disc is 220 across and centred sideways, but its middle lies 90 points above
            // that of the page: it covers y 261 to 481, and the text box follows at 511 to 571.
            const Rect d(r.midX() - 110, r.midY() - 200, 220, 220);
            ctx.setFillColor(kTint.withAlpha(0.85));
            Path p;
            p.addEllipse(d);
            // The second ellipse in the same path leaves a hole of 60 points through which the
            // page's gradient shows.
            p.addEllipse(d.insetBy(80, 80));
            ctx.fillPath(p);
            ctx.setFillColor(kTint);
            ctx.drawText("Yarvo", Rect(0, d.maxY() + 30, r.width(), 60), Font::boldSystemFont(44),
                         LineBreakMode::Clip, TextAlignment::Center);
          }};
}

// The desktop's application icon: one pixel per point.
Drawing applicationIcon() {
  return {"icons/yarvo.png", {256, 256},
          [](DrawContext& ctx, const Rect& r) {
            const Path p = roundedRect(r.insetBy(8, 8), 52);
            fillGradient(ctx, p, r, Color::rgb255(64, 120, 200), kTint);
            const Rect d = r.insetBy(52, 52);
            ctx.setFillColor(Color::whiteColor());
            Path ring;
            ring.addEllipse(d);
            // The white disc is 152 across and its hole 36. The dot painted below measures 20,
            // which leaves a band of 8 points between them where the blue plate is visible.
            ring.addEllipse(d.insetBy(58, 58));
            ctx.fillPath(ring);
            ctx.setFillColor(Color::rgb255(250, 190, 70));
            ctx.fillEllipse(d.insetBy(66, 66));
          },
          1};
}

// A cover placeholder: a dark square with a disc.
Drawing coverPlaceholder() {
  return {"cover75.png", {75, 75}, [](DrawContext& ctx, const Rect& r) {
            // A corner radius of 0 makes this a plain square that fills the image, so fillGradient
            // can serve for the background too.
            fillGradient(ctx, roundedRect(r, 0), r, Color::rgb255(78, 96, 120), Color::rgb255(34, 46, 64));
            const Rect disc = r.insetBy(14, 14);
            Path p;
            p.addEllipse(disc);
            fillGradient(ctx, p, disc, Color::rgb255(40, 40, 44), Color::rgb255(12, 12, 14));
            ctx.setStrokeColor(Color::white(1, 0.12));
            ctx.setLineWidth(1);
            // Grooves of 35, 25 and 15 points across. The label painted over them is 14, so the
            // innermost groove stays just visible around it.
            for (double inset : {6.0, 11.0, 16.0}) ctx.strokeEllipse(disc.insetBy(inset, inset));
            ctx.setFillColor(Color::rgb255(150, 180, 220));
            ctx.fillEllipse(Rect(r.midX() - 7, r.midY() - 7, 14, 14));
            // The spindle hole is painted in the background's lower colour and not cut out, so it
            // is opaque.
            ctx.setFillColor(Color::rgb255(34, 46, 64));
            ctx.fillEllipse(Rect(r.midX() - 2, r.midY() - 2, 4, 4));
          }};
}

// A radio placeholder: a mast with waves.
Drawing radioPlaceholder() {
  return {"radio75.png", {75, 75}, [](DrawContext& ctx, const Rect& r) {
            fillGradient(ctx, roundedRect(r, 0), r, Color::rgb255(70, 110, 160), kTint);
            // The top of the mast sits 6 points above the middle, at (37.5, 31.5). The widest
            // wave, with a radius of 27, reaches from x 10.5 to 64.5 and stays within the 75 point
            // image.
            const Point c{r.midX(), r.midY() - 6};
            ctx.setStrokeColor(Color::whiteColor());
            ctx.setLineWidth(3);
            ctx.strokeLine(c, {c.x - 10, r.maxY() - 12});
            ctx.strokeLine(c, {c.x + 10, r.maxY() - 12});
            ctx.setFillColor(Color::whiteColor());
            ctx.fillEllipse(Rect(c.x - 4, c.y - 4, 8, 8));
            ctx.setLineWidth(2.5);
            for (double radius : {11.0, 19.0, 27.0}) {
              for (double side : {-1.0, 1.0}) {
                Path wave;
                // The left waves are centred on pi, the right ones on 0; side serves just to
                // choose between them. Each wave spans 0.6 radians above and below the level line.
                const double mid = side < 0 ? std::numbers::pi : 0;
                wave.addArc(c, radius, mid - 0.6, mid + 0.6, false);
                ctx.strokePath(wave);
              }
            }
          }};
}

// The missing picture: a frame around a question mark.
Drawing missingPicture() {
  return {"tarsierMissing.png", {160, 160}, [](DrawContext& ctx, const Rect& r) {
            fillGradient(ctx, roundedRect(r, 0), r, Color::white(0.32), Color::white(0.18));
            ctx.setStrokeColor(Color::white(0.7));
            ctx.setLineWidth(3);
            ctx.strokePath(roundedRect(r.insetBy(24, 24), 8));
            ctx.setFillColor(Color::white(0.8));
            ctx.drawText("?", Rect(r.x(), r.midY() - 30, r.width(), 60), Font::boldSystemFont(52), LineBreakMode::Clip,
                         TextAlignment::Center);
          }};
}

// The shuffle sign of a play-all row, dark on the light list.
Drawing shuffleListIcon() {
  return {"shuffle_list_icon.png", {24, 24}, [](DrawContext& ctx, const Rect& r) {
            // The rectangle is made 4 points larger than the image on each side because
            // shuffleSign leaves wide margins for a plate, and there is no plate here. In the
            // resulting 32 points the sign runs from x 3.68 to 22.24 and so still fits into 24.
            // With on set it has the light blue of an active shuffle button.
            shuffleSign(ctx, r.insetBy(-4, -4), true, false);
          }};
}

Drawing whiteFill() {
  return {"white.png", {8, 8}, [](DrawContext& ctx, const Rect& r) {
            ctx.setFillColor(Color::whiteColor());
            ctx.fillRect(r);
          }};
}

// The disclosure chevron of rows on a dark background.
Drawing whiteChevron() {
  return {"white_chevron.png", {10, 14}, [](DrawContext& ctx, const Rect& r) {
            // Like leftArrow an open path, stroked, but pointing right.
            Path p;
            p.moveTo({r.x() + 2, r.y() + 1.5});
            p.lineTo({r.maxX() - 2.5, r.midY()});
            p.lineTo({r.x() + 2, r.maxY() - 1.5});
            ctx.setStrokeColor(Color::whiteColor());
            ctx.setLineWidth(2.5);
            ctx.strokePath(p);
          }};
}

// The mark of a playlist file in the music folder: an arrow to the right.
Drawing rightArrow() {
  return {"rightarrow.png", {18, 18}, [](DrawContext& ctx, const Rect& r) {
            Path shaft;
            shaft.moveTo({r.x() + 2.5, r.midY()});
            // The shaft ends inside the head, which spans from 8.5 to 2 points before the right
            // edge, so its blunt end is covered and doesn't spoil the tip.
            shaft.lineTo({r.maxX() - 5, r.midY()});
            ctx.setStrokeColor(Color::rgb255(70, 96, 128));
            ctx.setLineWidth(2.5);
            ctx.strokePath(shaft);
            Path head;
            head.moveTo({r.maxX() - 8.5, r.y() + 4});
            head.lineTo({r.maxX() - 2, r.midY()});
            head.lineTo({r.maxX() - 8.5, r.maxY() - 4});
            head.closeSubpath();
            ctx.setFillColor(Color::rgb255(70, 96, 128));
            ctx.fillPath(head);
          }};
}

// The settings rows' information button: a blue disc with a white "i".
Drawing infoDisclosure() {
  return {"infoDisclosure.png", {29, 31}, [](DrawContext& ctx, const Rect& r) {
            const Rect disc(r.midX() - 10, r.midY() - 10, 20, 20);
            ctx.save();
            Path round;
            round.addEllipse(disc);
            // The clip cuts the rectangular gradient to the disc and has to be lifted again before
            // the rim is stroked. The 2 point rim is centred on the disc's edge, so a clip still
            // in force would take away its outer half.
            ctx.clipToPath(round);
            // The stops run from the top to the bottom of the disc and not of the 31 point image,
            // so the whole range of colour is used within its 20 points.
            ctx.drawLinearGradient({0, disc.y()}, {0, disc.maxY()}, {{0, Color::rgb255(110, 160, 240)}, {1, kBlueDark}});
            ctx.restore();
            ctx.setStrokeColor(Color::whiteColor());
            ctx.setLineWidth(2);
            ctx.strokeEllipse(disc);
            ctx.setFillColor(Color::whiteColor());
            ctx.fillEllipse(Rect(disc.midX() - 1.6, disc.y() + 4, 3.2, 3.2));
            ctx.fillPath(roundedRect(Rect(disc.midX() - 1.5, disc.y() + 8.5, 3, 7.5), 1));
          }};
}

// The settings screen's red Flush Cache button, stretchable in its middle
// (left cap 6): a glossy red plate; darker while pressed.
Drawing redCellButton(const std::string& name, bool pressed) {
  // The 13 points are a cap of 6, one column that stretches and a right part of 6. Changing this
  // width or the corner radius calls for a look at the cap where the image is used.
  return {name, {13, 44}, [=](DrawContext& ctx, const Rect& r) {
            const Rect b = r.insetBy(0.5, 0.5);
            const Path p = roundedRect(b, 6);
            const Color top = pressed ? Color::rgb255(150, 20, 20) : Color::rgb255(235, 90, 85);
            const Color bottom = pressed ? Color::rgb255(110, 10, 10) : Color::rgb255(180, 25, 25);
            fillGradient(ctx, p, b, top, bottom);
            ctx.setStrokeColor(Color::rgb255(90, 10, 10));
            ctx.setLineWidth(1);
            ctx.strokePath(p);
          }};
}

// A music service's menu icon: a green plate with a white sign, in place of
// the icons a server hands out for that service's menus.
Drawing serviceIcon(const std::string& name, std::function<void(DrawContext&, const Rect&)> sign) {
  return {name, {75, 75}, [=](DrawContext& ctx, const Rect& r) {
            const Rect plate = r.insetBy(6, 6);
            const Path p = roundedRect(plate, 12);
            fillGradient(ctx, p, plate, Color::rgb255(60, 200, 110), Color::rgb255(20, 130, 70));
            ctx.setStrokeColor(Color::whiteColor());
            ctx.setFillColor(Color::whiteColor());
            ctx.setLineWidth(4);
            // The plate is 63 points wide and the sign gets its middle 31. White for fill and
            // stroke and a 4 point line are set beforehand, so the signs need no settings of their
            // own.
            sign(ctx, plate.insetBy(16, 16));
          }};
}

// The internet-radio screen's icons of a kind of entry: a blue plate of
// 50 points with the kind's white glyph; and the plain service plate that
// stands for the radio directories' own images in the XML browser.
Drawing radioKindIcon(const std::string& name, double side, std::function<void(DrawContext&, const Rect&)> sign) {
  return {name, {side, side}, [=](DrawContext& ctx, const Rect& r) {
            const Rect plate = r.insetBy(3, 3);
            // The corner radius grows with the side: about 8.3 at 50 points and 11 at 66.
            fillGradient(ctx, roundedRect(plate, side / 6), plate, Color::rgb255(70, 130, 210),
                         Color::rgb255(30, 70, 140));
            ctx.setStrokeColor(Color::whiteColor());
            ctx.setFillColor(Color::whiteColor());
            ctx.setLineWidth(2.6);
            // At 50 points the plate is 44 and the sign's box 24.64, close to the 24 that glyph
            // gives, so the menu glyphs with fixed offsets fit here too. At 66 points the box is
            // 33.6.
            sign(ctx, plate.insetBy(plate.width() * 0.22, plate.height() * 0.22));
          }};
}

void house(DrawContext& ctx, const Rect& r) {
  Path roof;
  roof.moveTo({r.x(), r.midY()});
  roof.lineTo({r.midX(), r.y()});
  roof.lineTo({r.maxX(), r.midY()});
  roof.closeSubpath();
  ctx.fillPath(roof);
  // The walls start where the roof ends and take the lower half; 0.18 on either side of 0.64
  // centres them under it.
  ctx.fillRect({r.x() + r.width() * 0.18, r.midY(), r.width() * 0.64, r.height() / 2});
}

// A ball with its middle patch.
void ball(DrawContext& ctx, const Rect& r) {
  ctx.strokeEllipse(r);
  starShape(ctx, r.insetBy(r.width() * 0.27, r.height() * 0.27), 0.8);
}

void chain(DrawContext& ctx, const Rect& r) {
  // Two capsules of 0.55 of the width overlap by a tenth in the middle. They are stroked one after
  // the other, so both outlines stay visible where they cross and look like linked rings.
  const double w = r.width() * 0.55;
  const double h = r.height() * 0.34;
  Path a;
  a.addRoundedRect({r.x(), r.midY() - h / 2, w, h}, h / 2);
  ctx.strokePath(a);
  Path b;
  b.addRoundedRect({r.maxX() - w, r.midY() - h / 2, w, h}, h / 2);
  ctx.strokePath(b);
}

void tower(DrawContext& ctx, const Rect& r) {
  Path mast;
  mast.moveTo({r.midX(), r.y() + r.height() * 0.35});
  mast.lineTo({r.x() + r.width() * 0.25, r.maxY()});
  // A second moveTo begins the other leg in the same path, so one stroke draws both without
  // joining their feet.
  mast.moveTo({r.midX(), r.y() + r.height() * 0.35});
  mast.lineTo({r.maxX() - r.width() * 0.25, r.maxY()});
  ctx.strokePath(mast);
  ctx.fillEllipse({r.midX() - 3, r.y() + r.height() * 0.3 - 3, 6, 6});
  // The radii are fractions of the width, so this sign grows with its box, unlike waves.
  for (double radius : {r.width() * 0.28, r.width() * 0.46}) {
    Path arc;
    arc.addArc({r.midX(), r.y() + r.height() * 0.3}, radius, -std::numbers::pi * 0.8, -std::numbers::pi * 0.2, false);
    ctx.strokePath(arc);
  }
}

// Gives the service plates a sign of their own to change without touching the radio glyph in the
// main menu.
void plainService(DrawContext& ctx, const Rect& r) { waves(ctx, r); }

std::vector<Drawing> radioKindIcons() {
  std::vector<Drawing> out = {
      radioKindIcon("radiolocal66.png", 50, house),     radioKindIcon("radiomusic66.png", 50, note),
      radioKindIcon("radiosearch66.png", 50, magnifier), radioKindIcon("radiosports66.png", 50, ball),
      radioKindIcon("radiotalk66.png", 50, microphone), radioKindIcon("radioworld66.png", 50, globe),
      radioKindIcon("radioproviders66.png", 50, tower), radioKindIcon("enterURL.png", 50, chain),
  };
  // All of these get the same picture; the files differ by name alone. They are 66 points, against
  // the 50 of the kinds above.
  for (const char* file : {"absoluteradio65.png", "accuradio65.png", "bbc65.png", "live36565.png", "shoutcast65.png",
                           "somafm65.png", "sky.fm.png", "difm65.png", "radiofeeds66.png"}) {
    out.push_back(radioKindIcon(file, 66, plainService));
  }
  // The mark of XML rows that play.
  out.push_back({"rightarrowSmall.png", {14, 14}, [](DrawContext& ctx, const Rect& r) {
                   Path p;
                   p.moveTo({r.x() + 3, r.y() + 2});
                   p.lineTo({r.maxX() - 2, r.midY()});
                   p.lineTo({r.x() + 3, r.maxY() - 2});
                   p.closeSubpath();
                   ctx.setFillColor(Color::rgb255(70, 96, 128));
                   ctx.fillPath(p);
                 }});
  return out;
}

std::vector<Drawing> serviceIcons() {
  // These three locals hide the functions star, lines and person of this file within serviceIcons.
  // They are drawn for the 31 point box and 4 point line of a service plate; without them, the
  // names lines and person further down would mean the menu glyphs.
  auto star = [](DrawContext& c, const Rect& d) { c.fillPath(starPath(d)); };
  auto lines = [](DrawContext& c, const Rect& d) {
    // Four lines at 3, 12, 21 and 30 points below the top of the box, which nearly fills its 31.
    for (int i = 0; i < 4; ++i) c.strokeLine({d.x(), d.y() + 3 + i * 9.0}, {d.maxX(), d.y() + 3 + i * 9.0});
  };
  auto person = [](DrawContext& c, const Rect& d) {
    c.fillEllipse(Rect(d.midX() - 7, d.y(), 14, 14));
    c.fillPath(roundedRect(Rect(d.x() + 3, d.midY() + 2, d.width() - 6, d.height() / 2 - 2), 8));
  };
  return {
      serviceIcon("service_search.png",
                  [](DrawContext& c, const Rect& d) {
                    c.strokeEllipse(Rect(d.x(), d.y(), d.width() * 0.7, d.height() * 0.7));
                    // The handle starts at 0.6 of the box. The lens has its centre and its radius
                    // at 0.35, so its edge crosses the diagonal at about 0.597 and the two join.
                    c.strokeLine({d.x() + d.width() * 0.6, d.y() + d.height() * 0.6}, {d.maxX(), d.maxY()});
                  }),
      serviceIcon("service_whatsnew.png",
                  [](DrawContext& c, const Rect& d) {
                    // The box is 6 points wider than the sign's on both sides, 43 in all, to give
                    // the word room; the plate has 63.
                    c.drawText("NEW", Rect(d.x() - 6, d.midY() - 9, d.width() + 12, 18), Font::boldSystemFont(15),
                               LineBreakMode::Clip, TextAlignment::Center);
                  }),
      serviceIcon("service_starred.png", star),
      serviceIcon("service_account.png", person),
      serviceIcon("service_toplist.png",
                  [](DrawContext& c, const Rect& d) {
                    const double heights[] = {0.45, 1.0, 0.7};
                    for (int i = 0; i < 3; ++i) {
                      const double h = d.height() * heights[i];
                      // Each column takes a third of the width less a gap of 1 point on either
                      // side, and is placed by its height above the bottom edge so that all stand
                      // on one line.
                      c.fillRect(Rect(d.x() + i * d.width() / 3 + 1, d.maxY() - h, d.width() / 3 - 2, h));
                    }
                  }),
      serviceIcon("service_playlist.png", lines),
      serviceIcon("service_playlist-collab.png",
                  [=](DrawContext& c, const Rect& d) {
                    // Reuses the local lines, which is why this lambda captures by value. Narrowed
                    // to 60 percent the lines end at 18.6 of 31 points, and the two dots start at
                    // 19.
                    lines(c, Rect(d.x(), d.y(), d.width() * 0.6, d.height()));
                    c.fillEllipse(Rect(d.maxX() - 12, d.y() + 4, 10, 10));
                    c.fillEllipse(Rect(d.maxX() - 12, d.maxY() - 14, 10, 10));
                  }),
      serviceIcon("service_artist.png", person),
      serviceIcon("service_album.png",
                  [](DrawContext& c, const Rect& d) {
                    c.strokeEllipse(d.insetBy(2, 2));
                    c.fillEllipse(Rect(d.midX() - 4, d.midY() - 4, 8, 8));
                  }),
      serviceIcon("service_inbox.png",
                  [](DrawContext& c, const Rect& d) {
                    Path tray;
                    // The tray is open at the top. The three strokes below share the end point at
                    // midY + 4 and form an arrow that points down into it.
                    tray.moveTo({d.x(), d.midY()});
                    tray.lineTo({d.x(), d.maxY()});
                    tray.lineTo({d.maxX(), d.maxY()});
                    tray.lineTo({d.maxX(), d.midY()});
                    c.strokePath(tray);
                    c.strokeLine({d.midX(), d.y()}, {d.midX(), d.midY() + 4});
                    c.strokeLine({d.midX() - 7, d.midY() - 3}, {d.midX(), d.midY() + 4});
                    c.strokeLine({d.midX() + 7, d.midY() - 3}, {d.midX(), d.midY() + 4});
                  }),
  };
}

// The play-mode button's states: Play, Add to End (a plus), Play next (a
// play sign with a bar after it), white on the navigation bar's tint.
Drawing modeButton(const std::string& name, int kind) {
  return {name, {32, 32}, [=](DrawContext& ctx, const Rect& r) {
            const Rect b = r.insetBy(2.5, 3.5);
            const Path p = roundedRect(b, 5);
            fillGradient(ctx, p, b, Color::rgb255(70, 110, 160), kTint);
            ctx.setStrokeColor(Color::black().withAlpha(0.5));
            ctx.setLineWidth(1);
            ctx.strokePath(p);
            ctx.setFillColor(Color::whiteColor());
            ctx.setStrokeColor(Color::whiteColor());
            // The plus is complete here and the lambda returns, so the code below deals with the
            // play sign alone: kind 2 adds the bar, other values leave it plain.
            if (kind == 1) {
              ctx.setLineWidth(3);
              ctx.strokeLine({b.midX(), b.midY() - 7}, {b.midX(), b.midY() + 7});
              ctx.strokeLine({b.midX() - 7, b.midY()}, {b.midX() + 7, b.midY()});
              return;
            }
            // Makes the sign and its bar centred as a pair. For kind 2 the triangle runs from 8
            // left of the middle to 3 right of it and the bar from 5 to 8, so the whole spans -8
            // to 8.
            const double shift = kind == 2 ? -3 : 0;
            Path tri;
            tri.moveTo({b.midX() - 5 + shift, b.midY() - 7});
            tri.lineTo({b.midX() + 6 + shift, b.midY()});
            tri.lineTo({b.midX() - 5 + shift, b.midY() + 7});
            tri.closeSubpath();
            ctx.fillPath(tri);
            if (kind == 2) ctx.fillRect(Rect(b.midX() + 5, b.midY() - 7, 3, 14));
          }};
}

// The context menus' playback glyphs, black on clear: Play (a play sign),
// Add to end (a plus), Play next (a play sign with a bar after it) and Play
// All Songs (a play sign over three list lines).
Drawing menuGlyph(const std::string& name, int kind) {
  return {name, {30, 30}, [=](DrawContext& ctx, const Rect& r) {
            const Rect b = r.insetBy(5, 5);
            // Nearly black, grey level 0.1, and opaque.
            ctx.setFillColor(Color::white(0.1));
            ctx.setStrokeColor(Color::white(0.1));
            if (kind == 1) {
              ctx.setLineWidth(3.5);
              ctx.strokeLine({b.midX(), b.minY() + 2}, {b.midX(), b.maxY() - 2});
              ctx.strokeLine({b.minX() + 2, b.midY()}, {b.maxX() - 2, b.midY()});
              return;
            }
            const double shift = kind == 2 ? -3 : 0;
            const double height = kind == 3 ? 6 : 9;
            // For kind 3 the triangle shrinks from 18 to 12 points in height and moves to the top
            // to make room for the list lines. In the 30 point image it then covers y 6 to 18,
            // against 6 to 24 for the others.
            const double top = kind == 3 ? b.minY() + 1 : b.midY() - height;
            Path tri;
            tri.moveTo({b.midX() - 6 + shift, top});
            tri.lineTo({b.midX() + 7 + shift, top + height});
            tri.lineTo({b.midX() - 6 + shift, top + 2 * height});
            tri.closeSubpath();
            ctx.fillPath(tri);
            if (kind == 2) ctx.fillRect(Rect(b.midX() + 6, b.midY() - 9, 3.5, 18));
            if (kind == 3) {
              // The lines are 2.5 high at steps of 4 and begin 1 point below the middle: at y 16,
              // 20 and 24.
              for (int line = 0; line < 3; ++line) ctx.fillRect(Rect(b.minX() + 1, b.midY() + 1 + 4 * line, b.width() - 2, 2.5));
            }
          }};
}

// Collects the whole set in the order in which main writes it. If two entries have the same name,
// both are rendered to the same file and the later one is what remains, so the order of the blocks
// matters. Nothing is painted yet: each entry holds a name, a size and the function that will draw
// it.
std::vector<Drawing> drawings() {
  std::vector<Drawing> all;
  // The volume sliders: blue for the level, white for the rest, grey when
  // muted; "inverted" tracks are the muted and the dark variants.
  all.push_back(track("slider_blue.png", 10, Color::rgb255(120, 180, 255), kBlue));
  all.push_back(track("slider_blue_inverted.png", 10, Color::rgb255(60, 110, 190), kBlueDark));
  all.push_back(track("slider_white.png", 10, Color::white(0.98), Color::white(0.82)));
  all.push_back(track("slider_white_inverted.png", 10, Color::white(0.62), Color::white(0.45)));
  all.push_back(track("slider_smallblue.png", 7, Color::rgb255(120, 180, 255), kBlue));
  all.push_back(track("slider_smallblue_inv.png", 7, Color::rgb255(60, 110, 190), kBlueDark));
  all.push_back(track("slider_smallwhite.png", 7, Color::white(0.98), Color::white(0.82)));
  all.push_back(track("slider_smallwhite_inv.png", 7, Color::white(0.62), Color::white(0.45)));
  all.push_back(thumb("HandleGr.png", 26, 0));
  all.push_back(thumb("HandleHalfMuteGr.png", 26, 1));
  all.push_back(thumb("HandleMuteGr.png", 26, 2));
  all.push_back(thumb("Handle.png", 20, 0));
  all.push_back(thumb("HandleMute.png", 20, 2));
  all.push_back(star("nostar.png", false, false));
  all.push_back(star("fullstar.png", true, false));
  all.push_back(star("nostar_db.png", false, true));
  all.push_back(star("fullstar_db.png", true, true));
  // The second argument is pressed: the "_on" file has the normal look, the "_off" file the dark
  // pressed one.
  all.push_back(nowPlaying("now_playing_59_on.png", false));
  all.push_back(nowPlaying("now_playing_59_off.png", true));
  all.push_back(backButton("backButton.png", false));
  all.push_back(backButton("backButtonPressed.png", true));
  all.push_back(leftArrow());
  all.push_back(currentTrack());
  all.push_back(plate("PlayHD.png", 44, playSign));
  all.push_back(plate("PauseHD.png", 44, pauseSign));
  all.push_back(plate("repeat_off.png", 32, [](DrawContext& c, const Rect& d) { repeatSign(c, d, false, false); }));
  all.push_back(plate("repeat_on.png", 32, [](DrawContext& c, const Rect& d) { repeatSign(c, d, true, false); }));
  all.push_back(plate("repeat_on_1.png", 32, [](DrawContext& c, const Rect& d) { repeatSign(c, d, true, true); }));
  all.push_back(plate("shuffle_off.png", 32, [](DrawContext& c, const Rect& d) { shuffleSign(c, d, false, false); }));
  all.push_back(plate("shuffle_on.png", 32, [](DrawContext& c, const Rect& d) { shuffleSign(c, d, true, false); }));
  all.push_back(
      plate("shuffle_on_disc.png", 32, [](DrawContext& c, const Rect& d) { shuffleSign(c, d, true, true); }));
  all.push_back(plate("play75.png", 75, playSign));
  all.push_back(plate("pause75.png", 75, pauseSign));
  // Each power state comes as a pair, single and group, in the same colour.
  all.push_back(power("defaultOff.png", kPowerOff, false));
  all.push_back(power("defaultOn.png", kPowerOn, false));
  all.push_back(power("powermixed.png", kPowerMixed, false));
  all.push_back(power("groupOff.png", kPowerOff, true));
  all.push_back(power("groupOn.png", kPowerOn, true));
  all.push_back(power("groupMixed.png", kPowerMixed, true));
  all.push_back(skip("prev.png", false));
  all.push_back(skip("next.png", true));
  all.push_back(plate("trash.png", 32, trashSign));
  all.push_back(volumeStep("volume_down.png", false));
  all.push_back(volumeStep("volume_up.png", true));
  all.push_back(volumeRamp());
  all.push_back(plate("home.png", 44, homeSign));
  all.push_back(plate("thumbsup.png", 32, [](DrawContext& c, const Rect& d) { thumbSign(c, d, true, Color::white(0.85)); }));
  all.push_back(plate("thumbsup_on.png", 32,
                      [](DrawContext& c, const Rect& d) { thumbSign(c, d, true, Color::rgb255(110, 220, 120)); }));
  all.push_back(
      plate("thumbsdown.png", 32, [](DrawContext& c, const Rect& d) { thumbSign(c, d, false, Color::white(0.85)); }));
  all.push_back(plate("rewd.png", 32, [](DrawContext& c, const Rect& d) { seekSign(c, d, false); }));
  all.push_back(plate("ffwd.png", 32, [](DrawContext& c, const Rect& d) { seekSign(c, d, true); }));
  all.push_back(plate("love_s.png", 32, [](DrawContext& c, const Rect& d) { heartSign(c, d, false); }));
  all.push_back(plate("love_s_on.png", 32, [](DrawContext& c, const Rect& d) { heartSign(c, d, true); }));
  all.push_back(plate("ban_s.png", 32, banSign));
  all.push_back(bigPlaceholder("cover.JPG", 0));
  all.push_back(bigPlaceholder("radio.png", 1));
  all.push_back(bigPlaceholder("coverDark.png", 2));
  // The loop variable is a non-const reference to the temporary vector, which lives until the loop
  // ends, so its entries can be moved out instead of copied.
  for (auto& icon : menuIcons()) all.push_back(std::move(icon));
  all.push_back(tile("yarvoapp_icon.png", Color::rgb255(90, 150, 230), kTint, grid));
  all.push_back(tile("icon_webapp.png", Color::rgb255(120, 190, 120), Color::rgb255(40, 110, 60), globe));
  all.push_back(placeholder());
  all.push_back(applicationIcon());
  all.push_back(coverPlaceholder());
  all.push_back(radioPlaceholder());
  all.push_back(missingPicture());
  all.push_back(shuffleListIcon());
  all.push_back(modeButton("barplay.png", 0));
  all.push_back(modeButton("barplus.png", 1));
  all.push_back(modeButton("barplaynext.png", 2));
  all.push_back(menuGlyph("barplayblack.png", 0));
  all.push_back(menuGlyph("barplusblack.png", 1));
  all.push_back(menuGlyph("barplaynextblack.png", 2));
  all.push_back(menuGlyph("barplayallblack.png", 3));
  all.push_back(whiteFill());
  all.push_back(whiteChevron());
  all.push_back(rightArrow());
  all.push_back(infoDisclosure());
  all.push_back(redCellButton("celbutton_red.png", false));
  all.push_back(redCellButton("cellbutton_red.png", true));
  for (auto& icon : serviceIcons()) all.push_back(std::move(icon));
  for (auto& help : yarvo::tools::helpDrawings()) all.push_back(std::move(help));
  for (auto& playlist : yarvo::tools::playlistDrawings()) all.push_back(std::move(playlist));
  for (auto& image : yarvo::tools::linkDrawings()) all.push_back(std::move(image));
  for (auto& image : yarvo::tools::multiPlayerDrawings()) all.push_back(std::move(image));
  for (auto& image : yarvo::tools::twitterDrawings()) all.push_back(std::move(image));
  for (auto& image : yarvo::tools::webDrawings()) all.push_back(std::move(image));
  for (auto& image : yarvo::tools::facebookDrawings()) all.push_back(std::move(image));
  // After the link drawings: the kinds of radio entry have glyphs of their own.
  for (auto& icon : radioKindIcons()) all.push_back(std::move(icon));
  return all;
}

}  // namespace

int main(int argc, char** argv) {
  // Comes before any rendering, as Qt needs its application object before it can paint text, and
  // several drawings contain text.
  Application::create(argc, argv);
  const std::string folder = argc > 1 ? argv[1] : resources::directory();
  int failures = 0;
  for (const auto& d : drawings()) {
    // Rendering gives each drawing a rectangle that starts at (0, 0) and has the size in points;
    // the scale is applied by render. Drawings with literal x values, such as skip and volumeStep,
    // depend on that origin.
    const Image img = Image::render(d.size, d.scale, [&](DrawContext& ctx) { d.draw(ctx, Rect({0, 0}, d.size)); });
    const auto dot = d.name.rfind('.');
    // The desktop icon has scale 1 and keeps its plain name. A scale other than 2 gets no suffix
    // either.
    const std::string suffix = d.scale == 2 ? "@2x" : "";
    const std::string file = paths::join(folder, d.name.substr(0, dot) + suffix + d.name.substr(dot));
    // A ".JPG" resource is a JPEG; everything else a PNG.
    const bool jpeg = d.name.substr(dot) == ".JPG";
    // The comparison above is exact, so an extension in small letters, ".jpg", would be written as
    // PNG data.
    const bool written = jpeg ? files::writeAtomically(file, img.jpegData(88)) : img.writePng(file);
    if (!written) {
      std::fprintf(stderr, "could not write %s\n", file.c_str());
      // A failed write doesn't stop the run; the others are still drawn, and the exit status
      // becomes 1 at the end.
      ++failures;
    }
  }
  // Builds the list a second time just to count it. The number is that of the entries, so the exit
  // status, not this line, tells whether they were all written.
  std::printf("%zu images drawn into %s\n", drawings().size(), folder.c_str());
  return failures == 0 ? 0 : 1;
}
