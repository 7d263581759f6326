// How the hosts show their help overlay once: the rule as a table of hosts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Scheduler.h"
#include "platform/ui/ViewController.h"
#include "server/appstate/YVAppState.h"
#include "shell/HelpOverlayHost.h"
#include "shell/ScreenRegistry.h"
#include "shell/ShellLayouts.h"
#include "support/LogCapture.h"

namespace yarvo {
namespace {

using platform::Scheduler;
using platform::ui::ViewController;

// Checks when a screen gets its help overlay and when the overlay is held back. SetUp registers
// one factory per overlay kind, and each factory adds its class name to the shared list `made`, so
// a test can tell from that list what was built. A test calls showOnce, then moves the scheduler's
// virtual clock to just before or after the delay and looks at the list, the run flag and the
// modal controller. Whether an overlay was already seen is held both in the HelpRunFlag and in the
// app state under the kind's helpKey, which SetUp clears.
class HelpOverlayHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scheduler::main().useVirtualClock(true);
    ScreenRegistry::clear();
    for (const HelpOverlayKind* kind : {&help::kNowPlaying, &help::kContext, &help::kMode, &help::kMultiPlayer}) {
      // The factory runs long after this turn of the loop has ended, so it captures its own copy
      // of the name.
      const std::string name = kind->className;
      YVAppState::removeAppStateForKey(Value(kind->helpKey));
      ScreenRegistry::registerLayout(name, layouts::ScreenFactory([this, name] {
                                       made.push_back(name);
                                       return std::make_shared<ViewController>();
                                     }));
    }
  }
  void TearDown() override {
    for (const HelpOverlayKind* kind : {&help::kNowPlaying, &help::kContext, &help::kMode, &help::kMultiPlayer}) {
      YVAppState::removeAppStateForKey(Value(kind->helpKey));
    }
    ScreenRegistry::clear();
    // Emptying the registry comes first: a call that falls due in these 60 virtual seconds then
    // finds no factory and cannot present an overlay into the next test.
    Scheduler::main().advance(60);
  }

  std::vector<std::string> made;
  std::shared_ptr<ViewController> host = std::make_shared<ViewController>();
};

struct HostCase {
  const char* name;
  HelpHostRule rule;
  double delay;
  // True when showOnce itself sets the run flag, false when the flag is set only as the overlay is
  // presented.
  bool flagAtOnce;
};

