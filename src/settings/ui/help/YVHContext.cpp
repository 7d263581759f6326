/*
 * Builds, as plain data, the three pages that show a row being touched and held until its menu
 * slides in. The pages address pictures and texts by element name, so a renamed element must be
 * renamed in the pages too. table() builds the data on its first call and keeps it, since YVHBase
 * stores only a reference.
 */
#include "settings/ui/help/YVHContext.h"

namespace yarvo {

using namespace help;

namespace {

OverlayTable makeTable() {
  OverlayTable t;
  t.kind = kContext;
  t.textFrame = {14, 2, 292, 116};
  t.textSize = 13;
  // The hand's fingertip is 53 points above its centre; the circles ring
  // the row it presses.
  t.pictures = {
      {"list", "help_ctx_list.png", {160.5, 230.5}, 1},    {"menu", "help_ctx_menu.png", {340.5, 230.5}, 0},
      {"circle1", "help_circle_small.png", {160, 245}, 0}, {"circle2", "help_circle_medium.png", {160, 245}, 0},
      {"circle3", "help_circle_large.png", {160, 245}, 0}, {"oneSec", "help_ctx_1sec.png", {185, 338}, 0},
      {"hand", "help_hand_up.png", {160, 406}, 0},
  };
  t.texts = {
      {"introText",
       "\nMost items in Yarvo's menus have their own context menu. \nThis is especially the case for items that can "
       "be played, like songs or albums.",
       true},
      {"pressText", "You open the context menu by touching and holding an item for 1sec."},
      {"menuText",
       "Context menus can contain various commands but usually there is at least\n - Play Item\n - Play Next\n - Add "
       "to End"},
  };
  t.accessibilityFormat = "%@ - \n - %@ - \n - %@";

  // Back returns here from later pages, so the first block restates the alphas and puts the moved
  // pictures back; its coordinates repeat those in t.pictures and must change with them.
  Page intro = pageNamed("showIntroPage");
  intro.blocks = {
      {"introAnimation",
       0.5,
       0,
       {hidden(kBack), shown(kNext), hidden("hand"), shown("list"), hidden("menu"), hidden("circle1"),
        hidden("circle2"), hidden("circle3"), hidden("oneSec"), hidden("pressText"), shown("introText"),
        hidden("menuText"), movedTo("hand", 160, 406), movedTo("oneSec", 185, 338), movedTo("list", 160.5, 230.5),
        movedTo("menu", 340.5, 230.5)}},
      {"introAnimation1", 1.0, 2.5, {shown("hand")}},
  };
  intro.next = 1;
  intro.advanceAfter = 6.0;

  Page press = pageNamed("showPressPage");
  // Next can be pressed before the hand's fade, which waits 2.5 s, has begun.
  press.atOnce = {shown("hand")};
  // Moving the hand to y 298 puts the fingertip at 298 - 53 = 245, the circles' centre.
  press.blocks = {
      {"pressAnimation1", 1.0, 0, {movedTo("hand", 160, 298), shown("pressText"), hidden("introText"), shown(kBack)}},
      {"pressAnimation2", 0.3, 1.0, {shown("circle1")}},
      {"pressAnimation3", 0.3, 1.3, {shown("circle2")}},
      {"pressAnimation4", 0.3, 1.6, {shown("circle3"), shown("oneSec")}},
  };
  press.next = 2;
  press.advanceAfter = 5.0;

  Page menu = pageNamed("showMenuPage");
  menu.blocks = {
      {"menuAnimation1",
       1.0,
       0,
       {hiddenAt("hand", 160, 406), hiddenAt("oneSec", 185, 448), hiddenAt("list", -20.5, 230.5),
        shownAt("menu", 160.5, 230.5)}},
      {"menuAnimation2",
       0.5,
       0,
       {hidden("circle1"), hidden("circle2"), hidden("circle3"), hidden("pressText"), shown("menuText"),
        titled(kExit, "Exit"), hidden(kNext)}},
  };
  // This is the page's own index; with no advanceAfter either, the pages end here.
  menu.next = 2;

  t.pages = {intro, press, menu};
  return t;
}

}  // namespace

const OverlayTable& YVHContext::table() {
  static const OverlayTable t = makeTable();
  return t;
}

}  // namespace yarvo
