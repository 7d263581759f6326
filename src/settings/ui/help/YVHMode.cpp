/*
 * Describes six pages in which a hand taps the mode icon twice, turning PLAY into ADD and ADD into
 * PLAY NEXT. The icon is three pictures stacked at one point, and a change of mode is a cross-fade
 * between two of them. Page numbers are positions in t.pages, and later pages start from what the
 * page before left on screen, so reordering them means changing both the numbers and the starting
 * states.
 */
#include "settings/ui/help/YVHMode.h"

namespace yarvo {

using namespace help;

namespace {

OverlayTable makeTable() {
  OverlayTable t;
  t.kind = kMode;
  t.textFrame = {14, 100, 292, 250};
  // The hand's fingertip is its centre; the mode icons (the play-mode
  // button's own) and the circles stand where the top bar shows the mode.
  t.pictures = {
      {"screen", "help_mode_screen.png", {160, 194}, 1},
      {"modePlay", "barplay.png", {254, 66.5}, 1},
      {"modeAdd", "barplus.png", {254, 66.5}, 0},
      {"modeInsert", "barplaynext.png", {254, 66.5}, 0},
      {"circle2", "help_circle_medium.png", {254, 66.5}, 0},
      {"circle3", "help_circle_large.png", {254, 66.5}, 0},
      {"hand", "help_hand_tip.png", {297, 66.5}, 0},
  };
  t.texts = {
      {"introText",
       "To effectively play Albums and Playlists, Yarvo uses so called MODES.\nWhen you are viewing an Album or "
       "Playlist, you can see the active Mode in Yarvo's top bar.",
       true},
      {"intro1Text", "The Mode determines, what happens when you select a Song from the Album or Playlist"},
      {"playText",
       "This is the PLAY mode. It's the default when you start Yarvo the first time.\nIf PLAY is active and you select "
       "a Song, Yarvo will\n - clear the current playlist\n - play the whole album/playlist\n - start playback "
       "immediately"},
      {"touchText", "You can change the Mode by tapping the Mode icon."},
      {"addText",
       "The + symbol shows Yarvo is in ADD mode.\nIf ADD is active, Yarvo will\n - not clear the current playlist\n - "
       "add only the Song you select\n - add the Song to the end of the current playlist"},
      {"addNextText",
       "This is the PLAY NEXT mode.\nIf PLAY NEXT is active, Yarvo will\n - not clear the current playlist\n - add "
       "only the Song you select\n - add the Song as the next one after the currently playing song."},
  };
  // One placeholder for each entry of t.texts; a new text needs another here.
  t.accessibilityFormat = "%@ - \n - %@ - \n - %@ - \n - %@ - \n - %@ - \n - %@";

  // Back returns here too, so the block hides the later texts, restores the PLAY icon and puts the
  // hand back at x 297.
  Page intro = pageNamed("showIntroPage");
  intro.blocks = {
      {"introAnimation",
       0.5,
       0,
       {hidden(kBack), shown(kNext), shown("introText"), hidden("intro1Text"), hidden("playText"), hidden("touchText"),
        hidden("addText"), hidden("addNextText"), hidden("circle2"), hidden("circle3"), shown("modePlay"),
        hidden("modeAdd"), hidden("modeInsert"), hiddenAt("hand", 297, 66.5)}},
      {"introAnimation1", 1.0, 4.5, {shown("hand")}},
  };
  intro.next = 1;
  intro.advanceAfter = 7.0;

  Page intro1 = pageNamed("showIntro1Page");
  // The hand leaves to the right while fading: x 397 lies beyond the overlay's 320-point width.
  intro1.blocks = {
      {"intro1Animation1", 0.5, 0, {hidden("introText"), shown("intro1Text"), shown(kBack)}},
      {"intro1Animation2", 0.5, 4.0, {hiddenAt("hand", 397, 66.5)}},
  };
  intro1.next = 2;
  intro1.advanceAfter = 8.0;

  Page play = pageNamed("showPlayPage");
  // Next can be pressed before the previous page's fade-out at 4.0 s, so the hand is removed at
  // once.
  play.atOnce = {hidden("hand")};
  play.blocks = {
      {"playAnimation1", 0.5, 0, {hidden("introText"), hidden("intro1Text"), shown("playText")}},
      {"playAnimation2", 0.4, 0, {fadedTo("circle2", 0.7)}},
      {"playAnimation3", 0.5, 0.4, {hidden("circle2")}},
  };
  play.next = 3;
  play.advanceAfter = 10.0;

  // Next shows this page again until its step names the ADD page.
  Page touch = pageNamed("showTouchPage");
  // The hand reaches the icon at 1.5 s; circle3 follows at 1.8 s, while both icons go to 0.5, the
  // middle of the cross-fade.
  touch.blocks = {
      {"touchAnimation1", 0.5, 0, {shownAt("hand", 297, 66.5), hidden("playText"), shown("touchText")}},
      {"touchAnimation2", 0.5, 1.0, {movedTo("hand", 254, 66.5)}},
      {"touchAnimation3", 0.3, 1.5, {shown("circle2")}},
      {"touchAnimation4", 0.3, 1.8, {shown("circle3"), fadedTo("modePlay", 0.5), fadedTo("modeAdd", 0.5)}},
  };
  // Delays here count from the step's start at 1.8 s, so the second half of the cross-fade begins
  // at 1.8 + 0.3 = 2.1 s, just as the first half ends. The timer would show page 4 at 1.8 + 4.0 =
  // 5.8 s.
  touch.steps = {
      {1.8,
       {},
       {{"touchAnimation5", 0.5, 0, {movedTo("hand", 297, 66.5)}},
        {"touchAnimation6", 0.3, 0.3, {hidden("circle3"), hidden("modePlay"), shown("modeAdd")}},
        {"touchAnimation7", 0.3, 0.6, {hidden("circle2")}}},
       4,
       4.0},
  };
  touch.next = 3;

  Page add = pageNamed("showAddPage");
  add.atOnce = {shown("hand")};
  add.blocks = {{"addAnimation", 0.5, 0, {hidden("touchText"), shown("addText")}}};
  add.next = 5;
  add.advanceAfter = 10.0;

  Page addNext = pageNamed("showAddNextPage");
  addNext.blocks = {
      {"addNextAnimation1", 0.5, 0, {movedTo("hand", 297, 66.5)}},
      {"addNextAnimation2", 0.5, 1.0, {movedTo("hand", 254, 66.5)}},
      {"addNextAnimation3", 0.3, 1.5, {shown("circle2")}},
      {"addNextAnimation4",
       0.3,
       1.8,
       {shown("circle3"), fadedTo("modeAdd", 0.5), fadedTo("modeInsert", 0.5), hidden("addText"),
        shown("addNextText")}},
  };
  // Names no page and no timer, as this is the last page. Next is hidden only from 1.8 + 0.6 = 2.4
  // s; pressed earlier, it replays the page, whose next is its own index.
  addNext.steps = {
      {1.8,
       {},
       {{"addNextAnimation5", 0.5, 0, {movedTo("hand", 297, 66.5)}},
        {"addNextAnimation6", 0.3, 0.3, {hidden("circle3"), hidden("modeAdd"), shown("modeInsert")}},
        {"addNextAnimation7", 0.3, 0.6, {hidden("circle2"), titled(kExit, "Exit"), hidden(kNext)}}},
       {},
       {}},
  };
  addNext.next = 5;

  t.pages = {intro, intro1, play, touch, add, addNext};
  return t;
}

}  // namespace

const OverlayTable& YVHMode::table() {
  static const OverlayTable t = makeTable();
  return t;
}

}  // namespace yarvo