TEST_F(HelpOverlayHostTest, EachHostShowsItsOverlayAfterItsDelayOnceARun) {
  const HostCase cases[] = {
      {"Now Playing", help::kNowPlayingHost, 0.0, true},
      {"multi-player page", help::kMultiPlayerHost, 0.2, true},
      {"browse list", help::kBrowseListHost, 1.0, false},
      {"track list", help::kTrackListHost, 1.0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    made.clear();
    HelpRunFlag flag;
    auto screen = std::make_shared<ViewController>();
    EXPECT_TRUE(HelpOverlayHost::showOnce(c.rule, flag, *screen));
    EXPECT_EQ(flag.shown, c.flagAtOnce) << "set when scheduled, or only at presentation";
    if (c.delay > 0) {
      // With a delay of 1.0 the clock stops at 0.99, where nothing may exist yet, and the next
      // step takes it to 1.01. A delay of 0.0 skips this block and gets only the 0.02 step.
      Scheduler::main().advance(c.delay - 0.01);
      EXPECT_TRUE(made.empty());
      EXPECT_EQ(screen->modalViewController(), nullptr);
    }
    Scheduler::main().advance(0.02);
    ASSERT_EQ(made, std::vector<std::string>{c.rule.kind.className});
    EXPECT_NE(screen->modalViewController(), nullptr) << "presented over the host";
    EXPECT_TRUE(flag.shown);
    EXPECT_FALSE(HelpOverlayHost::showOnce(c.rule, flag, *screen)) << "once a run";
    // Two more seconds outlast the longest delay in the table, so a second overlay queued by the
    // refused call would show up in the count.
    Scheduler::main().advance(2);
    EXPECT_EQ(made.size(), 1u);
  }
}

TEST_F(HelpOverlayHostTest, TheSeenMarkOnlySetsTheFlag) {
  for (const HelpHostRule* rule :
       {&help::kNowPlayingHost, &help::kMultiPlayerHost, &help::kBrowseListHost, &help::kTrackListHost}) {
    SCOPED_TRACE(rule->kind.className);
    // The stored value "1.2" counts as already seen: showOnce returns false, sets the flag and
    // leaves nothing pending.
    YVAppState::addAppState(Value("1.2"), Value(rule->kind.helpKey));
    HelpRunFlag flag;
    EXPECT_FALSE(HelpOverlayHost::showOnce(*rule, flag, *host));
    EXPECT_TRUE(flag.shown);
    EXPECT_FALSE(HelpOverlayHost::isPending(*host));
  }
  // Another value than "1.2" (an older version's mark) does not count.
  YVAppState::addAppState(Value("1.1"), Value(help::kContext.helpKey));
  HelpRunFlag flag;
  EXPECT_TRUE(HelpOverlayHost::showOnce(help::kBrowseListHost, flag, *host));
  Scheduler::main().advance(1.1);
  EXPECT_EQ(made, std::vector<std::string>{"YVHContext"});
}

TEST_F(HelpOverlayHostTest, ABrowseListThatDisappearsFirstShowsItAtItsNextAppearance) {
  HelpRunFlag flag;
  ASSERT_TRUE(HelpOverlayHost::showOnce(help::kBrowseListHost, flag, *host));
  // Cancelled after 0.6 of the 1.0 second delay. The flag is still false, which lets the next
  // showOnce schedule again.
  Scheduler::main().advance(0.6);
  HelpOverlayHost::cancel(*host);
  Scheduler::main().advance(2);
  EXPECT_TRUE(made.empty());
  EXPECT_FALSE(flag.shown) << "not shown, so not marked";
  // Appearing twice before the delay keeps one call.
  ASSERT_TRUE(HelpOverlayHost::showOnce(help::kBrowseListHost, flag, *host));
  // The second call comes at 0.5 and moves the due time from 1.0 to 1.5. At 1.1 nothing has been
  // made, and at 1.6 there is exactly one overlay.
  Scheduler::main().advance(0.5);
  ASSERT_TRUE(HelpOverlayHost::showOnce(help::kBrowseListHost, flag, *host));
  Scheduler::main().advance(0.6);
  EXPECT_TRUE(made.empty()) << "the second appearance started the delay again";
  Scheduler::main().advance(0.5);
  EXPECT_EQ(made, std::vector<std::string>{"YVHContext"});
  EXPECT_TRUE(flag.shown);
}

TEST_F(HelpOverlayHostTest, ModalScreensAndNodeMenusShowNone) {
  HelpRunFlag flag;
  EXPECT_FALSE(HelpOverlayHost::showOnce(help::kBrowseListHost, flag, *host, {.isModal = true}));
  EXPECT_FALSE(HelpOverlayHost::showOnce(help::kTrackListHost, flag, *host, {.isModal = true}));
  EXPECT_FALSE(HelpOverlayHost::showOnce(help::kBrowseListHost, flag, *host, {.isNodeMenu = true}));
  Scheduler::main().advance(2);
  EXPECT_TRUE(made.empty());
  EXPECT_FALSE(flag.shown) << "a later plain list still shows it";
  // Now Playing's rule does not ask.
  EXPECT_TRUE(HelpOverlayHost::showOnce(help::kNowPlayingHost, flag, *host, {.isModal = true}));
}

TEST_F(HelpOverlayHostTest, TheMultiPlayerPagesOverlayIsPresentedByNowPlaying) {
  auto nowPlaying = std::make_shared<ViewController>();
  HelpRunFlag flag;
  ASSERT_TRUE(HelpOverlayHost::showOnce(help::kMultiPlayerHost, flag, *host, {}, nowPlaying.get()));
  Scheduler::main().advance(0.25);
  EXPECT_EQ(host->modalViewController(), nullptr);
  EXPECT_NE(nowPlaying->modalViewController(), nullptr);
}

TEST_F(HelpOverlayHostTest, AHostOrPresenterThatWentAwayShowsNothing) {
  // The browse-list rule writes its flag at presentation, so the flag has to outlive the wait and
  // is declared outside the block.
  HelpRunFlag flag;
  {
    auto gone = std::make_shared<ViewController>();
    ASSERT_TRUE(HelpOverlayHost::showOnce(help::kBrowseListHost, flag, *gone));
  }
  {
    auto presenter = std::make_shared<ViewController>();
    HelpRunFlag other;
    // Here the host stays alive and only the presenter goes. This rule sets its flag inside
    // showOnce, so `other` may end with the block.
    ASSERT_TRUE(HelpOverlayHost::showOnce(help::kMultiPlayerHost, other, *host, {}, presenter.get()));
  }
  Scheduler::main().advance(2);
  EXPECT_TRUE(made.empty());
}

TEST_F(HelpOverlayHostTest, AnOverlayNobodyRegisteredIsLoggedAndNotShown) {
  ScreenRegistry::clear();
  test::LogCapture log;
  HelpRunFlag flag;
  // Scheduling succeeds without a registered layout. The lack is noticed only at presentation,
  // which logs the class name.
  ASSERT_TRUE(HelpOverlayHost::showOnce(help::kNowPlayingHost, flag, *host));
  Scheduler::main().advance(0.1);
  EXPECT_EQ(host->modalViewController(), nullptr);
  EXPECT_TRUE(log.mentions("YVHNowPlaying"));
}

}  // namespace
}  // namespace yarvo
