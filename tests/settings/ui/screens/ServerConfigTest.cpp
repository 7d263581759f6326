// A server's settings screen: the MAC and port checks, the name, the
// rescan modes' commands, the progress polls against the fake Bayeux
// endpoint (a refusing one included), the keyboard, and the wake packet
// after a Wake-on-LAN change.
#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/net/ArpTable.h"
#include "platform/net/UdpSocket.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Keyboard.h"
#include "server/BayeuxFixture.h"
#include "server/discovery/UdpNetwork.h"
#include "server/discovery/WakeOnLan.h"
#include "server/YVServer.h"
#include "settings/ui/screens/SettingsTestSupport.h"
#include "settings/ui/screens/YVServerConfig.h"
#include "support/LoopbackInterfaces.h"
#include "support/TestHome.h"

namespace yarvo {
namespace {

using namespace platform::ui;

// 127.0.0.1's entry in the fixture ARP table.
constexpr const char* kLoopbackMAC = "00:04:20:1a:0b:0c";

struct ServerConfig : test::SettingsScreenTest {
  std::shared_ptr<YVServer> server;
  std::shared_ptr<YVServerConfig> screen;

  void SetUp() override {
    test::SettingsScreenTest::SetUp();
    platform::net::ArpTable::setPathForTesting(test::fixturePath("arp-table.txt"));
  }
  void TearDown() override {
    // The fixture's hold on the screen is dropped before the base fixture is torn down, so the
    // screen is not kept alive past its surroundings by this pointer.
    screen.reset();
    test::SettingsScreenTest::TearDown();
    platform::net::ArpTable::setPathForTesting("");
  }
  void open(std::shared_ptr<YVServer> s) {
    server = std::move(s);
    // A plain controller goes underneath and the settings screen is pushed on top of it, so that
    // pop() can leave the screen. The poll and wake tests depend on that. A test may call open()
    // again with another server.
    show(std::make_shared<ViewController>());
    screen = YVServerConfig::initWithNibName(server);
    push(screen);
  }
  YVServerConfigLayout& views() { return screen->outlets(); }
  // The alert on screen: its message, and it goes away.
  static std::string takeAlert() {
    // An empty result means that no alert is on top, so callers compare with "" to assert silence.
    // The call also dismisses what it finds, so a second call does not report the same alert
    // again.
    auto* alert = dynamic_cast<AlertView*>(ButtonDialog::topmostVisible());
    if (!alert) return "";
    EXPECT_EQ(alert->title(), "Illegal Input");
    EXPECT_EQ(alert->buttonTitleAtIndex(alert->cancelButtonIndex()), YVAppState::globalDictString("CANCEL", "CANCEL"));
    const std::string message = alert->message();
    alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
    return message;
  }
};

TEST_F(ServerConfig, TheServersValuesShowAndANameOfItsOwnCannotBeEdited) {
  open(YVServer::initWithURLString("127.0.0.1:9000", "Living Room"));
  EXPECT_EQ(screen->title(), "Server Settings");
  EXPECT_EQ(views().serverName->text(), "Living Room");
  EXPECT_FALSE(views().serverName->isEnabled());
  EXPECT_EQ(views().url->text(), "URL: http://127.0.0.1:9000");
  EXPECT_EQ(views().detectedMAC->text(), std::string("MAC: ") + kLoopbackMAC);
  // The same address appears in two forms: the label keeps the lower case of the ARP entry, while
  // the editable field shows upper case.
  EXPECT_EQ(views().MAC->text(), "00:04:20:1A:0B:0C");  // the detected one, upper case
  EXPECT_EQ(views().port->text(), "3483");
  EXPECT_FALSE(views().MAC->isEnabled());  // Wake-on-LAN is off
  EXPECT_EQ(views().scannerButton->titleForState(ControlState::Normal), "Rescan");
  EXPECT_EQ(views().scannerModeDesc->text(), "Look for new and changed music");
  EXPECT_TRUE(views().scannerProgress->isHidden());

  // This server was given no name, so its name field is open for editing. Its address has no MAC
  // to show, hence "unknown".
  auto unnamed = YVServer::initWithURLString("127.0.0.2:9000");
  open(unnamed);
  EXPECT_TRUE(views().serverName->isEnabled());
  EXPECT_EQ(views().detectedMAC->text(), "MAC: unknown");
  typeAndReturn(*views().serverName, "Attic");
  EXPECT_EQ(unnamed->configuredName(), "Attic");
  EXPECT_EQ(unnamed->name(), "Attic");
  // The typed name must reach the stored configurations as well as the server object.
  ASSERT_TRUE(YVAppState::getAppStateForKey("serverconfigs").is_array());
  EXPECT_EQ(YVAppState::getAppStateForKey("serverconfigs")[0]["configuredName"], "Attic");
}

TEST_F(ServerConfig, AMACMustBeSixGroupsOfHexDigits) {
  auto s = YVServer::initWithURLString("127.0.0.1:9000");
  // With Wake-on-LAN off the MAC field is disabled, as the first test shows, so it is switched on
  // before the screen opens.
  s->setUseWOL(0x100);
  open(s);
  ASSERT_TRUE(views().MAC->isEnabled());
  // The cases run in order on one server, so a refused text shows what an earlier case left. The
  // first pads "0" to "00", and the next four (five groups, a "g", three digits, seven groups)
  // leave that address alone. The field holds upper case, the server lower case.
  struct Case {
    const char* typed;
    bool accepted;
    const char* shown;  // the field afterwards
    const char* wake;   // the server's wake MAC afterwards
  } cases[] = {
      {"0:1a:2b:3c:4d:5e", true, "00:1A:2B:3C:4D:5E", "00:1a:2b:3c:4d:5e"},
      {"0:1a:2b:3c:4d", false, "00:1A:2B:3C:4D:5E", "00:1a:2b:3c:4d:5e"},
      {"1g:1a:2b:3c:4d:5e", false, "00:1A:2B:3C:4D:5E", "00:1a:2b:3c:4d:5e"},
      {"100:1a:2b:3c:4d:5e", false, "00:1A:2B:3C:4D:5E", "00:1a:2b:3c:4d:5e"},
      {"0:1a:2b:3c:4d:5e:6f", false, "00:1A:2B:3C:4D:5E", "00:1a:2b:3c:4d:5e"},
      {"AA:BB:CC:DD:EE:F", true, "AA:BB:CC:DD:EE:0F", "aa:bb:cc:dd:ee:0f"},
      // Empty: back to the detected MAC.
      {"", false, "00:04:20:1A:0B:0C", kLoopbackMAC},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    typeAndReturn(*views().MAC, c.typed);
    // The empty text counts as not accepted but raises no alert; it simply restores the detected
    // address.
    const bool alerted = !c.accepted && *c.typed;
    EXPECT_EQ(takeAlert(), alerted ? "A MAC address has to contain 6 hexadecimal digits separated by \":\"s" : "");
    EXPECT_EQ(views().MAC->text(), c.shown);
    EXPECT_EQ(s->WOLMAC(), c.wake);
    // A refused text keeps the field editing.
    EXPECT_EQ(views().MAC->isFirstResponder(), alerted);
    // After a refusal the field is still being edited. Editing is ended by hand, and any alert
    // this raises is taken away, so that the next case starts without a leftover one.
    views().MAC->resignFirstResponder();
    takeAlert();
  }
  EXPECT_TRUE(screen->wolChanged());
}

TEST_F(ServerConfig, APortIsANumberFrom0To65535AndEmptyMeans3483) {
  auto s = YVServer::initWithURLString("127.0.0.1:9000");
  s->setUseWOL(0x100);
  open(s);
  // Both ends of the range are valid: 0 and 65535 are kept, while -1 and 65536 raise the alert. A
  // refused text empties the field and sets 3483. The empty text does the same without an alert.
  struct Case {
    const char* typed;
    bool alert;
    int32_t port;
    const char* shown;
  } cases[] = {
      {"0", false, 0, "0"},         {"70000", true, 3483, ""}, {"8000", false, 8000, "8000"},
      {"-1", true, 3483, ""},       {"65535", false, 65535, "65535"}, {"", false, 3483, ""},
      {"abc", true, 3483, ""},      {"65536", true, 3483, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // 7 is the expected port of no case, so a port that was never written shows up as a failure.
    // Without it, a 3483 could be left over from the case before.
    s->setWOLPort(7);
    typeAndReturn(*views().port, c.typed);
    EXPECT_EQ(takeAlert(), c.alert ? "A Port number has to be between 0 and 65535" : "");
    EXPECT_EQ(s->WOLPort(), c.port);
    EXPECT_EQ(views().port->text(), c.shown);
    // Unlike the MAC field, the port field gives up editing even after a refused text.
    EXPECT_FALSE(views().port->isFirstResponder());
  }
}

TEST_F(ServerConfig, EachModeSendsItsCommandAndARunningScanIsAborted) {
  test::BayeuxFixture bayeux;
  // The connection has to be subscribed before the screen opens, so the commands below go out over
  // a working one.
  ASSERT_TRUE(bayeux.waitSubscribed());
  open(bayeux.server);
  const Value expected[] = {Value::array({"rescan"}), Value::array({"wipecache"}), Value::array({"rescan", "playlists"})};
  for (int mode = 0; mode < 3; ++mode) {
    SCOPED_TRACE(mode);
    views().scannerMode->setSelectedSegmentIndex(mode);
    // The test sets the segment and sends the change event itself, because the description is
    // checked as the screen's answer to that event.
    views().scannerMode->sendActionsForControlEvents(ControlEvent::ValueChanged);
    EXPECT_EQ(views().scannerModeDesc->text(), YVServerConfig::scannerModeDescription(mode));
    // The count is taken before the tap, so the wait ends on a new request and back() cannot
    // return the one from the previous mode.
    const size_t before = bayeux.fake.jsonRpcRequests().size();
    views().scannerButton->sendActionsForControlEvents(ControlEvent::TouchUpInside);
    ASSERT_TRUE(platform::runloop::runUntil([&] { return bayeux.fake.jsonRpcRequests().size() > before; }, 5));
    const Value request = bayeux.fake.jsonRpcRequests().back();
    EXPECT_EQ(request["method"], "slim.request");
    // The command is the second parameter; the first is an empty string. Mode 2, for example,
    // sends ["", ["rescan", "playlists"]].
    EXPECT_EQ(request["params"], Value::array({"", expected[mode]}));
  }
  EXPECT_TRUE(screen->fullRescan());

  // The status is handed to the screen directly, with no poll involved. The number 1 counts as
  // running here, and the next test sends the string "1". From then on the same button aborts
  // instead of starting a scan.
  screen->_popScannerInfo(Value{{"data", {{"rescan", 1}}}});
  EXPECT_EQ(views().scannerButton->titleForState(ControlState::Normal), "Abort scan");
  const size_t before = bayeux.fake.jsonRpcRequests().size();
  views().scannerButton->sendActionsForControlEvents(ControlEvent::TouchUpInside);
  ASSERT_TRUE(platform::runloop::runUntil([&] { return bayeux.fake.jsonRpcRequests().size() > before; }, 5));
  EXPECT_EQ(bayeux.fake.jsonRpcRequests().back()["params"], Value::array({"", Value::array({"abortscan"})}));
}

TEST_F(ServerConfig, TheFirstRunningStatusOfAWipeFlagsTheFullRescanOnce) {
  test::BayeuxFixture bayeux;
  Value status = Value{{"rescan", "0"}};
  // The script holds status by reference, so assigning to it later changes what the fake answers
  // from the next poll on. Commands other than rescanprogress get an empty object.
  bayeux.script([&status](const Value& request, const std::string&) -> std::optional<Value> {
    if (test::commandOf(Value{{"data", {{"request", request}}}}) == Value::array({"rescanprogress"})) return status;
    return Value::object();
  });
  // Only the current server runs a full rescan.
  YVServer::setCurrentServer(bayeux.server);
  ASSERT_TRUE(bayeux.waitSubscribed());
  open(bayeux.server);
  // A request number above 0 shows that the screen has begun asking. The scripted "0" must not
  // count as a running scan.
  ASSERT_TRUE(platform::runloop::runUntil([&] { return screen->requestID() > 0; }, 5));
  EXPECT_FALSE(screen->scanRunning());

  views().scannerMode->setSelectedSegmentIndex(YVServerConfig::kWipeRescan);
  // The running status is in place before the button is tapped, so a poll that follows the tap
  // already finds the scan under way.
  status = Value{{"rescan", "1"},
                 {"totaltime", "00:01:05"},
                 {"steps", "directory,discovering_files"},
                 {"discovering_files", "42"}};
  views().scannerButton->sendActionsForControlEvents(ControlEvent::TouchUpInside);
  ASSERT_TRUE(platform::runloop::runUntil([&] { return screen->scanRunning(); }, 5));
  EXPECT_TRUE(bayeux.server->doingFullRescan());
  // The flag has moved from the screen to the server: the first running status marks the server as
  // doing a full rescan and clears the screen's own flag, so later running statuses do not mark it
  // again.
  EXPECT_FALSE(screen->fullRescan());
  EXPECT_EQ(views().scannerElapsed->text(), "00:01:05");
  // The progress comes from the step that has a value: discovering_files is "42", a percentage,
  // which gives 0.42. The step "directory" has no value in this status.
  EXPECT_DOUBLE_EQ(views().scannerProgress->progress(), 0.42);
  EXPECT_FALSE(views().scannerProgress->isHidden());
  EXPECT_EQ(views().scannerButton->titleForState(ControlState::Normal), "Abort scan");

  // The scan ends: the screen shows it; the server's own status flushes.
  status = Value{{"rescan", 0}};
  // Counting the posts before time is advanced lets the check below show that the end of the scan
  // was learned from a new request.
  const size_t polls = bayeux.postedOn("/slim/request").size();
  advance(YVServerConfig::kPollSeconds);
  ASSERT_TRUE(platform::runloop::runUntil([&] { return !screen->scanRunning(); }, 5));
  EXPECT_GT(bayeux.postedOn("/slim/request").size(), polls);
  EXPECT_TRUE(views().scannerProgress->isHidden());
  EXPECT_EQ(views().scannerButton->titleForState(ControlState::Normal), "Rescan");
}

TEST_F(ServerConfig, ARefusingServerIsAskedAgainEveryTenSecondsOnly) {
  test::BayeuxFixture bayeux;
  ASSERT_TRUE(bayeux.waitSubscribed());
  // Refusals begin after the subscription has succeeded and before the screen opens, so the first
  // poll is already a refused one.
  bayeux.fake.bayeux().failAcknowledgements("refused");
  auto polls = [&] {
    size_t n = 0;
    // Other requests on the same channel are left out; each comparison adds 1 or 0.
    for (const auto& m : bayeux.postedOn("/slim/request")) n += test::commandOf(m) == Value::array({"rescanprogress"});
    return n;
  };
  open(bayeux.server);
  ASSERT_TRUE(platform::runloop::runUntil([&] { return polls() == 1; }, 5));
  // The failure arrives; nothing is sent again at once.
  platform::runloop::runFor(0.3);
  EXPECT_EQ(polls(), 1u);
  // The retry must be waiting in the scheduler. An immediate retry would flood a server that keeps
  // refusing.
  EXPECT_TRUE(platform::Scheduler::main().isPending(screen.get(), "_getScannerStatus"));
  // Each interval brings exactly one more poll, from the second to the fourth. The short run after
  // each wait would expose an extra one.
  for (size_t step = 2; step <= 4; ++step) {
    advance(YVServerConfig::kPollSeconds);
    ASSERT_TRUE(platform::runloop::runUntil([&] { return polls() == step; }, 5));
    platform::runloop::runFor(0.2);
    EXPECT_EQ(polls(), step);
  }
  // Leaving stops the polls.
  pop();
  // The fixture still holds the screen, so the polls end because it was left and not because it
  // was destroyed. Three intervals pass and the count stays at 4.
  advance(3 * YVServerConfig::kPollSeconds);
  platform::runloop::runFor(0.2);
  EXPECT_EQ(polls(), 4u);
  EXPECT_FALSE(platform::Scheduler::main().isPending(screen.get(), "_getScannerStatus"));
}

TEST_F(ServerConfig, ARaisedKeyboardMovesThePageAboveTheFieldAndBack) {
  auto s = YVServer::initWithURLString("127.0.0.1:9000");
  s->setUseWOL(0x100);
  open(s);
  TextField& port = *views().port;
  port.becomeFirstResponder();
  // The screen is told which field is being edited, because its move depends on that field's
  // position.
  screen->textFieldShouldBeginEditing(port);
  const double top = views().mainView->frame().y();
  const Rect inWindow = port.convertRectToView(port.bounds(), nullptr);
  keyboard::Info info;
  info.duration = 0.25;
  // The keyboard's top edge is placed 10 points below the top of the field, in window coordinates,
  // so that it covers the field's lower part.
  info.frameEnd = Rect(0, inWindow.minY() + 10, 320, 216);
  keyboard::post(keyboard::kWillShowNotification, nullptr, info);
  advance(1);
  // The page rises until the field's bottom edge stands 2 points above the keyboard. That is the
  // field's height + 2 - 10, so a field 30 points high would move it by 22.
  EXPECT_DOUBLE_EQ(screen->keyboardOffset(), port.frame().maxY() + 2 - (port.frame().minY() + 10));
  EXPECT_DOUBLE_EQ(views().mainView->frame().y(), top - screen->keyboardOffset());
  keyboard::post(keyboard::kWillHideNotification, nullptr, info);
  advance(1);
  EXPECT_DOUBLE_EQ(views().mainView->frame().y(), top);
}

// Real UDP packets are received over loopback and counted. The base set-up runs after the model
// context is remade and before the receiver opens.
struct WakeOnLeaving : ServerConfig {
  platform::net::UdpSocket receiver;
  std::vector<std::string> packets;
  void SetUp() override {
    // Wake packets go to loopback only: a parameter of the test's model
    // context, which the fixture's own set-up keeps.
    WakeOnLan::Settings wake;
    wake.network.bindAddress = test::kLoopbackAddress;
    wake.network.interfaces = [] { return test::loopbackInterfaces(); };
    test::remakeModelContext([&](ModelContext::Options& options) { options.parameters.set(wake); });
    ServerConfig::SetUp();
    receiver.setReceiveHandler([this](const platform::net::UdpSocket::Datagram& d) { packets.push_back(d.bytes); });
    // Port 0 lets the system choose a free port. loopbackServer() reads it back and gives it to
    // the server as its wake port.
    ASSERT_TRUE(receiver.open(test::kLoopbackAddress, 0));
  }
  // The loopback server as at its registration (servers stay registered
  // for the process), waking to the receiver.
  std::shared_ptr<YVServer> loopbackServer() {
    auto s = YVServer::initWithURLString("127.0.0.1:9000");
    s->setUseWOL(0);
    s->setWOLMAC(std::nullopt);
    s->setWOLPort(receiver.localPort());
    // The setters above may cause packets themselves. A short run lets those arrive and the list
    // is then emptied, so each test counts from zero.
    platform::runloop::runFor(0.05);
    packets.clear();
    return s;
  }
  // Waits for count packets, then a little longer to see that no more come.
  bool receivedExactly(size_t count) {
    // For a count of 0 there is nothing to wait for, so the wait is skipped and the short run
    // alone shows that nothing arrives.
    if (count > 0 && !platform::runloop::runUntil([&] { return packets.size() >= count; }, 2.0)) return false;
    platform::runloop::runFor(0.05);
    return packets.size() == count;
  }
};

TEST_F(WakeOnLeaving, LeavingAfterASwitchSendsTheMagicPacket) {
  auto s = loopbackServer();
  open(s);
  views().useWOL->setOn(true);
  views().useWOL->sendActionsForControlEvents(ControlEvent::ValueChanged);
  EXPECT_EQ(s->useWOL(), 0x100u);
  EXPECT_TRUE(views().MAC->isEnabled());
  // The server wakes at once on its own when its flags change...
  ASSERT_TRUE(receivedExactly(2));
  // ...and once more as the screen is left.
  pop();
  // The list was not emptied after the first wake, so the count is cumulative: two packets from
  // the flag change and two from leaving.
  ASSERT_TRUE(receivedExactly(4));
  // The length 6 must be given, because the address starts with a zero byte and would otherwise be
  // read as an empty string. It is the address from the ARP fixture, as loopbackServer() cleared
  // the server's own.
  const std::string packet = *WakeOnLan::magicPacket(std::string("\x00\x04\x20\x1a\x0b\x0c", 6));
  EXPECT_TRUE(std::all_of(packets.begin(), packets.end(), [&](const std::string& p) { return p == packet; }));
  EXPECT_EQ(YVAppState::getAppStateForKey("serverconfigs")[0]["useWOL"], 0x100);
}

TEST_F(WakeOnLeaving, OnlyOnDemandNothingIsSentAsTheScreenIsLeft) {
  auto s = loopbackServer();
  s->setUseWOL(0x100);
  // Switching the flag on wakes by itself, so those two packets are awaited and dropped before the
  // screen opens.
  ASSERT_TRUE(receivedExactly(2));
  packets.clear();
  open(s);
  views().manualWOL->setOn(true);
  views().manualWOL->sendActionsForControlEvents(ControlEvent::ValueChanged);
  // The manual switch adds 0x10 to the 0x100 already set.
  EXPECT_EQ(s->useWOL(), 0x110u);
  EXPECT_TRUE(screen->wolChanged());
  pop();
  // Nothing was cleared since the screen opened, so this covers both the switch and the leaving:
  // neither sends a packet, although wolChanged() is true.
  EXPECT_TRUE(receivedExactly(0));
}

}  // namespace
}  // namespace yarvo
