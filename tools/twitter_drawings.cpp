// The images of the Twitter screens: the pull arrow, the author
// placeholder, the play accessory, the compose and include-link buttons,
// and the Twitter item's icons.
#include <cmath>
#include <vector>

#include "resource_drawing.h"

namespace yarvo::tools {

using namespace platform::ui;

namespace {

// The drawing lambdas read these two namespace constants without capturing them, so a lambda with
// an empty capture list can still use them.
const Color kSky = Color::rgb255(64, 153, 255);
const Color kSkyDark = Color::rgb255(23, 59, 102);

// A speech bubble with a tail at its lower left, filled.
void bubble(DrawContext& ctx, const Rect& r) {
  // Fills with whatever fill colour the caller has set, so set it first. The body takes the upper
  // 74 percent of r and the tail reaches down to r's bottom: in a 24 by 22 rect the body is 16.28
  // high.
  const Rect body(r.x(), r.y(), r.width(), r.height() * 0.74);
  ctx.fillPath(roundedRect(body, body.height() * 0.35));
  Path tail;
  // The tail starts one point inside the body, so no seam shows between the two fills.
  tail.moveTo({r.x() + r.width() * 0.22, body.maxY() - 1});
  tail.lineTo({r.x() + r.width() * 0.12, r.maxY()});
  tail.lineTo({r.x() + r.width() * 0.46, body.maxY() - 1});
  tail.closeSubpath();
  ctx.fillPath(tail);
}

// An arrow pointing down, as the pull header shows it before release.
Drawing refreshArrow() {
  return {"refresharrow.png", {27, 44}, [](DrawContext& ctx, const Rect& r) {
            ctx.setFillColor(Color::gray());
            // The shaft ends at 2 + 24.2 = 26.2 and the head begins at 24.2, so they overlap by
            // two points.
            ctx.fillRect({r.midX() - 3, r.y() + 2, 6, r.height() * 0.55});
            Path head;
            head.moveTo({r.x() + 2, r.y() + r.height() * 0.55});
            head.lineTo({r.maxX() - 2, r.y() + r.height() * 0.55});
            head.lineTo({r.midX(), r.maxY() - 2});
            head.closeSubpath();
            ctx.fillPath(head);
          }};
}

Drawing userPlaceholder() {
  return {"twitter user image.png", {48, 48}, [](DrawContext& ctx, const Rect& r) {
            fillGradient(ctx, roundedRect(r, 0), r, Color::white(0.86), Color::white(0.72));
            ctx.setFillColor(Color::white(0.97));
            ctx.fillEllipse({r.midX() - 9, r.y() + 8, 18, 18});
            // The shoulders run from 28 to 58 in an image 48 high, so the bottom edge cuts them
            // off and only their upper 20 points show.
            ctx.fillEllipse({r.midX() - 17, r.y() + 28, 34, 30});
          }};
}

Drawing playDisclosure() {
  return {"playDisclosure.png", {27, 27}, [](DrawContext& ctx, const Rect& r) {
            ctx.setFillColor(kSky);
            ctx.fillEllipse(r.insetBy(1, 1));
            // playSign sets its own white fill, so the disc must be filled before this call.
            playSign(ctx, r);
          }};
}

Drawing editIcon() {
  return {"EditIconsSmall.png", {32, 32}, [](DrawContext& ctx, const Rect& r) {
            ctx.setFillColor(Color::white(0.95));
            ctx.fillPath(roundedRect(r.insetBy(2, 4), 4));
            ctx.setStrokeColor(kSkyDark);
            ctx.setLineWidth(3);
            Path pencil;
            pencil.moveTo({r.x() + 9, r.maxY() - 9});
            pencil.lineTo({r.maxX() - 8, r.y() + 9});
            ctx.strokePath(pencil);
            // The fill is still the paper's near-white, so the tip needs its own colour. The
            // pencil's line starts at (9, 23), inside the tip's triangle, which joins them.
            ctx.setFillColor(kSkyDark);
            Path tip;
            tip.moveTo({r.x() + 7, r.maxY() - 7});
            tip.lineTo({r.x() + 8, r.maxY() - 12});
            tip.lineTo({r.x() + 12, r.maxY() - 8});
            tip.closeSubpath();
            ctx.fillPath(tip);
          }};
}

Drawing checkBox(const char* name, bool checked) {
  // checked is captured by value because the drawing runs after checkBox has returned.
  return {name, {32, 32}, [checked](DrawContext& ctx, const Rect& r) {
            const Rect box = r.insetBy(6, 6);
            ctx.setFillColor(Color::whiteColor());
            ctx.fillPath(roundedRect(box, 3));
            ctx.setStrokeColor(Color::black());
            ctx.setLineWidth(2);
            ctx.strokePath(roundedRect(box, 3));
            if (!checked) return;
            ctx.setLineWidth(3);
            Path tick;
            tick.moveTo({box.x() + 4, box.midY()});
            tick.lineTo({box.midX() - 1, box.maxY() - 4});
            // The tick's long arm ends at (28, 4), two points outside the box, which spans 6 to
            // 26; the wide inset leaves room for it.
            tick.lineTo({box.maxX() + 2, box.y() - 2});
            ctx.strokePath(tick);
          }};
}

}  // namespace

std::vector<Drawing> twitterDrawings() {
  // No entry sets a scale, so each keeps the default of 2: a size of 30 points means 60 pixels.
  return {
      refreshArrow(),
      userPlaceholder(),
      playDisclosure(),
      editIcon(),
      checkBox("checkBarBlack.png", true),
      checkBox("unCheckBarBlack.png", false),
      // The tab's glyph, white as the other tab glyphs are.
      {"twitterbw.png", {30, 30},
       [](DrawContext& ctx, const Rect& r) {
         ctx.setFillColor(Color::whiteColor());
         bubble(ctx, r.insetBy(3, 4));
       }},
      // The home menu's tile.
      {"twitter_icon.png", {30, 30},
       [](DrawContext& ctx, const Rect& r) {
         // fillGradient restores the context, so its clip to the tile does not affect the bubble.
         fillGradient(ctx, roundedRect(r.insetBy(1, 1), 6), r, kSky, kSkyDark);
         ctx.setFillColor(Color::whiteColor());
         bubble(ctx, r.insetBy(7, 8));
       }},
  };
}

}  // namespace yarvo::tools
