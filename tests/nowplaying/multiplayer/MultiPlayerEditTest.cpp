// Edit mode of the Multi Player page: rows checked by taps, the toolbar's
// buttons as the checks decide them, the three-state select button and the
// unsync question.
#include <gtest/gtest.h>

#include <set>

#include "nowplaying/NPUIMultiStateButton.h"
#include "nowplaying/multiplayer/MultiPlayerTestSupport.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Toolbar.h"

namespace yarvo {
namespace {

using namespace platform::ui;
using test::MultiPlayerTest;

class EditMode : public MultiPlayerTest {
 protected:
  // The current server: Kitchen and Den in a group, Porch alone; the
  // other server: Garage and Loft.
  void SetUp() override {
    MultiPlayerTest::SetUp();
    const auto ids = listNew(current, {"Kitchen", "Den", "Porch"});
    group({ids[0], ids[1]});
    group({ids[2]});
    listNew(other, {"Garage", "Loft"});
  }
  static std::shared_ptr<YVPlayer> named(const std::string& name) {
    for (const auto& p : YVPlayer::allPlayers()) {
      if (p->name() == name) return p;
    }
    ADD_FAILURE() << name;
    return nullptr;
  }
  // A tap on the player's row, through the window.
  void tapRow(const std::shared_ptr<YVPlayer>& p) {
    int section = 0;
    int row = rowOf(0, p);
    if (row < 0) {
      section = 2;
      row = rowOf(2, p);
    }
    ASSERT_GE(row, 0) << p->name();
    TableViewCell* cell = cellAt(section, row);
    ASSERT_TRUE(cell);
    tap(*cell);
  }
  // The checked players' names.
  std::set<std::string> checked() const {
    std::set<std::string> out;
    for (const auto& p : YVPlayer::allPlayers()) {
      if (page->isChecked(p->playerID())) out.insert(p->name());
    }
    return out;
  }
};

struct ToolbarCase {
  std::vector<std::string> checks;
  bool sync, unsync, move;
};

class ToolbarButtons : public EditMode, public ::testing::WithParamInterface<ToolbarCase> {};

TEST_P(ToolbarButtons, TheChecksDecideTheButtons) {
  const ToolbarCase& c = GetParam();
  auto& mp = show();
  mp.setEditing(true, false);
  advance(NPUIMultiPlayer::kEditReloadDelay);
  settle();
  std::set<std::string> expected;
  for (const auto& name : c.checks) {
    tapRow(named(name));
    if (!expected.erase(name)) expected.insert(name);
  }
  EXPECT_EQ(checked(), expected);
  EXPECT_EQ(mp.barSync()->isEnabled(), c.sync);
  EXPECT_EQ(mp.barUnsync()->isEnabled(), c.unsync);
  EXPECT_EQ(mp.barMove()->isEnabled(), c.move);
  EXPECT_EQ(mp.barUnselect()->isEnabled(), c.move);
  EXPECT_TRUE(mp.barSelect()->isEnabled());
  // A row's tap checks, it does not select.
  EXPECT_FALSE(table().indexPathForSelectedRow());
}

INSTANTIATE_TEST_SUITE_P(
    EditMode, ToolbarButtons,
    ::testing::Values(ToolbarCase{{}, false, false, false},
                      // one here, one on another server
                      ToolbarCase{{"Porch", "Garage"}, true, false, true},
                      // two of one group
                      ToolbarCase{{"Kitchen", "Den"}, false, true, true},
                      // two of other servers
                      ToolbarCase{{"Garage", "Loft"}, false, false, true},
                      // a member of a group of two and a player of another group
                      ToolbarCase{{"Den", "Porch"}, true, true, true},
                      // one alone in its group
                      ToolbarCase{{"Porch"}, false, false, true},
                      // checked twice is unchecked
                      ToolbarCase{{"Porch", "Porch"}, false, false, false}));

TEST_F(EditMode, TheSelectButtonWalksThroughTheCurrentServerTheOthersAndAll) {
  auto& mp = show();
  mp.setEditing(true, false);
  NPUIMultiStateButton& select = *mp.barSelect();
  EXPECT_EQ(select.mode(), Value("top"));
  EXPECT_EQ(select.accessibilityLabel(), "Select all players on current server");
  select.sendActionsForControlEvents(ControlEvent::TouchUpInside);
  EXPECT_EQ(checked(), (std::set<std::string>{"Kitchen", "Den", "Porch"}));
  EXPECT_EQ(select.mode(), Value("bottom"));
  select.sendActionsForControlEvents(ControlEvent::TouchUpInside);
  EXPECT_EQ(checked(), (std::set<std::string>{"Garage", "Loft"}));
  EXPECT_EQ(select.mode(), Value("all"));
  select.sendActionsForControlEvents(ControlEvent::TouchUpInside);
  EXPECT_EQ(checked(), (std::set<std::string>{"Kitchen", "Den", "Porch", "Garage", "Loft"}));
  EXPECT_EQ(select.mode(), Value("top"));
  mp.barUnselect()->perform(nullptr);
  EXPECT_TRUE(checked().empty());

  // Hiding the other servers: the button stays with the current server.
  select.setMode(Value("bottom"));
  mp.toggleServerDisplay(nullptr);
  EXPECT_EQ(select.mode(), Value("top"));
  EXPECT_TRUE(select.isEnabled());
}

class NoPlayersHere : public MultiPlayerTest {};

// The other servers' rows count while shown, even without players.
TEST_F(NoPlayersHere, TheSelectButtonOffersTheOthersAndIsOffAtTopWhenTheyAreHidden) {
  auto& mp = show();
  mp.setEditing(true, false);
  EXPECT_EQ(mp.barSelect()->mode(), Value("bottom"));
  EXPECT_TRUE(mp.barSelect()->isEnabled());
  mp.toggleServerDisplay(nullptr);
  EXPECT_FALSE(mp.barSelect()->isEnabled());
  EXPECT_EQ(mp.barSelect()->mode(), Value("top"));
}

TEST_F(EditMode, EditModeStartsAndEndsWithoutChecks) {
  auto& mp = show();
  mp.setEditing(true, false);
  settle();
  tapRow(named("Den"));
  EXPECT_EQ(checked(), std::set<std::string>{"Den"});
  mp.setEditing(false, false);
  EXPECT_TRUE(checked().empty());
  EXPECT_EQ(np->ui().editButton->accessibilityLabel(), "Edit");
  mp.setEditing(true, false);
  EXPECT_TRUE(checked().empty());
  EXPECT_EQ(np->ui().editButton->accessibilityLabel(), "Done Editing");
  EXPECT_EQ(mp.toolBar()->alpha(), 1);
  // At the foot of the page, whatever height Now Playing gives it.
  EXPECT_EQ(mp.toolBar()->frame().maxY(), mp.view()->bounds().height());
  EXPECT_EQ(mp.toolBar()->frame().width(), mp.view()->bounds().width());
}

// The question keeps the players checked when it was asked; what is
// checked while it is open does not count.
TEST_F(EditMode, UnsyncAsksFirstAndUnsyncsThePlayersCheckedWhenAsked) {
  auto& mp = show();
  mp.setEditing(true, false);
  settle();
  tapRow(named("Den"));
  tapRow(named("Porch"));
  mp.barUnsync()->perform(nullptr);
  ActionSheet* sheet = mp.actionSheet();
  ASSERT_TRUE(sheet);
  const std::string title = sheet->title();
  EXPECT_EQ(title.rfind("Do you want to unsync the following players?", 0), 0u) << title;
  EXPECT_NE(title.find("\nDen"), std::string::npos);
  EXPECT_NE(title.find("\nPorch"), std::string::npos);
  EXPECT_EQ(title.find("Kitchen"), std::string::npos);
  EXPECT_TRUE(checked().empty());
  EXPECT_FALSE(mp.barUnsync()->isEnabled());

  tapRow(named("Kitchen"));
  transport->clear();
  advance(0.5);
  tap(*sheet->buttonViewAtIndex(sheet->destructiveButtonIndex()));
  settle();
  EXPECT_EQ(sentBy(named("Den")), std::vector<std::string>{R"(["sync","-"])"});
  EXPECT_TRUE(sentBy(named("Kitchen")).empty());
  EXPECT_TRUE(sentBy(named("Porch")).empty()) << "alone in its group already";
  EXPECT_EQ(YVSyncedPlaylist::count(), 3);
}

}  // namespace
}  // namespace yarvo
