// The pictures of the help overlays: pointing hands, tap circles, and
// small drawings of the screens they explain (Now Playing's three pages
// under a phone, a list and its context menu, a track list's top bar with
// the mode icons, the multi-player page in its play and edit looks).
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "platform/ui/Font.h"
#include "resource_drawing.h"

namespace yarvo::tools {

using namespace platform::ui;

namespace {

// One palette for all the pictures. kDark is the second colour of the bars, the cuff and the "1
// sec" bubble as well as the ground of highlighted thumbnails, so changing it shifts all of them
// together.
const Color kDark = Color::rgb255(23, 59, 102);
const Color kBlue = Color::rgb255(47, 120, 230);
const Color kPage = Color::rgb255(243, 247, 252);
const Color kSkin = Color::rgb255(250, 216, 184);
const Color kSkinShade = Color::rgb255(226, 180, 142);
const Color kSkinLine = Color::rgb255(150, 96, 62);

// Leaves the context's fill colour set to the text's colour. A fill that follows without its own
// setFillColor takes that colour, which playersThumb relies on. Text too wide for the rectangle is
// cut at its tail.
void text(DrawContext& ctx, const std::string& t, const Rect& r, const Font& font, Color color,
          TextAlignment align = TextAlignment::Left) {
  ctx.setFillColor(color);
  ctx.drawText(t, r, font, LineBreakMode::TailTruncation, align);
}

// A gradient filling only the rectangle.
void gradientRect(DrawContext& ctx, const Rect& r, Point from, Point to, Color a, Color b) {
  ctx.save();
  // The clip holds the gradient inside r; restore() lifts it again, so what the caller draws next
  // is not cut off.
  ctx.clipToRect(r);
  ctx.drawLinearGradient(from, to, {{0, a}, {1, b}});
  ctx.restore();
}

// --- hands ---

// A hand pointing up, its fingertip at (0, 0), 60 wide and 109 long.
void handUp(DrawContext& ctx) {
  // The save and restore pair keeps the shift, the shadow and the colours from reaching the
  // caller's later drawing.
  ctx.save();
  // The shapes below are laid out in a box from x 0 to 60 with the finger's middle at 30. This
  // shift brings the fingertip to the origin, so a caller can place the tip with translate() and
  // turn the hand about it with rotate().
  ctx.translate(-30, 0);
  ctx.setShadow({1, 2}, 3, Color::black().withAlpha(0.3));
  const Path palm = roundedRect(Rect(8, 46, 44, 52), 15);
  fillGradient(ctx, palm, Rect(8, 46, 44, 52), kSkin, kSkinShade);
  // The shadow belongs to the palm alone; left on, the thumb, the finger and the lines would each
  // cast one onto the palm.
  ctx.clearShadow();
  Path thumb;
  thumb.addEllipse(Rect(2, 56, 18, 30));
  ctx.setFillColor(kSkin);
  ctx.fillPath(thumb);
  // This line colour and width also serve the finger, the palm and the knuckles below.
  ctx.setStrokeColor(kSkinLine);
  ctx.setLineWidth(1.2);
  ctx.strokePath(thumb);
  const Path finger = roundedRect(Rect(22, 0, 16, 62), 8);
  fillGradient(ctx, finger, Rect(22, 0, 16, 62), kSkin, kSkinShade);
  ctx.strokePath(finger);
  // Stroked after the finger is filled. The finger reaches down to y 62 and the palm begins at 46,
  // so the palm's top edge runs across the finger.
  ctx.strokePath(palm);
  // The folded fingers' knuckles.
  for (int i = 0; i < 3; ++i) ctx.strokeLine({28 + i * 7.0, 64}, {28 + i * 7.0, 74});
  Path nail;
  nail.addRoundedRect(Rect(25, 3, 10, 9), 4);
  ctx.setFillColor(Color::white(1, 0.55));
  ctx.fillPath(nail);
  // The cuff begins at y 96, two units above the palm's end at 98, so no gap shows between them.
  // It ends at 109, which gives the hand its length.
  const Path cuff = roundedRect(Rect(12, 96, 36, 13), 3);
  fillGradient(ctx, cuff, Rect(12, 96, 36, 13), Color::rgb255(70, 110, 160), kDark);
  ctx.restore();
}

// The tip sits at (30, 3), half way across and three units down. With the hand's length of 109 the
// cuff ends at 112, exactly the picture's height.
Drawing handPointingUp() {
  return {"help_hand_up.png", {60, 112}, [](DrawContext& ctx, const Rect&) {
            ctx.translate(30, 3);
            handUp(ctx);
          }};
}

// The same hand after a quarter turn, with the picture's sides swapped. What ran down from the tip
// now runs to the right, from x 3 to 112.
Drawing handPointingLeft() {
  return {"help_hand_left.png", {112, 60}, [](DrawContext& ctx, const Rect&) {
            ctx.translate(3, 30);
            ctx.rotate(-std::numbers::pi / 2);
            handUp(ctx);
          }};
}

// Fingertip at the middle of the picture, the hand coming from the lower
// right.
Drawing handWithTipInTheMiddle() {
  return {"help_hand_tip.png", {200, 200}, [](DrawContext& ctx, const Rect&) {
            ctx.translate(100, 100);
            // About 31 degrees. The middle of the cuff's lower edge, 109 below the tip, moves to
            // about 57 right and 93 down, so it lands near (157, 193) in the 200 by 200 picture.
            ctx.rotate(-0.55);
            handUp(ctx);
          }};
}

// --- markers ---

Drawing circle(const std::string& name, double side) {
  // The side is captured by value because the paint function outlives this call. The inset of 3
  // leaves room for the outer half of the line and for the glow.
  return {name, {side, side}, [side](DrawContext& ctx, const Rect& r) {
            const Rect ring = r.insetBy(3, 3);
            ctx.setFillColor(kBlue.withAlpha(0.18));
            ctx.fillEllipse(ring);
            // With no offset this white shadow becomes an even glow around the ring. It is set
            // after the disc is filled, so only the ring casts it.
            ctx.setShadow({0, 0}, 3, Color::whiteColor());
            ctx.setStrokeColor(kBlue);
            // Of the three sizes in use, 30 and 44 get the 2.5 line and 60 gets the 3.
            ctx.setLineWidth(side > 50 ? 3 : 2.5);
            ctx.strokeEllipse(ring);
          }};
}

Drawing oneSecond() {
  return {"help_ctx_1sec.png", {56, 26}, [](DrawContext& ctx, const Rect& r) {
            const Path bubble = roundedRect(r.insetBy(1, 1), 11);
            fillGradient(ctx, bubble, r, Color::rgb255(70, 110, 160), kDark);
            ctx.setStrokeColor(Color::whiteColor());
            ctx.setLineWidth(1.5);
            ctx.strokePath(bubble);
            text(ctx, "1 sec", Rect(0, 5, r.width(), 16), Font::boldSystemFont(13), Color::whiteColor(),
                 TextAlignment::Center);
          }};
}

Drawing check() {
  return {"help_check.png", {22, 22}, [](DrawContext& ctx, const Rect& r) {
            ctx.setFillColor(kBlue);
            ctx.fillEllipse(r.insetBy(1, 1));
            ctx.setStrokeColor(Color::whiteColor());
            ctx.setLineWidth(2.5);
            Path tick;
            tick.moveTo({6, 11.5});
            tick.lineTo({9.5, 15});
            tick.lineTo({16, 7.5});
            ctx.strokePath(tick);
          }};
}

// --- Now Playing's pages as thumbnails (90 x 130), dark when highlighted ---

struct Look {
  // background fills the page, ink draws the titles and the main shapes, and faint draws the title
  // bar and the secondary ones.
  Color background;
  Color ink;
  Color faint;
};
// In the highlighted look faint is white at 45 percent, so it mixes with what lies beneath: over
// kDark it gives roughly (127, 147, 171). In the grey look all three colours are opaque.
Look lookFor(bool highlighted) {
  return highlighted ? Look{kDark, Color::whiteColor(), Color::white(1, 0.45)}
                     : Look{Color::white(0.86), Color::white(0.45), Color::white(0.62)};
}

// A page thumbnail: its frame and title bar in the look, then its content;
// the grey one is named "<base>_grey.png".
Drawing thumbnail(const std::string& base, bool highlighted, const std::string& title,
                  std::function<void(DrawContext&, const Rect&, const Look&)> content) {
  // The lambda copies the title, the flag and the content function, since all of them are needed
  // after this call has returned.
  return {base + (highlighted ? ".png" : "_grey.png"), {90, 130}, [=](DrawContext& ctx, const Rect& r) {
            const Look look = lookFor(highlighted);
            ctx.setFillColor(look.background);
            ctx.fillRect(r);
            ctx.setFillColor(look.faint);
            ctx.fillRect(Rect(0, 0, r.width(), 14));
            text(ctx, title, Rect(0, 2, r.width(), 11), Font::boldSystemFont(8), look.ink, TextAlignment::Center);
            // Content is drawn last and gets the whole page, not the part under the title bar, so
            // it has to begin below y 14 itself. The three pages start at 18 or 20.
            content(ctx, r, look);
          }};
}

Drawing playersThumb(bool highlighted) {
  return thumbnail("help_np_players", highlighted, "Players", [](DrawContext& ctx, const Rect&, const Look& look) {
    const char* names[] = {"Kitchen", "Living Room", "Office", "Garden"};
    for (int i = 0; i < 4; ++i) {
      // Rows begin at 20, 46, 72 and 98; the last one's bar ends at 116, inside the page's 130.
      const double y = 20 + i * 26;
      ctx.setFillColor(look.faint);
      ctx.fillEllipse(Rect(6, y + 2, 10, 10));
      text(ctx, names[i], Rect(20, y, 66, 12), Font::boldSystemFont(8), look.ink);
      // No colour is set here: text() has just left the ink colour in place. The bars shorten from
      // 50 to 26 by steps of 8.
      ctx.fillRect(Rect(20, y + 15, 50 - i * 8, 3));
    }
  });
}

Drawing coverThumb(bool highlighted) {
  // highlighted is captured a second time because the content function is handed only the look,
  // and the cover chooses its own colours by the flag.
  return thumbnail(
      "help_np_cover", highlighted, "Now Playing", [highlighted](DrawContext& ctx, const Rect& r, const Look& look) {
        const Rect art(10, 20, 70, 70);
        if (highlighted) {
          gradientRect(ctx, art, art.origin, {art.maxX(), art.maxY()}, Color::rgb255(240, 120, 40),
                       Color::rgb255(120, 20, 90));
        } else {
          ctx.setFillColor(Color::white(0.7));
          ctx.fillRect(art);
        }
        ctx.setFillColor(Color::black().withAlpha(highlighted ? 0.85 : 0.3));
        // The cover is 70 wide, so an inset of 12 gives a disc 46 across, and the inset of 31
        // below gives a centre 8 across.
        ctx.fillEllipse(art.insetBy(12, 12));
        ctx.setFillColor(look.faint);
        ctx.fillEllipse(art.insetBy(31, 31));
        text(ctx, "Morning Song", Rect(0, 95, r.width(), 11), Font::boldSystemFont(8), look.ink, TextAlignment::Center);
        ctx.setFillColor(look.faint);
        ctx.fillRect(Rect(12, 112, 66, 3));
        ctx.setFillColor(look.ink);
        // Laid over the faint track of 66, this 28 shows a song a little over two fifths played.
        ctx.fillRect(Rect(12, 112, 28, 3));
      });
}

Drawing playlistThumb(bool highlighted) {
  return thumbnail("help_np_playlist", highlighted, "Playlist", [](DrawContext& ctx, const Rect& r, const Look& look) {
    for (int i = 0; i < 7; ++i) {
      const double y = 18 + i * 16;
      // The third row is the marked one. Its band goes down first, from y 49 to 64, so that the
      // row's two lines stand on it.
      if (i == 2) {
        ctx.setFillColor(look.faint);
        ctx.fillRect(Rect(0, y - 1, r.width(), 15));
      }
      ctx.setFillColor(look.ink);
      // The lengths repeat as 46, 38 and 30, so that the rows look like titles of different
      // lengths.
      ctx.fillRect(Rect(6, y + 3, 46 - (i % 3) * 8, 3));
      ctx.setFillColor(look.faint);
      ctx.fillRect(Rect(6, y + 9, 30, 2));
    }
  });
}

// A phone whose screen is open, so the thumbnail behind it shows through.
Drawing phone() {
  return {"help_np_phone.png", {112, 210}, [](DrawContext& ctx, const Rect& r) {
            const Rect body = r.insetBy(1, 1);
            const Path p = roundedRect(body, 18);
            fillGradient(ctx, p, body, Color::white(0.32), Color::white(0.08));
            ctx.setStrokeColor(Color::white(0.75));
            ctx.setLineWidth(1.5);
            ctx.strokePath(p);
            ctx.setFillColor(Color::white(0.45));
            ctx.fillRect(Rect(r.midX() - 14, 18, 28, 4));
            ctx.setStrokeColor(Color::white(0.5));
            ctx.strokeEllipse(Rect(r.midX() - 12, 180, 24, 24));
            // Has to come last, since the body's gradient covers this area too. The opening of 92
            // by 132 is one unit larger on each side than a centred thumbnail of 90 by 130.
            ctx.clearRect(Rect(10, 39, 92, 132));
          }};
}

// --- a list and its context menu (320 x 221) ---

void bar(DrawContext& ctx, const Rect& r, const std::string& title, TextAlignment align = TextAlignment::Center) {
  gradientRect(ctx, r, {0, r.y()}, {0, r.maxY()}, Color::rgb255(70, 110, 160), kDark);
  // A centred title may use the full width; a title set to the left keeps 10 units from both ends.
  const double inset = align == TextAlignment::Center ? 0 : 10;
  // The text box is 18 high and centred in the bar: in a bar 37 high it starts 9.5 below the top.
  text(ctx, title, Rect(r.x() + inset, r.y() + (r.height() - 18) / 2, r.width() - 2 * inset, 18),
       Font::boldSystemFont(15), Color::whiteColor(), align);
}

Drawing contextList() {
  return {"help_ctx_list.png", {320, 221}, [](DrawContext& ctx, const Rect& r) {
            ctx.setFillColor(Color::whiteColor());
            ctx.fillRect(r);
            bar(ctx, Rect(0, 0, r.width(), 37), "Albums");
            const char* rows[][2] = {{"Blue Hour", "The Evening Club"},
                                     {"Coastline", "Marine Quartet"},
                                     {"Morning Songs", "The Early Risers"},
                                     {"Northern Lights", "Aurora"}};
            for (int i = 0; i < 4; ++i) {
              // Four rows of 46 under the bar of 37 come to 221, the picture's exact height, so a
              // change to one of these numbers needs the others to follow.
              const double y = 37 + i * 46;
              // The row of "Morning Songs" is shown as pressed; contextMenu() carries the same
              // name as its title, so the two pictures belong together.
              if (i == 2) {
                ctx.setFillColor(Color::rgb255(200, 220, 250));
                ctx.fillRect(Rect(0, y, r.width(), 46));
              }
              // The sample cover is shaded from corner to corner, and its colours come from the
              // row number: row 3 starts at (210, 90, 110) and ends at (40, 90, 90).
              gradientRect(ctx, Rect(8, y + 5, 36, 36), {8, y + 5}, {44, y + 41},
                           Color::rgb255(120 + i * 30, 90, 200 - i * 30), Color::rgb255(40, 30 + i * 20, 90));
              text(ctx, rows[i][0], Rect(54, y + 7, 250, 18), Font::boldSystemFont(15), Color::black());
              text(ctx, rows[i][1], Rect(54, y + 25, 250, 15), Font::systemFont(12), Color::white(0.45));
              ctx.setFillColor(Color::white(0.85));
              // The separator takes the row's last unit and is drawn after the pressed row's fill,
              // which would otherwise hide it.
              ctx.fillRect(Rect(0, y + 45, r.width(), 1));
            }
          }};
}

Drawing contextMenu() {
  return {"help_ctx_menu.png", {320, 221}, [](DrawContext& ctx, const Rect& r) {
            ctx.setFillColor(kPage);
            ctx.fillRect(r);
            bar(ctx, Rect(0, 0, r.width(), 37), "Morning Songs");
            const char* rows[] = {"Play Item", "Play Next", "Add to End", "Album Info"};
            for (int i = 0; i < 4; ++i) {
              // A step of 44 with cells 40 high leaves gaps of 4. The last cell ends at 217, with
              // the same 4 below it.
              const double y = 45 + i * 44;
              const Path cell = roundedRect(Rect(10, y, r.width() - 20, 40), 8);
              ctx.setFillColor(Color::whiteColor());
              ctx.fillPath(cell);
              ctx.setStrokeColor(Color::white(0.75));
              ctx.setLineWidth(1);
              ctx.strokePath(cell);
              text(ctx, rows[i], Rect(24, y + 11, 240, 18), Font::boldSystemFont(15), kDark);
              Path chevron;
              chevron.moveTo({r.width() - 30, y + 14});
              // The chevron's point is at y + 20, the middle of the 40 high cell.
              chevron.lineTo({r.width() - 24, y + 20});
              chevron.lineTo({r.width() - 30, y + 26});
              ctx.setStrokeColor(Color::white(0.6));
              ctx.setLineWidth(2);
              ctx.strokePath(chevron);
            }
          }};
}

// --- a track list under its top bar (320 x 300); the mode icons are the
// play-mode button's own ---

Drawing modeScreen() {
  return {"help_mode_screen.png", {320, 300}, [](DrawContext& ctx, const Rect& r) {
            bar(ctx, Rect(0, 0, r.width(), 45), "Album");
            const Path back = roundedRect(Rect(6, 10, 62, 26), 5);
            ctx.setFillColor(Color::white(1, 0.18));
            ctx.fillPath(back);
            text(ctx, "Albums", Rect(6, 15, 62, 16), Font::boldSystemFont(12), Color::whiteColor(),
                 TextAlignment::Center);
            // The rows stay faint: the overlay's texts stand on them.
            ctx.setFillColor(Color::white(1, 0.6));
            // The picture has no opaque ground below the bar, only this white at 60 percent, so
            // what lies behind the image still shows through.
            ctx.fillRect(Rect(0, 45, r.width(), r.height() - 45));
            for (int i = 0; i < 6; ++i) {
              // Six rows of 42 under the bar of 45 end at 297, within the height of 300.
              const double y = 45 + i * 42;
              text(ctx, std::to_string(i + 1) + ".", Rect(10, y + 12, 24, 16), Font::boldSystemFont(13),
                   Color::white(0.85));
              // Needed in each pass, because text() has just changed the fill colour to that of
              // the row number.
              ctx.setFillColor(Color::white(0.9));
              ctx.fillRect(Rect(40, y + 15, 150 - i * 12, 5));
              ctx.fillRect(Rect(40, y + 25, 90, 3));
              ctx.fillRect(Rect(0, y + 41, r.width(), 1));
            }
          }};
}

// --- the multi-player page, small (160 x 215), its rows and buttons ---

void speakerDot(DrawContext& ctx, Point c, Color color) {
  // Drawn around c, reaching 4 to the left, 3 to the right and 5 up and down. The caller has to
  // leave that much room.
  ctx.setFillColor(color);
  ctx.fillRect(Rect(c.x - 4, c.y - 2, 3, 4));
  Path cone;
  cone.moveTo({c.x - 1, c.y - 2});
  cone.lineTo({c.x + 3, c.y - 5});
  cone.lineTo({c.x + 3, c.y + 5});
  cone.lineTo({c.x - 1, c.y + 2});
  cone.closeSubpath();
  ctx.fillPath(cone);
}

Drawing mpScreen(bool editing) {
  return {editing ? "help_mp_screen_edit.png" : "help_mp_screen.png",
          {160, 215},
          [editing](DrawContext& ctx, const Rect& r) {
            // Half a unit of inset puts the whole of the frame's 1 wide line inside the picture.
            const Path frame = roundedRect(r.insetBy(0.5, 0.5), 6);
            ctx.save();
            // Keeps the ground, the bar, the stripes and the lower band within the rounded
            // corners.
            ctx.clipToPath(frame);
            ctx.setFillColor(editing ? Color::rgb255(32, 72, 120) : kDark);
            ctx.fillRect(r);
            bar(ctx, Rect(0, 0, r.width(), 34), "Players", TextAlignment::Left);
            if (editing) {
              ctx.setFillColor(Color::rgb255(255, 255, 255, 0.08));
              // Stripes of 8 with gaps of 8, from y 40 to 192. The lower band is drawn afterwards
              // and darkens those that reach below 173.
              for (int i = 0; i < 10; ++i) ctx.fillRect(Rect(0, 40 + i * 16, r.width(), 8));
            }
            ctx.setFillColor(Color::black().withAlpha(0.35));
            ctx.fillRect(Rect(0, 173, r.width(), 28));
            // The clip must be lifted before the frame is stroked, or the outer half of its line
            // would be cut away.
            ctx.restore();
            ctx.setStrokeColor(Color::white(1, 0.6));
            ctx.setLineWidth(1);
            ctx.strokePath(frame);
          }};
}

// Draws one player's row in either look: a speaker sign and a level bar when playing, a ring and a
// three-line grip when editing. Positions count from the row's left edge, while the vertical ones
// count from its middle.
void playerRow(DrawContext& ctx, const Rect& r, const std::string& name, bool editing, bool lifted) {
  const Rect row = r.insetBy(1, 1);
  const Path p = roundedRect(row, 4);
  if (lifted) ctx.setShadow({0, 3}, 4, Color::black().withAlpha(0.5));
  ctx.setFillColor(editing ? Color::rgb255(58, 98, 150) : Color::rgb255(40, 78, 128));
  ctx.fillPath(p);
  // Cleared before the outline, the signs and the name, so that only the row's plate casts the
  // shadow. Without a shadow set this does nothing.
  ctx.clearShadow();
  ctx.setStrokeColor(Color::white(1, 0.35));
  ctx.setLineWidth(1);
  ctx.strokePath(p);
  if (editing) {
    ctx.setStrokeColor(Color::white(1, 0.8));
    ctx.strokeEllipse(Rect(row.x() + 6, row.midY() - 6, 12, 12));
    for (int i = 0; i < 3; ++i) {
      // The grip's lines lie 4 above the middle, on it and 4 below.
      ctx.strokeLine({row.x() + 116, row.midY() - 4 + i * 4.0}, {row.x() + 132, row.midY() - 4 + i * 4.0});
    }
  } else {
    speakerDot(ctx, {row.x() + 12, row.midY()}, Color::white(1, 0.8));
  }
  // The name starts clear of the sign before it: the ring ends at 18 and the speaker at 15. Being
  // 84 wide, it ends at 114 before the grip at 116, or at 108 before the level bar at 110.
  const double nameX = row.x() + (editing ? 30 : 24);
  text(ctx, name, Rect(nameX, row.midY() - 7, 84, 14), Font::boldSystemFont(11), Color::whiteColor());
  if (!editing) {
    ctx.setFillColor(Color::white(1, 0.3));
    ctx.fillRect(Rect(row.x() + 110, row.midY() - 1.5, 40, 3));
    ctx.setFillColor(Color::rgb255(110, 180, 255));
    // The filled part is 24 of 40, a level of 60 percent, and has to be drawn after its track.
    ctx.fillRect(Rect(row.x() + 110, row.midY() - 1.5, 24, 3));
  }
}

Drawing mpRow(const std::string& file, const std::string& name, bool editing) {
  return {
      file, {160, 28}, [name, editing](DrawContext& ctx, const Rect& r) { playerRow(ctx, r, name, editing, false); }};
}

Drawing mpMoving() {
  return {"help_mp_moving.png", {166, 36}, [](DrawContext& ctx, const Rect& r) {
            // The row keeps the 160 by 28 of mpRow(), so it matches the resting rows. The larger
            // picture leaves margins for the shadow, with 6 units below, where it falls.
            playerRow(ctx, Rect(3, 2, r.width() - 6, 28), "Kitchen", true, true);
          }};
}

Drawing mpSlot() {
  return {"help_mp_slot.png", {160, 28}, [](DrawContext& ctx, const Rect& r) {
            ctx.setStrokeColor(Color::white(1, 0.5));
            ctx.setLineWidth(1.5);
            const Rect b = r.insetBy(2, 2);
            // Dashes of 4 with gaps of 4 along the top and bottom. From 2 to 158 that makes 20
            // dashes, the last from 154 to 158; std::min keeps a dash inside the edge if the width
            // changes.
            for (double x = b.x(); x < b.maxX(); x += 8) {
              ctx.strokeLine({x, b.y()}, {std::min(x + 4, b.maxX()), b.y()});
              ctx.strokeLine({x, b.maxY()}, {std::min(x + 4, b.maxX()), b.maxY()});
            }
            ctx.strokeLine({b.x(), b.y()}, {b.x(), b.maxY()});
            ctx.strokeLine({b.maxX(), b.y()}, {b.maxX(), b.maxY()});
          }};
}

void linkSign(DrawContext& ctx, Point c, bool broken) {
  ctx.setStrokeColor(Color::whiteColor());
  ctx.setLineWidth(2);
  // Joined, the two rings overlap by 2 units around c. Broken, each moves 3 outwards, which leaves
  // an opening of 4 between them, and short strokes above and below mark the break.
  const double gap = broken ? 3 : 0;
  ctx.strokeEllipse(Rect(c.x - 9 - gap, c.y - 4, 10, 8));
  ctx.strokeEllipse(Rect(c.x - 1 + gap, c.y - 4, 10, 8));
  if (broken) {
    ctx.strokeLine({c.x - 1, c.y - 8}, {c.x + 1, c.y - 5});
    ctx.strokeLine({c.x - 1, c.y + 8}, {c.x + 1, c.y + 5});
  }
}

Drawing mpSynced() {
  return {"help_mp_synced.png", {160, 36}, [](DrawContext& ctx, const Rect& r) {
            const Rect row = r.insetBy(1, 1);
            const Path p = roundedRect(row, 5);
            ctx.setFillColor(Color::rgb255(64, 116, 176));
            ctx.fillPath(p);
            ctx.setStrokeColor(Color::rgb255(110, 180, 255));
            ctx.setLineWidth(1.5);
            ctx.strokePath(p);
            // The joined rings reach to 25 from the row's left edge, so both lines of text start
            // at 32. Each line is 14 high, and the second begins where the first ends.
            linkSign(ctx, {row.x() + 16, row.midY()}, false);
            text(ctx, "Living Room", Rect(row.x() + 32, row.y() + 3, 110, 14), Font::boldSystemFont(11),
                 Color::whiteColor());
            text(ctx, "+ Kitchen", Rect(row.x() + 32, row.y() + 17, 110, 14), Font::systemFont(10),
                 Color::white(1, 0.85));
          }};
}

// A music source: a server box with two drive slots and a light.
void sourceHeader(DrawContext& ctx, const Rect& r) {
  ctx.setFillColor(Color::rgb255(12, 32, 58));
  ctx.fillRect(r);
  ctx.setFillColor(Color::rgb255(110, 180, 255));
  ctx.fillRect(Rect(r.x() + 7, r.midY() - 7, 12, 14));
  // The header's own ground colour again, so the slots and the light look cut out of the blue box.
  // The two colours have to stay the same.
  ctx.setFillColor(Color::rgb255(12, 32, 58));
  ctx.fillRect(Rect(r.x() + 9, r.midY() - 4, 8, 1.5));
  ctx.fillRect(Rect(r.x() + 9, r.midY() - 1, 8, 1.5));
  ctx.fillEllipse(Rect(r.x() + 11.5, r.midY() + 3, 3, 3));
  text(ctx, "Music Server", Rect(r.x() + 26, r.midY() - 7, 120, 14), Font::boldSystemFont(11), Color::whiteColor());
}

Drawing mpSource() {
  return {"help_mp_source.png", {160, 24}, [](DrawContext& ctx, const Rect& r) { sourceHeader(ctx, r); }};
}

Drawing mpSourceWithPlayer() {
  // The header's 24 and a row's 28 make up the height of 52. The row uses the edit look without
  // the lifted shadow, as a player set down under its source.
  return {"help_mp_source_player.png", {160, 52}, [](DrawContext& ctx, const Rect& r) {
            sourceHeader(ctx, Rect(0, 0, r.width(), 24));
            playerRow(ctx, Rect(0, 24, r.width(), 28), "Kitchen", true, false);
          }};
}

// Kind 0 draws joined rings and kind 1 broken ones; from 2 on it is the arrow into the box.
Drawing mpBarButton(const std::string& name, int kind) {
  return {name, {32, 24}, [kind](DrawContext& ctx, const Rect& r) {
            const Rect b = r.insetBy(1, 1);
            const Path p = roundedRect(b, 4);
            fillGradient(ctx, p, b, Color::rgb255(90, 140, 200), Color::rgb255(30, 72, 124));
            ctx.setStrokeColor(Color::black().withAlpha(0.5));
            ctx.setLineWidth(1);
            ctx.strokePath(p);
            if (kind < 2) {
              linkSign(ctx, r.center(), kind == 1);
              return;
            }
            // Switch to another server: an arrow into a box.
            ctx.setStrokeColor(Color::whiteColor());
            ctx.setLineWidth(2);
            ctx.strokeRect(Rect(r.midX() + 1, r.midY() - 6, 8, 12));
            // The shaft ends 3 right of the middle and the head's point 4 right, past the box's
            // left edge at 1, so the arrow is seen to enter the box.
            ctx.strokeLine({r.midX() - 9, r.midY()}, {r.midX() + 3, r.midY()});
            Path head;
            head.moveTo({r.midX() + 4, r.midY()});
            head.lineTo({r.midX() - 1, r.midY() - 4});
            head.lineTo({r.midX() - 1, r.midY() + 4});
            head.closeSubpath();
            ctx.setFillColor(Color::whiteColor());
            ctx.fillPath(head);
          }};
}

// on stands for the edit mode being active: the button is then bright and reads "Done". Otherwise
// it is a thin white tint that lets the ground behind it show, and it reads "Edit".
Drawing editButton(bool on) {
  return {on ? "help_mp_edit_on.png" : "help_mp_edit_off.png", {40, 24}, [on](DrawContext& ctx, const Rect& r) {
            const Rect b = r.insetBy(1, 1);
            const Path p = roundedRect(b, 5);
            if (on) {
              fillGradient(ctx, p, b, Color::rgb255(110, 170, 255), Color::rgb255(40, 100, 220));
            } else {
              ctx.setFillColor(Color::white(1, 0.15));
              ctx.fillPath(p);
            }
            ctx.setStrokeColor(Color::black().withAlpha(0.45));
            ctx.setLineWidth(1);
            ctx.strokePath(p);
            text(ctx, on ? "Done" : "Edit", Rect(0, 5, r.width(), 14), Font::boldSystemFont(11), Color::whiteColor(),
                 TextAlignment::Center);
          }};
}

}  // namespace

// Building the list paints nothing: each entry holds a file name, a size and a paint function to
// be run later. A new picture has to be added here to be included, under a file name that no other
// entry uses.
std::vector<Drawing> helpDrawings() {
  return {
      handPointingUp(),
      handPointingLeft(),
      handWithTipInTheMiddle(),
      circle("help_circle_small.png", 30),
      circle("help_circle_medium.png", 44),
      circle("help_circle_large.png", 60),
      oneSecond(),
      check(),
      playersThumb(true),
      playersThumb(false),
      coverThumb(true),
      coverThumb(false),
      playlistThumb(true),
      playlistThumb(false),
      phone(),
      contextList(),
      contextMenu(),
      modeScreen(),
      mpScreen(false),
      mpScreen(true),
      mpRow("help_mp_row1.png", "Kitchen", false),
      mpRow("help_mp_row2.png", "Living Room", false),
      mpRow("help_mp_row1_edit.png", "Kitchen", true),
      mpRow("help_mp_row2_edit.png", "Living Room", true),
      mpMoving(),
      mpSlot(),
      mpSynced(),
      mpSource(),
      mpSourceWithPlayer(),
      mpBarButton("help_mp_sync.png", 0),
      mpBarButton("help_mp_unsync.png", 1),
      mpBarButton("help_mp_switch.png", 2),
      editButton(false),
      editButton(true),
  };
}

}  // namespace yarvo::tools
