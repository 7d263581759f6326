/*
 * Describes nine pages on a drawing of the player page: turning on edit mode, dragging a row onto
 * another row and then onto a source, and selecting rows for the bottom buttons. Hands are placed
 * so that the fingertip, not the centre, meets the target. Later pages build on the end state of
 * the page before, so some have that page's steps finished or set their own starting state at
 * once. The first page resets every picture.
 */
#include "settings/ui/help/YVHMultiPlayer.h"

#include <vector>

namespace yarvo {

using namespace help;

namespace {

OverlayTable makeTable() {
  OverlayTable t;
  t.kind = kMultiPlayer;
  t.textFrame = {14, 6, 292, 172};
  // A small drawing of the multi-player page (Edit button at the top
  // right, two player rows, a music source, the sync and switch buttons at
  // the bottom). The right hand's fingertip is 55 points left of its
  // centre, the bottom hand's 53 points above it.
  t.pictures = {
      {"screenPlay", "help_mp_screen.png", {160, 292.5}, 1},
      {"screenEdit", "help_mp_screen_edit.png", {160, 292.5}, 0},
      {"editOff", "help_mp_edit_off.png", {202, 202}, 1},
      {"editOn", "help_mp_edit_on.png", {202, 202}, 0},
      {"source", "help_mp_source.png", {160, 315}, 1},
      {"sourcePlayer", "help_mp_source_player.png", {160, 312}, 0},
      {"slot", "help_mp_slot.png", {160, 245}, 0},
      {"row1Play", "help_mp_row1.png", {160, 245}, 1},
      {"row2Play", "help_mp_row2.png", {160, 274}, 1},
      {"row1Edit", "help_mp_row1_edit.png", {160, 245}, 0},
      {"row2Edit", "help_mp_row2_edit.png", {160, 274}, 0},
      {"synced", "help_mp_synced.png", {160, 274}, 0},
      {"moving", "help_mp_moving.png", {160, 245}, 0},
      {"check1", "help_check.png", {92, 245}, 0},
      {"check2", "help_check.png", {92, 274}, 0},
      {"syncButton", "help_mp_sync.png", {124, 372}, 0},
      {"unsyncButton", "help_mp_unsync.png", {160, 372}, 0},
      {"switchButton", "help_mp_switch.png", {209, 372}, 0},
      {"circle2", "help_circle_medium.png", {202, 202}, 0},
      {"circle3", "help_circle_large.png", {202, 202}, 0},
      {"handRight", "help_hand_left.png", {308, 202}, 0},
      {"handBottom", "help_hand_up.png", {267, 376}, 0},
  };
  // editToggleText begins with four line breaks so that its words stand lower than editButtonText,
  // which is still shown in the same frame.
  t.texts = {
      {"introText",
       "This is the MultiPlayer screen.\nHere you\n - select players\n - view and change player settings\n - change "
       "synchronization states \n - select music sources",
       true},
      {"editButtonText",
       "To make changes to synchronization assignments or to move players between sources you have to enable the "
       "EDIT mode."},
      {"editToggleText", "\n\n\n\nYou can toggle the Edit mode using the button in the top right corner."},
      {"twoWaysText", "You have two ways of modifying player assignments: Drag and Drop or Multiple Selection."},
      {"moveHandleText", "Drag and Drop\n\nUse the handle on the right side to move a player."},
      {"moveToSyncText", "Drag and Drop\n\nJust drop a player onto another player for synchronization."},
      {"moveToSourceText",
       "Drag and Drop\n\nOr drop it onto another source to change the Music Source for the player."},
      {"multiSelectText",
       "Multiple Selection\n\nIn Edit mode, you can select one or more players by tapping them. They will show a mark "
       "when selected."},
      {"syncButtonsText",
       "Multiple Selection\n\nYou can then synchronize or un-synchronize selected players using the \"sync\" buttons "
       "at the bottom of the screen."},
      {"switchText",
       "Multiple Selection\n\nOr you can connect the selected players to a different server using the action button."},
  };
  t.accessibilityFormat =
      "%@ - \n - %@ - \n - %@ - \n - %@ - \n - %@ - \n - %@ - \n - %@ - \n - %@ - \n - %@ - \n - %@";

  // Page 1: the play look, every picture at home, only the intro text.
  std::vector<Change> first = {
      hidden(kBack),        shown(kNext),           shown("screenPlay"),    shown("row1Play"), shown("row2Play"),
      hidden("screenEdit"), hidden("row1Edit"),     hidden("row2Edit"),     shown("editOff"),  hidden("editOn"),
      hidden("handRight"),  hidden("handBottom"),   hidden("circle2"),      hidden("circle3"), hidden("slot"),
      hidden("moving"),     hidden("synced"),       hidden("sourcePlayer"), hidden("check1"),  hidden("check2"),
      hidden("syncButton"), hidden("unsyncButton"), hidden("switchButton"), shown("source")};
  // Texts and home positions are taken from the tables, so new entries are reset without a change
  // here, but a new picture's alpha must be added to the list above. The homes matter when Back is
  // pressed late: source, for instance, may then stand at y 298 instead of 315.
  for (const auto& text : t.texts) first.push_back(text.startsShown ? shown(text.element) : hidden(text.element));
  for (const auto& p : t.pictures) first.push_back(atHome(p.element));
  Page intro = pageNamed("showIntroPage");
  intro.blocks = {{"introAnimation", 0.5, 0, first}};
  intro.next = 1;
  intro.advanceAfter = 8.5;

  Page edit = pageNamed("showEditPage");
  edit.blocks = {
      {"editAnimation1", 0.5, 0, {shown(kBack), shown("editButtonText"), hidden("introText")}},
      {"editAnimation2", 1.0, 1.0, {shown("handRight")}},
  };
  // The first step runs at 5.0 s and brings the fingertip to x 257 - 55 = 202, the Edit button.
  // The second waits 1.6 s more, until 6.6 s, when the half-way fade begun at 6.3 s ends. The
  // timer sits in this last step, so the next page comes at 6.6 + 6.0 = 12.6 s.
  edit.steps = {
      {5.0,
       {},
       {{"editAnimation3", 1.0, 0, {shown("editToggleText"), movedTo("handRight", 257, 202)}},
        {"editAnimation4", 0.3, 1.0, {shown("circle2")}},
        {"editAnimation5", 0.3, 1.3, {shown("circle3"), fadedTo("editOn", 0.5), fadedTo("editOff", 0.5)}},
        {"editAnimation6",
         0.9,
         1.0,
         {shown("screenEdit"), shown("row1Edit"), shown("row2Edit"), hidden("screenPlay"), hidden("row1Play"),
          hidden("row2Play")}}},
       {},
       {}},
      {1.6,
       {},
       {{"editAnimation7", 0.3, 0, {hidden("circle2"), hidden("circle3"), shown("editOn"), hidden("editOff")}},
        {"editAnimation8", 1.5, 0, {hiddenAt("handRight", 308, 202)}}},
       {},
       6.0},
  };
  edit.next = 2;

  Page dnd = pageNamed("showDnDPage");
  // Next may be pressed before the edit page's steps have run. Without their end state the play
  // rows and the editOff picture would stay, and the drag would start from the wrong look.
  dnd.finishesPreviousSteps = true;
  dnd.blocks = {
      {"DnDAnimation1", 0.5, 0, {hidden("editButtonText"), hidden("editToggleText"), shown("twoWaysText")}},
      {"DnDAnimation2", 0.5, 2.0, {shown("handBottom")}},
  };
  dnd.steps = {
      {4.5,
       {},
       {{"DnDAnimation3", 1.0, 0, {movedTo("handBottom", 200, 302)}},
        {"DnDAnimation4", 0.5, 0.5, {hidden("twoWaysText"), shown("moveHandleText")}}},
       {},
       5.0},
  };
  dnd.next = 3;

  Page toSync = pageNamed("showMoveToSyncPage");
  toSync.finishesPreviousSteps = true;
  // Sets the start of the drag before the fades: moving is placed on the first row while still
  // hidden, so it appears there and does not slide in.
  toSync.atOnce = {hidden("editToggleText"), hidden("twoWaysText"), shownAt("handBottom", 200, 302), hidden("synced"),
                   movedTo("moving", 160, 246)};
  toSync.blocks = {
      {"moveToSyncAnimation1",
       0.5,
       0,
       {hidden("moveHandleText"), shown("moveToSyncText"), shown("slot"), shown("moving"), hidden("row1Edit")}},
  };
  // From 1.5 s moving and the hand go down together, by 23.5 and 24.5 points, while row2Edit
  // changes to synced. moving fades once it has arrived, at 1.5 + 1.5 = 3.0 s.
  toSync.steps = {
      {1.5,
       {},
       {{"moveToSyncAnimation2",
         1.5,
         0,
         {movedTo("moving", 160, 269.5), movedTo("handBottom", 200, 326.5), hidden("row2Edit"), shown("synced")}},
        {"moveToSyncAnimation3", 0.5, 1.5, {hidden("moving")}}},
       {},
       5.0},
  };
  toSync.next = 4;

  Page toSource = pageNamed("showMoveToSourcePage");
  toSource.finishesPreviousSteps = true;
  // Repeats where the drop ended. row2Edit goes to y 261, 13 above its home, while hidden, so the
  // step can fade it in there without visible movement.
  toSource.atOnce = {movedTo("moving", 160, 269.5), movedTo("handBottom", 200, 326.5), hiddenAt("row2Edit", 160, 261),
                     shown("synced")};
  toSource.blocks = {
      {"moveToSourceAnimation1", 0.5, 0, {shown("moving"), hidden("moveToSyncText"), shown("moveToSourceText")}},
  };
  toSource.steps = {
      {1.0,
       {hidden("moveToSyncText")},
       {{"moveToSourceAnimation2",
         1.5,
         0,
         {shown("row2Edit"), hidden("synced"), movedTo("moving", 160, 319.5), movedTo("source", 160, 298),
          movedTo("handBottom", 200, 375.5)}},
        {"moveToSourceAnimation3", 0.5, 1.5, {hidden("moving"), hidden("source"), shown("sourcePlayer")}}},
       {},
       6.0},
  };
  toSource.next = 5;

  Page multi = pageNamed("showMultiSelectPage");
  multi.finishesPreviousSteps = true;
  multi.atOnce = {hidden("moveToSyncText")};
  // Clears the drag pictures and moves the two shifted ones back to their homes, source to 315 and
  // row2Edit to 274.
  multi.blocks = {
      {"showSelection1",
       0.5,
       0,
       {shown("row1Edit"), shown("row2Edit"), shown("source"), hidden("slot"), hidden("moving"), hidden("synced"),
        hidden("sourcePlayer"), shown("syncButton"), shown("unsyncButton"), shown("switchButton"),
        shown("multiSelectText"), hidden("moveToSourceText"), movedTo("source", 160, 315),
        movedTo("row2Edit", 160, 274)}},
      {"showSelection2", 1.0, 0, {movedTo("handBottom", 160, 394)}},
  };
  multi.next = 6;
  multi.advanceAfter = 4.0;

  Page selection = pageNamed("showSelectionPage");
  // circle2 last stood on the Edit button. Being hidden, it can jump to the first row, where the
  // fingertip arrives at y 299 - 53 = 246.
  selection.atOnce = {hidden("moveToSourceText"), movedTo("circle2", 160, 246)};
  selection.blocks = {
      {"showSelection3", 1.0, 0, {movedTo("handBottom", 160, 299)}},
      {"showSelection4", 0.3, 1.0, {fadedTo("circle2", 0.8), shown("check1")}},
  };
  // The steps run at 1.3, 2.5 and 2.8 s, and the next page follows at 3.4 s. circle2 has faded by
  // 1.6 s and moves to the second row only from 1.9 s, so the move is not seen; it arrives at 2.5
  // s, when check2 starts to appear.
  selection.steps = {
      {1.3,
       {},
       {{"showSelection5", 0.3, 0, {hidden("circle2")}},
        {"showSelection6", 0.6, 0.6, {movedTo("circle2", 160, 284), movedTo("handBottom", 160, 336)}}},
       {},
       {}},
      {1.2, {}, {{"showSelection7", 0.3, 0, {fadedTo("circle2", 0.8), shown("check2")}}}, {}, {}},
      {0.3, {}, {{"showSelection8", 0.3, 0, {hidden("circle2")}}}, {}, 0.6},
  };
  selection.next = 7;

  Page syncButtons = pageNamed("showSyncButtonsPage");
  // Pressing Next during the selection page cancels the step that shows check2, and this page does
  // not ask for that step's end state, so it sets both marks itself.
  syncButtons.atOnce = {shown("check1"), shown("check2")};
  syncButtons.blocks = {
      {"syncButtonsAnimation1", 0.6, 0, {hidden("multiSelectText"), shown("syncButtonsText")}},
      {"syncButtonsAnimation2", 1.5, 0, {movedTo("handBottom", 160, 425)}},
  };
  syncButtons.next = 8;
  syncButtons.advanceAfter = 7.0;

  Page switchPage = pageNamed("showSwitchPage");
  // The fingertip moves to (209, 425 - 53 = 372), the centre of switchButton.
  switchPage.blocks = {
      {"switchAnimation",
       0.6,
       0,
       {movedTo("handBottom", 209, 425), hidden("syncButtonsText"), shown("switchText"), hidden(kNext),
        titled(kExit, "Exit")}},
  };
  // The page's own index, with no timer: the pages end here, leaving Back and the exit button.
  switchPage.next = 8;

  t.pages = {intro, edit, dnd, toSync, toSource, multi, selection, syncButtons, switchPage};
  return t;
}

}  // namespace

const OverlayTable& YVHMultiPlayer::table() {
  static const OverlayTable t = makeTable();
  return t;
}

}  // namespace yarvo
