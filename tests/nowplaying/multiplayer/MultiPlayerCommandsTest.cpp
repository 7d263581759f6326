// The commands of the Multi Player page's row controls as the fake server
// receives them, over the real Bayeux requests and stream on loopback; the
// Wake-on-LAN packet as a receiver on loopback gets it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "nowplaying/NPUIMultiStateButton.h"
#include "nowplaying/NPUISlider.h"
#include "nowplaying/multiplayer/MultiPlayerTestSupport.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/UdpSocket.h"
#include "server/BayeuxFixture.h"
#include "server/discovery/WakeOnLan.h"
#include "support/LoopbackInterfaces.h"
#include "support/model/ModelTestContext.h"

namespace yarvo {
namespace {

using platform::runloop::runUntil;
using namespace platform::ui;

// Runs the page against a fake server over real requests, so the tests wait on the real run loop
// and not on a virtual clock. The usual course is to create players, group them, choose the
// current one, call show(), work a control and then compare the commands the server got for each
// player.
class MultiPlayerCommands : public ::testing::Test, public test::MultiPlayerScreen {
 protected:
  void SetUp() override {
    // Wake-on-LAN packets stay on loopback (the context is made afresh with
    // it, before the model's objects).
    WakeOnLan::Settings wake;
    // Both the address and the interface list are replaced, so that a wake packet sent by a test
    // cannot reach the local network.
    wake.network.bindAddress = test::kLoopbackAddress;
    wake.network.interfaces = [] { return test::loopbackInterfaces(); };
    test::remakeModelContext([&](ModelContext::Options& options) { options.parameters.set(wake); });
    // Comes after the context is remade, so that the value is set on the context the test really
    // uses.
    YVAppState::setMAC(test::kOwnMAC);
    // Statuses get no answer: the tests set the players' values themselves.
    f.script([](const Value& request, const std::string&) -> std::optional<Value> {
      // No value is returned for a status request, while other requests get an empty object as
      // their answer. A status reply could otherwise overwrite what a test has set on a player.
      if (request[1][0] == "status") return std::nullopt;
      return Value::object();
    });
    f.start();
    f.server->setName("Den Server");
    YVServer::setCurrentServer(f.server);
    // Waits for the subscription, so that a test does not begin while the connection is still
    // being set up.
    ASSERT_TRUE(f.waitSubscribed());
  }
  // Members of this class are destroyed before its bases, so the screen is closed here, while the
  // server fixture `f` still exists.
  void TearDown() override { closeScreen(); }
  // Gives the real loop 20 milliseconds, enough for work that is already queued to run.
  void runPending() override { platform::runloop::runFor(0.02); }

  std::shared_ptr<YVPlayer> player(const std::string& name, bool on = true) {
    // Static, so the numbering goes on from test to test and a new player does not pick up the
    // state of an earlier one. Only the last byte varies, so ids repeat after 256 players.
    static int count = 0;
    char id[32];
    snprintf(id, sizeof id, "00:04:20:00:71:%02x", ++count & 0xff);
    auto p = YVPlayer::YVPlayerWithID(id, f.server);
    p->setName(name);
    p->setIsplayer(true);
    p->setPower(on ? YVSyncedFeatures::kOn : YVSyncedFeatures::kOff);
    p->setVolFeatures(YVSyncedFeatures::kPreciseVolume);
    p->setDigitalVolumeControl(true);
    return p;
  }
  // A sync group of the players, the first its master.
  static std::shared_ptr<YVSyncedPlaylist> group(const std::vector<std::shared_ptr<YVPlayer>>& players) {
    return YVSyncedPlaylist::syncedPlaylistWithMaster(players.front(), players);
  }

  // The player's commands but the queries a current player makes.
  std::vector<std::string> commandsFor(const std::shared_ptr<YVPlayer>& p) {
    // Commands are compared as JSON text. "status" is searched for with its quotes and so matches
    // only as a whole string, while the other words match anywhere in the text. A command such as
    // ["power",1] contains none of them and is kept.
    std::vector<std::string> out;
    for (const auto& m : f.postedOn("/slim/request")) {
      if (m["data"]["request"][0] != p->playerID()) continue;
      const std::string command = toJsonText(test::commandOf(m));
      bool query = false;
      for (const char* word : {"\"status\"", "getexternalvolumeinfo", "playerpref", "alarms"})
        query = query || command.find(word) != std::string::npos;
      if (!query) out.push_back(command);
    }
    return out;
  }
  // The player's commands once that many have come, and a moment later (so
  // that one too many would show).
  std::vector<std::string> settled(const std::shared_ptr<YVPlayer>& p, size_t count) {
    // A timeout is recorded as a failure but does not end the test: the caller still gets the
    // shorter list, and its comparison shows what did arrive.
    EXPECT_TRUE(runUntil([&] { return commandsFor(p).size() >= count; }, 5)) << count;
    // The condition is never true, so this simply runs the loop for the full 0.2 seconds.
    runUntil([] { return false; }, 0.2);
    return commandsFor(p);
  }

