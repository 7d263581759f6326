/*
 * Checks the canonical text of MAC addresses, the conversion of one server record from and to its
 * stored Value, and the list functions that find, replace and migrate records. A stored Value goes
 * through fromValue into a ServerConfigRecord and back through toValue, with MACs brought to one
 * form so that they compare equal. Matching is tested on a list passed in, while replacing and the
 * legacy key work on the shared app state and are read again from disk to show that they were
 * written.
 */
#include <gtest/gtest.h>

#include "platform/foundation/AppStateStore.h"
#include "platform/foundation/Paths.h"
#include "server/MacAddressText.h"
#include "server/config/ServerConfigList.h"
#include "server/appstate/YVAppState.h"

namespace yarvo {
namespace {

// A single digit is padded, so "0:1a:..." becomes "00:1a:...". Five groups, a group of three
// digits, other text and empty text all give no value instead of a partial address.
TEST(MacAddressText, OneCanonicalLowerCaseZeroPaddedForm) {
  struct Case {
    const char* text;
    std::optional<std::string> canonical;
  } cases[] = {
      {"00:1A:2B:3C:4D:5E", "00:1a:2b:3c:4d:5e"}, {"0:1a:2b:3c:4d:5e", "00:1a:2b:3c:4d:5e"},
      {"00:1a:2b:3c:4d:5e", "00:1a:2b:3c:4d:5e"}, {"00:1a:2b:3c:4d", std::nullopt},
      {"00:1a:2b:3c:4d:1ff", std::nullopt},       {"kitchen", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(canonicalMACText(c.text), c.canonical) << c.text;
}

TEST(ServerConfigRecord, ReadsTolerantlyAndWritesOnlyWhatIsSet) {
  // Several values have the wrong type on purpose: the text "272" reads as the number 272, and 1
  // reads as true.
  const Value stored = {{"name", "Kitchen"}, {"MAC", "00:1A:2B:3C:4D:5E"}, {"useWOL", "272"},
                        {"WOLPort", 9}, {"WOLMAC", 12}, {"manualConfig", 1}, {"URL", Value::array()}};
  const ServerConfigRecord record = ServerConfigRecord::fromValue(stored);
  EXPECT_EQ(record.name, std::optional<std::string>("Kitchen"));
  EXPECT_EQ(record.MAC, std::optional<std::string>("00:1a:2b:3c:4d:5e"));
  EXPECT_EQ(record.useWOL, std::optional<uint32_t>(272));
  EXPECT_EQ(record.portToWake(), 9);
  EXPECT_EQ(record.WOLMAC, std::optional<std::string>("12"));  // kept as text, no MAC
  EXPECT_EQ(record.manualConfig, std::optional<bool>(true));
  // Without a configuredName the name itself is used; further down, configuredName is set and is
  // returned.
  EXPECT_EQ(record.nameToConfigure(), std::optional<std::string>("Kitchen"));

  // A value that is not an object gives an empty record, whose port falls back to 3483 and which
  // writes no keys at all.
  const ServerConfigRecord empty = ServerConfigRecord::fromValue(Value("not a record"));
  EXPECT_EQ(empty, ServerConfigRecord{});
  EXPECT_EQ(empty.portToWake(), 3483);
  EXPECT_EQ(empty.toValue(), Value::object());

  ServerConfigRecord written;
  written.URL = "http://192.168.1.20:9000";
  written.configuredName = "Den";
  written.useWOL = 0x100;
  // An explicit false differs from an unset field: it is written out, while name, MAC, WOLPort and
  // WOLMAC stay absent.
  written.manualConfig = false;
  EXPECT_EQ(written.toValue(), Value({{"URL", "http://192.168.1.20:9000"}, {"configuredName", "Den"},
                                      {"useWOL", 256}, {"manualConfig", false}}));
  EXPECT_EQ(written.nameToConfigure(), std::optional<std::string>("Den"));
  EXPECT_EQ(ServerConfigRecord::fromValue(written.toValue()), written);
}

TEST(ServerConfigList, MatchesByMACThenNameThenURL) {
  // The text at index 0 is no record and must be skipped, yet it still counts as a position: match
  // 2 below means the second Kitchen.
  const Value list = {
      "not a record",
      {{"name", "Kitchen"}, {"MAC", "00:00:00:00:00:01"}, {"URL", "http://a:9000"}},
      {{"name", "Kitchen"}, {"MAC", "00:00:00:00:00:02"}, {"URL", "http://b:9000"}},
      {{"name", "Den"}, {"URL", "http://c:9000"}},
      {{"URL", "http://d:9000"}},
  };
  using Mac = std::optional<std::string>;
  struct Case {
    Mac mac;
    std::optional<std::string> name;
    const char* url;
    // Index into list of the expected record; no value means that nothing may match.
    std::optional<size_t> match;
  } cases[] = {
      // The server whose MAC is known takes its own record, never the other by name.
      {"00:00:00:00:00:02", "Kitchen", "http://x:9000", 2},
      {"00:00:00:00:00:02", std::nullopt, "http://x:9000", 2},
      {"00:00:00:00:00:02", "Kitchen", "http://a:9000", 2},
      {"0:0:0:0:0:2", std::nullopt, "http://x:9000", 2},  // compared in canonical form
      // Another MAC skips the MAC records; the name finds a record without one.
      {"00:00:00:00:00:09", "Den", "http://x:9000", 3},
      {"00:00:00:00:00:09", "Kitchen", "http://x:9000", std::nullopt},
      // Without a MAC the name decides; a record with another name is skipped.
      {std::nullopt, "Kitchen", "http://b:9000", 1},
      {std::nullopt, "Attic", "http://c:9000", std::nullopt},
      {std::nullopt, "Attic", "http://d:9000", 4},
      // Without MAC and name, only the URL.
      {std::nullopt, std::nullopt, "http://d:9000", 4},
      {std::nullopt, std::nullopt, "http://c:9000", 3},
      {std::nullopt, std::nullopt, "http://z:9000", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto found = ServerConfigList::findRecordIn(list, c.mac, c.name, c.url);
    // Must come before the comparison below: once both sides agree on whether there is a match,
    // c.match can be dereferenced whenever found is set.
    ASSERT_EQ(found.has_value(), c.match.has_value()) << c.mac.value_or("-") << " " << c.name.value_or("-") << " " << c.url;
    if (!found) continue;
    EXPECT_EQ(*found, list[*c.match]) << c.url;
  }
  EXPECT_FALSE(ServerConfigList::findRecordIn(Value("not a list"), std::nullopt, std::nullopt, "http://d:9000"));
}

TEST(ServerConfigList, ReplacingMovesTheRecordToTheEndAndWritesAtOnce) {
  const Value kitchen = {{"name", "Kitchen"}, {"URL", "http://a:9000"}};
  const Value den = {{"name", "Den"}, {"URL", "http://b:9000"}};
  // Kitchen is stored twice. Replacing it removes both equal copies and appends the new record, so
  // three entries become two: den, then the updated one.
  YVAppState::addAppState(Value::array({kitchen, den, kitchen}), ServerConfigList::kKey);
  EXPECT_EQ(ServerConfigList::findRecord(std::nullopt, "Den", "http://b:9000"), den);

  ServerConfigRecord updated = ServerConfigRecord::fromValue(kitchen);
  updated.useWOL = 0x100;
  ServerConfigList::replaceRecord(kitchen, updated);
  const Value expected = Value::array({den, updated.toValue()});
  EXPECT_EQ(YVAppState::getAppStateForKey(ServerConfigList::kKey), expected);
  // Flushed at once: a fresh read of the file has it.
  platform::AppStateStore::standard().reloadFromDisk();
  EXPECT_EQ(YVAppState::getAppStateForKey(ServerConfigList::kKey), expected);

  // A first record for a server starts the list.
  YVAppState::removeAppStateForKey(ServerConfigList::kKey);
  // With no old record there is nothing to remove, and the missing list is created with this one
  // entry.
  ServerConfigList::replaceRecord(std::nullopt, updated);
  EXPECT_EQ(YVAppState::getAppStateForKey(ServerConfigList::kKey), Value::array({updated.toValue()}));
}

TEST(ServerConfigList, LegacyWakeMACIsReadCanonicallyAndRemoved) {
  EXPECT_FALSE(ServerConfigList::legacyWOLMAC());
  // Text that is no MAC address reads the same as a missing key.
  YVAppState::addAppState("nonsense", ServerConfigList::kLegacyWOLMACKey);
  EXPECT_FALSE(ServerConfigList::legacyWOLMAC());
  YVAppState::addAppState("0:1A:2B:3C:4D:5E", ServerConfigList::kLegacyWOLMACKey);
  EXPECT_EQ(ServerConfigList::legacyWOLMAC(), std::optional<std::string>("00:1a:2b:3c:4d:5e"));
  ServerConfigList::removeLegacyWOLMAC();
  EXPECT_FALSE(ServerConfigList::legacyWOLMAC());
  // Reading the file again shows that the removal reached the disk and not just the copy in
  // memory.
  platform::AppStateStore::standard().reloadFromDisk();
  EXPECT_TRUE(YVAppState::getAppStateForKey(ServerConfigList::kLegacyWOLMACKey).is_null());
}

}  // namespace
}  // namespace yarvo
