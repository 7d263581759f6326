// Keeping the desktop's screen saver away, and hearing the screen lock,
// against a fake screen saver on a private session bus.
#include <gtest/gtest.h>

#include <vector>

#include "platform/desktop/ScreenSaver.h"
#include "platform/foundation/RunLoop.h"
#include "support/DBusPeer.h"

namespace yarvo::platform::desktop {
namespace {

using platform::runloop::runFor;
using platform::runloop::runUntil;

struct FakeScreenSaver : ::testing::Test {
  void SetUp() override {
    ScreenSaver::resetForTesting();
    ASSERT_TRUE(saver.serveScreenSaver());
  }
  void TearDown() override { ScreenSaver::resetForTesting(); }
  test::DBusPeer saver;
};

TEST_F(FakeScreenSaver, OneInhibitionAndItsRelease) {
  ScreenSaver::setInhibited(true);
  ScreenSaver::setInhibited(true);
  ASSERT_TRUE(runUntil([&] { return saver.screenSaverCalls().size() == 1; }, 5));
  EXPECT_TRUE(ScreenSaver::isInhibited());
  ScreenSaver::setInhibited(false);
  ASSERT_TRUE(runUntil([&] { return saver.screenSaverCalls().size() == 2; }, 5));
  runFor(0.1);
  EXPECT_EQ(saver.screenSaverCalls(), (std::vector<std::string>{"Inhibit 42", "UnInhibit 42"}));
  EXPECT_FALSE(ScreenSaver::isInhibited());
}

TEST_F(FakeScreenSaver, AReleaseBeforeTheAnswerStillReleases) {
  ScreenSaver::setInhibited(true);
  ScreenSaver::setInhibited(false);  // the Inhibit call is still on its way
  ASSERT_TRUE(runUntil([&] { return saver.screenSaverCalls().size() == 2; }, 5));
  EXPECT_EQ(saver.screenSaverCalls(), (std::vector<std::string>{"Inhibit 42", "UnInhibit 42"}));
}

TEST_F(FakeScreenSaver, TheLockIsHeard) {
  std::vector<bool> heard;
  ScreenSaver::watchActive([&heard](bool active) { heard.push_back(active); });
  runFor(0.1);  // the match rule reaches the bus
  saver.sendActiveChanged(true);
  saver.sendActiveChanged(false);
  ASSERT_TRUE(runUntil([&] { return heard.size() == 2; }, 5));
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace yarvo::platform::desktop