  TableViewCell& rowOfPlayer(const std::shared_ptr<YVPlayer>& p) {
    // A player without a row gives a negative number. That is reported, and row 0 is then used so
    // that the table is not asked for an invalid row.
    const int row = rowOf(0, p);
    EXPECT_GE(row, 0) << p->name();
    TableViewCell* cell = cellAt(0, std::max(row, 0));
    EXPECT_TRUE(cell);
    return *cell;
  }
  template <class T>
  T& control(TableViewCell& cell, int tag) {
    // Tags repeat from row to row, so the search stays within one cell's content view. The cast
    // also checks that the tag belongs to a control of the expected type.
    auto* view = dynamic_cast<T*>(cell.contentView()->viewWithTag(tag));
    EXPECT_TRUE(view) << tag;
    return *view;
  }

  test::BayeuxFixture f{false};
};

// The button's mode names the present state, and a tap asks for the opposite: "off" sends power 1
// and "on" sends power 0. The selected state changes at once, before the server has answered.
TEST_F(MultiPlayerCommands, APowerButtonSendsTheStateItDoesNotShow) {
  const auto on = player("Kitchen", true);
  const auto off = player("Porch", false);
  group({on});
  group({off});
  YVPlayer::setCurrentPlayer(on);
  show();
  auto& offButton = control<NPUIMultiStateButton>(rowOfPlayer(off), MPTag::kPower);
  EXPECT_EQ(offButton.mode(), Value("off"));
  tap(offButton);
  EXPECT_TRUE(offButton.isSelected());
  auto& onButton = control<NPUIMultiStateButton>(rowOfPlayer(on), MPTag::kPower);
  EXPECT_EQ(onButton.mode(), Value("on"));
  tap(onButton);
  EXPECT_FALSE(onButton.isSelected());
  // Both taps are made before the first wait. This works because the commands are sorted by player
  // id.
  EXPECT_EQ(settled(off, 1), std::vector<std::string>{R"(["power",1])"});
  EXPECT_EQ(settled(on, 1), std::vector<std::string>{R"(["power",0])"});
}

// The button on a group's title row names the action and not the state: a playing group offers
// "pause". One command goes to the master, and the other member gets none of its own.
TEST_F(MultiPlayerCommands, AGroupsPlayButtonPlaysAndItsPauseButtonPausesThroughTheMaster) {
  const auto master = player("Kitchen");
  const auto member = player("Den");
  group({master, member});
  const auto alone = player("Porch");
  group({alone});
  master->setMode("play");
  alone->setMode("pause");
  YVPlayer::setCurrentPlayer(master);
  show();
  TableViewCell* playing = cellAt(0, titleRowOf(master));
  ASSERT_TRUE(playing);
  auto* pause = dynamic_cast<NPUIMultiStateButton*>(playing->accessoryView());
  ASSERT_TRUE(pause);
  EXPECT_EQ(pause->mode(), Value("pause"));
  tap(*pause);
  TableViewCell* paused = cellAt(0, titleRowOf(alone));
  ASSERT_TRUE(paused);
  auto* play = dynamic_cast<NPUIMultiStateButton*>(paused->accessoryView());
  ASSERT_TRUE(play);
  EXPECT_EQ(play->mode(), Value("play"));
  tap(*play);
  EXPECT_EQ(settled(master, 1), std::vector<std::string>{R"(["pause",1])"});
  EXPECT_EQ(settled(alone, 1), std::vector<std::string>{R"(["play"])"});
  EXPECT_TRUE(commandsFor(member).empty());
  // Statuses are left unanswered here, so the labels change through the tap itself and not through
  // a report from the server.
  EXPECT_EQ(pause->accessibilityLabel(), "Play");
  EXPECT_EQ(play->accessibilityLabel(), "Pause");
}

// Muting is sent as 1 only when the server can mute and the player is not muted yet. The other
// three combinations send 0.
TEST_F(MultiPlayerCommands, ADoubleTapOnTheSliderMutesOnlyWhereTheServerCanMute) {
  struct Case {
    bool canMute;
    bool muted;
    const char* sent;
  };
  const Case cases[] = {
      {false, false, R"(["mixer","muting",0])"},
      {false, true, R"(["mixer","muting",0])"},
      {true, false, R"(["mixer","muting",1])"},
      {true, true, R"(["mixer","muting",0])"},
  };
  // Each case has a player of its own, so that exactly one command is expected for each of them.
  std::vector<std::shared_ptr<YVPlayer>> players;
  for (size_t i = 0; i < std::size(cases); ++i) {
    players.push_back(player("Player " + std::to_string(i)));
    players.back()->setMute(cases[i].muted ? YVSyncedFeatures::kOn : 0);
    group({players.back()});
  }
  YVPlayer::setCurrentPlayer(players.front());
  show();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    // The flag belongs to the server that all these players share, so it is set just before each
    // call to doMute and has to be read at that moment.
    f.server->setCanContextMenu(cases[i].canMute);
    auto& slider = control<NPUISlider>(rowOfPlayer(players[i]), MPTag::kVolumeSlider);
    page->doMute(&slider);
    EXPECT_EQ(settled(players[i], 1), std::vector<std::string>{cases[i].sent});
  }
}

TEST_F(MultiPlayerCommands, TheSliderSendsItsWholeValueAndACancelTakesThePlayersVolumeBack) {
  const auto p = player("Kitchen");
  p->setVolume(20);
  group({p});
  YVPlayer::setCurrentPlayer(p);
  show();
  auto& slider = control<NPUISlider>(rowOfPlayer(p), MPTag::kVolumeSlider);
  // Setting the value sends nothing by itself; the event on the next line does. 42.6 is rounded to
  // 43, not cut off to 42.
  slider.setValue(42.6);
  slider.sendActionsForControlEvents(ControlEvent::ValueChanged);
  EXPECT_EQ(settled(p, 1), std::vector<std::string>{R"(["mixer","volume",43,"yarvo:1"])"});
  // A cancelled touch drops the 70: the slider goes back to the player's volume, and the count of
  // commands stays at one.
  slider.setValue(70);
  slider.sendActionsForControlEvents(ControlEvent::TouchCancel);
  EXPECT_EQ(slider.value(), p->volume());
  EXPECT_EQ(commandsFor(p).size(), 1u);
}

TEST_F(MultiPlayerCommands, TheHeadersWakeButtonSendsTheMagicPacket) {
  platform::net::UdpSocket receiver;
  std::vector<std::string> received;
  receiver.setReceiveHandler([&](const platform::net::UdpSocket::Datagram& d) { received.push_back(d.bytes); });
  // Port 0 lets the system pick a free port, so the socket has to be open before localPort() is
  // handed to the server below.
  ASSERT_TRUE(receiver.open(test::kLoopbackAddress, 0));
  // The flags are combined: waking is enabled, but only on request, which the header's button then
  // makes.
  f.server->setUseWOL(WakeOnLan::kEnabled | WakeOnLan::kOnRequestOnly);
  f.server->setWOLPort(receiver.localPort());
  f.server->setWOLMAC("00:11:22:33:44:55");
  const auto p = player("Kitchen");
  group({p});
  YVPlayer::setCurrentPlayer(p);
  show();
  const auto header = page->viewForHeaderInSection(table(), 0);
  ASSERT_TRUE(header);
  auto* wake = dynamic_cast<Control*>(header->viewWithTag(MPTag::kHeaderWol));
  ASSERT_TRUE(wake);
  ASSERT_FALSE(wake->isHidden());
  wake->sendActionsForControlEvents(ControlEvent::TouchUpInside);
  ASSERT_TRUE(runUntil([&] { return !received.empty(); }, 2));
  // The length of 6 is given because the address begins with a zero byte, which would otherwise
  // end the string at once and leave it empty.
  EXPECT_EQ(received.front(), *WakeOnLan::magicPacket(std::string("\x00\x11\x22\x33\x44\x55", 6)));
}

}  // namespace
}  // namespace yarvo
