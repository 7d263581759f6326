// The user's additional servers: adding once from the field, the stored
// list's rules, removing (Wake-on-LAN off), the probe that registers the
// server behind a typed address, and a listed server's settings screen.
#include "platform/foundation/AppStateStore.h"
#include "platform/foundation/RunLoop.h"
#include "server/YVServer.h"
#include "server/YVServerProbe.h"
#include "settings/ui/screens/BVSettings.h"
#include "settings/ui/screens/SettingsTestSupport.h"
#include "settings/ui/screens/YVServerConfig.h"
#include "support/FakeMusicServer.h"

namespace yarvo {
namespace {

using namespace platform::ui;

// Exercises the list of additional servers at two levels: the static list functions of
// BVSettingsBase and the servers section of a live BVSettings screen. Both work on the app state
// entry "additionalServers", so a test seeds that entry, opens the screen, acts on its rows and
// compares what is stored with the rows shown. The entry is seeded before open() so that the
// screen starts from it. A newly added address also starts a probe in the background, which is why
// the tests wait for probesDone() before they look at the outcome.
Value stored() { return YVAppState::getAppStateForKey("additionalServers"); }

// Pumps the run loop until the count of running probes is zero and returns false if the limit
// passes first. Callers assert on it, so a probe that hangs fails there and not in a later check.
bool probesDone() {
  return platform::runloop::runUntil([] { return YVServerProbe::runningProbes() == 0; }, 10);
}

// Each case seeds the entry, adds one address and checks both the return value and the whole
// stored list. A stored value that is no list counts as empty: "oops" plus "b" gives just ["b"].
TEST(AdditionalServerList, AddsTextsOnceAndReplacesWhatIsNoList) {
  struct Case {
    const char* name;
    Value before;  // null: nothing stored
    const char* address;
    bool added;
    Value after;
  } cases[] = {
      {"first", Value(), "10.0.0.7", true, Value::array({"10.0.0.7"})},
      {"appended", Value::array({"a"}), "b", true, Value::array({"a", "b"})},
      {"listed already", Value::array({"a", "b"}), "b", false, Value::array({"a", "b"})},
      {"empty", Value::array({"a"}), "", false, Value::array({"a"})},
      {"a stored text", Value("oops"), "b", true, Value::array({"b"})},
      {"a stored dictionary", Value{{"x", 1}}, "b", true, Value::array({"b"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A null stands for a missing key, so the key is removed; this also clears what the previous
    // case left behind.
    if (c.before.is_null()) {
      YVAppState::removeAppStateForKey(Value("additionalServers"));
    } else {
      YVAppState::addAppState(c.before, "additionalServers");
    }
    EXPECT_EQ(BVSettingsBase::addAdditionalServer(c.address), c.added);
    EXPECT_EQ(stored(), c.after);
  }
  // Entries that are no texts stay stored but are not listed.
  YVAppState::addAppState(Value::array({"a", 5, "b"}), "additionalServers");
  EXPECT_EQ(BVSettingsBase::additionalServers(), (std::vector<std::string>{"a", "b"}));
  // The index counts the listed texts, not the stored entries. After "a" is removed the store
  // holds [5, "b"] but the listing is just "b", so index 1 is out of range and refused.
  EXPECT_TRUE(BVSettingsBase::removeAdditionalServer(0));
  EXPECT_EQ(stored(), Value::array({5, "b"}));
  EXPECT_FALSE(BVSettingsBase::removeAdditionalServer(1));
}

struct AdditionalServers : test::SettingsScreenTest {
  std::shared_ptr<BVSettings> screen;
  void open() {
    screen = BVSettings::initWithRootTitle("Yarvo Settings", Value());
    show(screen);
  }
  // Counts the listed addresses plus the trailing row that holds the add field, so an empty list
  // gives 1.
  int rows() { return screen->tableView()->numberOfRowsInSection(BVSettings::kServersSection); }
  TableViewCell* lastRow() { return cellAt(*screen, BVSettings::kServersSection, rows() - 1); }
  // Looks the field up anew on each call, since adding an address moves the add row down. Null if
  // the row has no cell or the tagged view is no text field.
  TextField* addField() {
    TableViewCell* cell = lastRow();
    return cell ? dynamic_cast<TextField*>(cell->contentView()->viewWithTag(BVSettings::kAddFieldTag)) : nullptr;
  }
};

TEST_F(AdditionalServers, ReturnAddsTheAddressOnceThoughEndingTheEditCommitsAgain) {
  YVAppState::addAppState(Value::array({"music.example.net"}), "additionalServers");
  open();
  ASSERT_EQ(rows(), 2);
  TextField* field = addField();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->placeholder(), "add new Server");
  EXPECT_FALSE(field->isHidden());
  // Return adds the address, and giving up the focus commits the same text a second time. The rows
  // must go from 2 to 3, not to 4.
  typeAndReturn(*field, "127.0.0.1:1");
  ASSERT_TRUE(probesDone());
  EXPECT_EQ(stored(), Value::array({"music.example.net", "127.0.0.1:1"}));
  EXPECT_EQ(rows(), 3);
  EXPECT_FALSE(field->isFirstResponder());
  EXPECT_EQ(addField()->text(), "");
  TableViewCell* added = cellAt(*screen, BVSettings::kServersSection, 1);
  EXPECT_EQ(added->textLabel()->text(), "127.0.0.1:1");
  EXPECT_EQ(added->editingAccessoryType(), TableViewCellAccessoryType::DetailDisclosureButton);
  EXPECT_EQ(screen->editingStyleForRowAtIndexPath(*screen->tableView(), {BVSettings::kServersSection, 1}),
            TableViewCellEditingStyle::Delete);
  // With two addresses listed the add row has moved from index 1 to index 2, and it alone offers
  // Insert.
  EXPECT_EQ(screen->editingStyleForRowAtIndexPath(*screen->tableView(), {BVSettings::kServersSection, 2}),
            TableViewCellEditingStyle::Insert);

  // An address already listed, and an empty field, add nothing.
  typeAndReturn(*addField(), "music.example.net");
  typeAndReturn(*addField(), "");
  EXPECT_EQ(stored(), Value::array({"music.example.net", "127.0.0.1:1"}));
  EXPECT_EQ(rows(), 3);
  EXPECT_EQ(addField()->text(), "");
}

TEST_F(AdditionalServers, TheInsertControlAddsWhatTheFieldHolds) {
  YVAppState::addAppState(Value("not a list"), "additionalServers");
  open();
  // The stored text is not a list, so no address is listed and the add row sits at index 0, the
  // row the insert below is sent to.
  ASSERT_EQ(rows(), 1);
  addField()->setText("127.0.0.1:2");
  screen->commitEditingStyle(*screen->tableView(), TableViewCellEditingStyle::Insert, {BVSettings::kServersSection, 0});
  ASSERT_TRUE(probesDone());
  EXPECT_EQ(stored(), Value::array({"127.0.0.1:2"}));
  EXPECT_EQ(rows(), 2);
}

TEST_F(AdditionalServers, TheFakeServersAddressIsFoundAndRegisteredAsConfiguredByHand) {
  test::FakeMusicServer fake;
  const std::string address = "127.0.0.1:" + std::to_string(fake.port());
  // The address must be unknown beforehand, or finding the server later would not show that the
  // probe registered it.
  ASSERT_EQ(YVServer::findServer(address), nullptr);
  open();
  typeAndReturn(*addField(), address);
  ASSERT_TRUE(probesDone());
  advance(0);
  auto server = YVServer::findServer(address);
  ASSERT_NE(server, nullptr);
  EXPECT_TRUE(server->manualServerConfig());
  // The identity equals the base URL without its last character.
  EXPECT_EQ(server->urlIdentity(), fake.baseURL().substr(0, fake.baseURL().size() - 1));

  // Its detail disclosure opens its settings screen.
  screen->accessoryButtonTappedForRowWithIndexPath(*screen->tableView(), {BVSettings::kServersSection, 0});
  settleUi();
  auto* config = dynamic_cast<YVServerConfig*>(nav->topViewController());
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->server(), server);
}

TEST_F(AdditionalServers, RemovingAnAddressSwitchesItsServersWakeOnLANOff) {
  auto server = YVServer::initWithURLString("127.0.0.1:3");
  // The value has to be nonzero so that the 0 after the removal shows a change.
  server->setUseWOL(0x110);
  YVAppState::addAppState(Value::array({"127.0.0.1:3", "10.0.0.9"}), "additionalServers");
  open();
  screen->commitEditingStyle(*screen->tableView(), TableViewCellEditingStyle::Delete, {BVSettings::kServersSection, 0});
  settleUi();
  EXPECT_EQ(server->useWOL(), 0u);
  EXPECT_EQ(YVServer::findServer("127.0.0.1:3"), server);  // still known for the run
  EXPECT_EQ(stored(), Value::array({"10.0.0.9"}));
  EXPECT_EQ(rows(), 2);
  // Written at once.
  platform::AppStateStore::standard().reloadFromDisk();
  // Reading the file again replaces the values in memory, so this check passes only if the removal
  // had already reached the disk.
  EXPECT_EQ(platform::AppStateStore::standard().stored("additionalServers"), Value::array({"10.0.0.9"}));
  // An unknown server's address goes the same way.
  screen->commitEditingStyle(*screen->tableView(), TableViewCellEditingStyle::Delete, {BVSettings::kServersSection, 0});
  EXPECT_EQ(stored(), Value::array());
}

}  // namespace
}  // namespace yarvo
