// The save-playlist dialog against the fake server: the proposed name, the
// name check through the saved playlists page by page, the clash and its
// toggle, a failed save, names with quotes and backslashes, and the touch
// that ends editing.
#include <memory>
#include <string>
#include <vector>

#include "PlaylistTestSupport.h"
#include "nowplaying/playlist/NPDlgSavePlaylist.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextField.h"

namespace yarvo {
namespace {

using namespace platform::ui;
using test::PlaylistFixture;

// Fixture for the dialog as the page's toolbar opens it. Tests act through the dialog's own
// controls and judge by two things: what the controls show, and the commands and names the fake
// server recorded.
struct SavePlaylistDialog : PlaylistFixture {
  std::shared_ptr<NPDlgSavePlaylist> dialog;

  // The page with a playlist, the saved playlists, the dialog opened
  // from the page's toolbar with the proposed name in.
  void open(std::vector<std::string> saved, Value proposed = Value::object()) {
    {
      // Both are read on the server thread, so they change under the mutex. They are set before
      // the dialog opens because the dialog asks for the proposed name on opening.
      std::lock_guard lock(mutex);
      savedNames = std::move(saved);
      nameReply = std::move(proposed);
    }
    load(12, 0);
    page->setEditing(true, false);
    scheduler().advance(0.1);
    page->barSave()->perform(nullptr);
    ViewController* shown = np->modalViewController();
    ASSERT_TRUE(shown);
    // Held here too, so the dialog can be asked after it closed.
    dialog = std::dynamic_pointer_cast<NPDlgSavePlaylist>(shown->shared_from_this());
    ASSERT_TRUE(dialog);
    window->layoutIfNeeded();
    // The fake records a command before it answers, so this wait proves only that the question
    // arrived. The idle turns after it let the reply reach the dialog.
    ASSERT_TRUE(waitForCommand(R"(["playlist","name","?"])"));
    idle(0.5);
  }
  void type(const std::string& name) { dialog->ui().playlistName->setText(name); }
  // Only sends the touch. The server's answers arrive on later turns of the loop, so tests settle
  // on closed() or clashShown() afterwards.
  void save() { dialog->ui().saveButton->sendActionsForControlEvents(ControlEvent::TouchUpInside); }
  // All three controls must show. A failed save shows the explanation label too, but with the
  // confirmation button hidden, so it does not count as a clash.
  bool clashShown() const {
    return !dialog->ui().confirmationButton->isHidden() && !dialog->ui().confirmOverwriteLabel->isHidden() &&
           !dialog->ui().overwriteExplanationLabel->isHidden();
  }
  // Asks the presenting controller, not the dialog, which the fixture keeps alive after it has
  // closed.
  bool closed() const { return !np->modalViewController(); }
  std::vector<std::string> savesSent() {
    std::vector<std::string> out;
    // The question for the proposed name is a "playlist" command as well, so the prefix picks out
    // the saves.
    for (const auto& c : commandsSent("playlist")) {
      if (c.rfind(R"(["playlist","save",)", 0) == 0) out.push_back(c);
    }
    return out;
  }
  // Counts pages of the name search, not presses of Save: one check through 120 matches counts as
  // 3.
  size_t checksSent() { return commandsSent("playlists").size(); }
  std::vector<std::string> saved() {
    // The server thread appends to the list when a save arrives, so the copy is taken under the
    // lock.
    std::lock_guard lock(mutex);
    return savedNames;
  }
};

TEST_F(SavePlaylistDialog, OpensWithItsTextsAndTheClashControlsHidden) {
  open({});
  const auto& ui = dialog->ui();
  EXPECT_EQ(dialog->navigationItem()->title(), "Save Playlist");
  EXPECT_EQ(ui.saveThisLabel->text(), "Save this playlist as:");
  EXPECT_EQ(ui.saveButton->titleForState(ControlState::Normal), "Save");
  EXPECT_TRUE(ui.confirmationButton->isHidden());
  EXPECT_TRUE(ui.confirmOverwriteLabel->isHidden());
  EXPECT_TRUE(ui.overwriteExplanationLabel->isHidden());
  EXPECT_TRUE(ui.spinnyOverlay->isHidden());
}

// With nothing typed, the name saved is the placeholder. A reply whose _name is missing, empty or
// not a string gives "Untitled", so the number 12 is not turned into the text "12".
TEST_F(SavePlaylistDialog, AnEmptyFieldSavesTheProposedNameElseUntitled) {
  const struct {
    Value reply;
    std::string placeholder;
  } cases[] = {
      {Value{{"_name", "Road Trip"}}, "Road Trip"},
      {Value::object(), "Untitled"},
      {Value{{"_name", ""}}, "Untitled"},
      {Value{{"_name", 12}}, "Untitled"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.placeholder + " from " + toJsonText(c.reply));
    // The framework has already run SetUp for the first case, so each turn tears down before it
    // sets up again. The last case is torn down by the framework.
    TearDown();
    SetUp();
    open({}, c.reply);
    EXPECT_EQ(dialog->ui().playlistName->placeholder(), c.placeholder);
    save();
    ASSERT_TRUE(settle([&] { return closed(); }));
    EXPECT_EQ(saved(), std::vector<std::string>{c.placeholder});
  }
}

// The fake's search finds the text anywhere in a name and in any case, so "road trip" does get
// "Road Trip" as a hit. The dialog has to compare the hits exactly itself.
TEST_F(SavePlaylistDialog, OnlyTheExactNameIsAClash) {
  const struct {
    std::vector<std::string> saved;
    std::string typed;
    bool clash;
  } cases[] = {
      {{"Road Trip", "Road Trip 2"}, "Road Trip", true},
      {{"Road Trip"}, "road trip", false},
      {{"Road Trip 2", "My Road Trip"}, "Road Trip", false},
      {{}, "Road Trip", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed + " against " + ::testing::PrintToString(c.saved));
    TearDown();
    SetUp();
    open(c.saved);
    type(c.typed);
    save();
    // Waits for either outcome, so a wrong one fails at the expectations below and not as a
    // timeout. The idle second then lets a late save or close show up.
    ASSERT_TRUE(settle([&] { return closed() || clashShown(); }));
    idle(1);
    EXPECT_EQ(clashShown(), c.clash);
    EXPECT_EQ(closed(), !c.clash);
    EXPECT_EQ(savesSent().size(), c.clash ? 0u : 1u);
    if (!c.clash) {
      // The list starts with the case's saved names and the fake appends, so the new name is the
      // last one.
      EXPECT_EQ(saved().back(), c.typed);
    } else {
      EXPECT_TRUE(dialog->ui().spinnyOverlay->isHidden());
      EXPECT_FALSE(dialog->ui().confirmationButton->isSelected());
    }
  }
}

TEST_F(SavePlaylistDialog, AClashAtMatch73Of120IsFound) {
  std::vector<std::string> saved;
  // Each name contains "Mix", so the place in the list is also the place among the matches. Number
  // 73 falls on the second page of 50 (50 to 99), and the third page is not asked for once it is
  // found.
  for (int i = 0; i < 120; ++i) saved.push_back(i == 73 ? "Mix" : "Mix " + std::to_string(i));
  open(saved);
  type("Mix");
  save();
  ASSERT_TRUE(settle([&] { return clashShown() || closed(); }));
  idle(1);
  EXPECT_TRUE(clashShown());
  EXPECT_TRUE(savesSent().empty());
  EXPECT_EQ(commandsSent("playlists"), (std::vector<std::string>{R"(["playlists",0,50,"search:Mix"])",
                                                                 R"(["playlists",50,50,"search:Mix"])"}));

  // Without it in the 120 matches: all three pages are looked at first.
  TearDown();
  SetUp();
  // Now no name equals "Mix" exactly. Only after the pages at 0, 50 and 100 have been read is the
  // name known to be free, and the save follows.
  saved[73] = "Mix 73";
  open(saved);
  type("Mix");
  save();
  ASSERT_TRUE(settle([&] { return closed(); }));
  EXPECT_EQ(checksSent(), 3u);
  EXPECT_EQ(savesSent(), std::vector<std::string>{R"(["playlist","save","Mix"])"});
}

// The first Save finds the clash with one check. Once the toggle is selected, the second Save goes
// straight to the save command, so the count of checks stays at 1.
TEST_F(SavePlaylistDialog, TheToggleThenSaveSavesWithoutASecondCheck) {
  open({"Road Trip"});
  type("Road Trip");
  save();
  ASSERT_TRUE(settle([&] { return clashShown(); }));
  ASSERT_EQ(checksSent(), 1u);
  dialog->ui().confirmationButton->sendActionsForControlEvents(ControlEvent::TouchUpInside);
  EXPECT_TRUE(dialog->ui().confirmationButton->isSelected());
  save();
  ASSERT_TRUE(settle([&] { return closed(); }));
  EXPECT_EQ(checksSent(), 1u);
  EXPECT_EQ(savesSent(), std::vector<std::string>{R"(["playlist","save","Road Trip"])"});
}

TEST_F(SavePlaylistDialog, AFailedSaveKeepsTheDialogOpenWithTheError) {
  // The fake still records the save command but answers it with null and adds no name.
  saveFails = true;
  open({});
  type("Evening");
  save();
  ASSERT_TRUE(waitForCommand(R"(["playlist","save","Evening"])"));
  ASSERT_TRUE(settle([&] { return !dialog->ui().overwriteExplanationLabel->isHidden(); }));
  idle(1);
  EXPECT_FALSE(closed());
  EXPECT_EQ(dialog->ui().overwriteExplanationLabel->text(),
            "Can't save playlist. Please check the filename and make sure you have correctly configured the playlist "
            "folder on your server.");
  EXPECT_TRUE(dialog->ui().confirmationButton->isHidden());
  EXPECT_TRUE(dialog->ui().spinnyOverlay->isHidden());

  // Once the server saves again, Save checks and saves.
  saveFails = false;
  // The field still holds "Evening". The failed attempt left nothing in the list, so exactly one
  // name is expected after this one.
  save();
  ASSERT_TRUE(settle([&] { return closed(); }));
  EXPECT_EQ(saved(), std::vector<std::string>{"Evening"});
}

TEST_F(SavePlaylistDialog, ACheckThatCannotBeSentShowsTheErrorAndCancelCloses) {
  open({});
  // With the stream down the check cannot go out. The error is expected before save() returns,
  // which is why no settling comes before the expectations.
  f.stream().disconnect(true);
  type("Evening");
  save();
  EXPECT_FALSE(dialog->ui().overwriteExplanationLabel->isHidden());
  EXPECT_TRUE(dialog->ui().spinnyOverlay->isHidden());
  EXPECT_FALSE(dialog->isChecking());
  EXPECT_FALSE(closed());
  dialog->ui().cancelButton->perform(nullptr);
  ASSERT_TRUE(settle([&] { return closed(); }));
  EXPECT_TRUE(saved().empty());
}

TEST_F(SavePlaylistDialog, CancelStaysWithinReachWhileACheckRuns) {
  open({});
  // The fake gives the name search no answer, so the check stays open and the overlay stays up
  // until Cancel.
  checksStall = true;
  type("Evening");
  save();
  ASSERT_FALSE(dialog->ui().spinnyOverlay->isHidden());
  // The overlay leaves the bar uncovered.
  const Rect overlay = dialog->ui().spinnyOverlay->frame();
  EXPECT_GE(overlay.minY(), dialog->ui().navBar->frame().maxY());
  dialog->ui().cancelButton->perform(nullptr);
  ASSERT_TRUE(settle([&] { return closed(); }));
  // A save sent after the dialog closed would still be recorded, so the loop runs on before
  // looking.
  idle(1);
  EXPECT_TRUE(savesSent().empty());
}

TEST_F(SavePlaylistDialog, ANameWithQuotesAndABackslashArrivesAsOneString) {
  open({});
  // The name also holds "search:x". The fake takes the search text only from a word that begins
  // with "search:", so the one inside the name does no harm.
  const std::string name = R"(The "Best" \ Worst, search:x)";
  type(name);
  save();
  ASSERT_TRUE(settle([&] { return closed(); }));
  EXPECT_EQ(saved(), std::vector<std::string>{name});
  const auto checks = commandsSent("playlists");
  ASSERT_EQ(checks.size(), 1u);
  // The command is parsed and compared as a value, so the test does not depend on how quotes and
  // the backslash are escaped in the text.
  EXPECT_EQ(parseJson(checks[0]), Value::array({"playlists", 0, 50, "search:" + name}));
}

TEST_F(SavePlaylistDialog, ATouchOutsideTheFieldEndsEditing) {
  open({});
  TextField& field = *dialog->ui().playlistName;
  ASSERT_TRUE(field.becomeFirstResponder());
  ASSERT_TRUE(field.isFirstResponder());
  // The point is given in the dialog's view and converted before the window gets the tap.
  const Point outside = dialog->view()->convertPointToView({160, 400}, nullptr);
  window->injectTap(outside);
  EXPECT_FALSE(field.isFirstResponder());
  EXPECT_FALSE(closed());
}

}  // namespace
}  // namespace yarvo
