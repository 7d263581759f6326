/*
 * Covers version comparison, the choice between phone and tablet, and the lookup and filling of
 * localized texts. The device kind is read from the environment once in a process, so the phone is
 * tested in this process and the tablet in a child process. The localized strings are shared state
 * too: the test looks a key up before it installs a table, then again after.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/foundation/Text.h"
#include "platform/ui/Device.h"
#include "platform/ui/Localized.h"
#include "platform/ui/Screen.h"

using namespace yarvo::platform;
using namespace yarvo::platform::ui;

TEST(Device, VersionTextsCompareNumberByNumber) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  // Parts compare as numbers, so 4.10 is above 4.2. Missing parts count as zero, which makes "4"
  // equal "4.0" and the empty text equal "0".
  const Case cases[] = {
      {"4.10", "4.2", 1}, {"4.2", "4.10", -1}, {"4", "4.0", 0},    {"4.0.1", "4", 1},
      {"3.9", "4", -1},   {"10", "9", 1},      {"4.3b", "4.3a", 1}, {"", "0", 0},
      {"7.10", "7.4", 1}, {"4.3", "4.3", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(compareVersionTexts(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(Device, APhoneByDefault) {
  // Must run before the first question to Device, because that answer is kept.
  unsetenv("YARVO_DEVICE");
  EXPECT_TRUE(Device::isPhone());
  EXPECT_FALSE(Device::isPad());
  EXPECT_TRUE(Device::isOS4());
  EXPECT_TRUE(Device::isMinVersion("4.2"));
  EXPECT_FALSE(Device::isMinVersion("4.10"));
  EXPECT_EQ(Screen::main().bounds(), Rect(0, 0, 320, 480));
  // Decided once: a later change of the environment changes nothing.
  setenv("YARVO_DEVICE", "tablet", 1);
  EXPECT_FALSE(Device::isPad());
}

TEST(Device, ATabletWhenAsked) {
  // The kind is decided once in a process, so the tablet is asked for in a
  // process of its own: the test program started anew, running this test.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child exits with 0 only if all three checks hold, and stderr names the one that failed.
  // std::_Exit runs no destructors or exit handlers, so the test home is removed by hand before
  // it.
  EXPECT_EXIT(
      {
        setenv("YARVO_DEVICE", "tablet", 1);
        const bool pad = Device::isPad() && !Device::isPhone();
        const bool bounds = Screen::main().bounds() == Rect(0, 0, 768, 1024);
        const bool landscape =
            Screen::main().sizeForOrientation(InterfaceOrientation::LandscapeLeft) == (Size{1024, 768});
        if (!pad) std::fputs("not a tablet\n", stderr);
        if (!bounds) std::fputs("not the tablet's bounds\n", stderr);
        if (!landscape) std::fputs("not the tablet's landscape size\n", stderr);
        // The child's own test home goes with it.
        std::error_code ec;
        if (const char* home = std::getenv("YARVO_HOME")) std::filesystem::remove_all(home, ec);
        std::_Exit(pad && bounds && landscape ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(Localized, TranslationsAndSafePlaceholders) {
  EXPECT_EQ(localizedString("Rating -"), "Rating -");
  setLocalizedStrings(yarvo::Value::parse(R"({"Rating -": "Bewertung -", "Empty": ""})"));
  EXPECT_EQ(localizedString("Rating -"), "Bewertung -");
  // An empty translation counts as none, so the key itself comes back.
  EXPECT_EQ(localizedString("Empty"), "Empty");
  EXPECT_EQ(fillPlaceholders("Page %D of %D, %@", {"2", "3", "Now Playing"}), "Page 2 of 3, Now Playing");
  EXPECT_EQ(fillPlaceholders("%d stars.", {"4"}), "4 stars.");
  // The one argument fills the first placeholder and the next two become empty, leaving three
  // spaces in a row. The unsupported %n stays as written and %% becomes a single percent sign.
  EXPECT_EQ(fillPlaceholders("%@ %@ %s %n 100%%", {"only"}), "only   %n 100%");
}
