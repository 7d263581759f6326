#pragma once

// What the tests of the Now Playing screen share: a fixture with the
// virtual clock, the recording Bayeux transport, a current server with a
// fake stream and players made by hand, the screen itself, and pages that
// record what the pager tells them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "nowplaying/NPPageCalls.h"
#include "nowplaying/NowPlayingViewController.h"
#include "nowplaying/YVNowPlayingPage.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewController.h"
#include "server/ServerFakes.h"
#include "server/SettingChange.h"
#include "server/appstate/YVAppState.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"
#include "server/players/YVSyncedPlaylist.h"

namespace yarvo::test {

// A page that records the appearance calls and the playlist calls.
class RecordingPage : public platform::ui::ViewController, public YVNowPlayingPage, public NPPlaylistPageCalls {
 public:
  RecordingPage(std::string name, std::vector<std::string>* log) : m_name(std::move(name)), m_log(log) {}
  std::string pageName() const override { return m_name; }
  std::string pageTitle() const override { return m_name; }
  std::optional<std::string> universalPageTitle() const override { return std::nullopt; }
  bool answersToggleEdit() const override { return edits; }
  void doToggleEdit() override { note("toggleEdit"); }
  std::optional<std::string> getEditLabel() const override {
    return edits ? std::optional<std::string>("Edit " + m_name) : std::nullopt;
  }
  std::optional<bool> goBackAnimated(bool) override {
    note("goBack");
    return wentBack;
  }
  std::optional<bool> canGoBack() const override { return wentBack; }
  bool goHomeAnimated(bool) override {
    note("goHome");
    return hasHome;
  }
  void viewWillAppear(bool) override { note("willAppear"); }
  void viewWillDisappear(bool) override { note("willDisappear"); }
  void updateCurrentTrack(int32_t index) override { note("current " + std::to_string(index)); }
  void checkPlaylistWithTimestamp(double, int32_t tracks) override { note("check " + std::to_string(tracks)); }
  void popCurrentTrack(const Value&) override { note("pop"); }
  void scrollHome() override { note("scrollHome"); }
  void suspend() override { note("suspend"); }
  void wakeup() override { note("wakeup"); }
  void trashList() override { note("trash"); }

  bool edits = false;
  std::optional<bool> wentBack;
  bool hasHome = false;

 private:
  void note(const std::string& what) { m_log->push_back(m_name + ": " + what); }
  std::string m_name;
  std::vector<std::string>* m_log;
};

class NowPlayingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Scheduler::main().useVirtualClock(true);
    transport = FakePlayerTransport::inFreshContext();
    YVAppState::setMAC(kOwnMAC);
    // A server of its own for each test, made current, should the tests
    // of the program share one process.
    static int port = 9100;
    server = YVServer::initWithURLString("127.0.0.1:" + std::to_string(++port));
    YVServer::setCurrentServer(server);
    YVPlayer::setCurrentPlayer(nullptr);
    streams.of(server).subscribe();
  }
  void TearDown() override {
    np.reset();
    platform::Scheduler::main().useVirtualClock(false);
  }

  static void advance(double seconds) { platform::Scheduler::main().advance(seconds); }

  // A real player of the current server with a name and a model, powered,
  // with a precise volume.
  std::shared_ptr<YVPlayer> player(const std::string& name, const std::string& model = "baby") {
    // Ids unique in the process: players outlive a test in the registry.
    static int count = 0;
    const int n = ++count;
    char id[32];
    snprintf(id, sizeof id, "00:04:20:00:%02x:%02x", (n >> 8) & 0xff, n & 0xff);
    auto p = YVPlayer::YVPlayerWithID(id, server);
    p->setName(name);
    p->setModel(model);
    p->setIsplayer(true);
    p->setPower(YVSyncedFeatures::kOn);
    p->setVolFeatures(YVSyncedFeatures::kPreciseVolume);
    return p;
  }
  // A group of the players, the first its master, without telling a server.
  static std::shared_ptr<YVSyncedPlaylist> group(const std::vector<std::shared_ptr<YVPlayer>>& players) {
    auto g = YVSyncedPlaylist::initWithMaster(players.front());
    players.front()->setSyncedPlaylist(g);
    for (size_t i = 1; i < players.size(); ++i) {
      g->addPlayer(players[i]);
      players[i]->setSyncedPlaylist(g);
    }
    return g;
  }

  // The screen, its view loaded; with recording pages when asked.
  NowPlayingViewController& load(bool recordingPages = false) {
    if (recordingPages) {
      multiPlayerPage = std::make_shared<RecordingPage>("Multi Player", &pageLog);
      playlistPage = std::make_shared<RecordingPage>("Playlist", &pageLog);
      np = std::make_shared<NowPlayingViewController>(multiPlayerPage, playlistPage);
    } else {
      np = std::make_shared<NowPlayingViewController>();
    }
    np->view();
    return *np;
  }

  // The commands sent on behalf of the player, as JSON texts.
  std::vector<std::string> sentBy(const std::shared_ptr<YVPlayer>& p) const {
    std::vector<std::string> out;
    for (const auto& post : transport->posts) {
      if (post.request->player.playerID != p->playerID()) continue;
      for (const auto& m : post.messages) {
        if (m.kind == YVPlayerRequest::kRequest) out.push_back(toJsonText(m.fragment));
      }
    }
    return out;
  }
  size_t countSent(const std::shared_ptr<YVPlayer>& p, const std::string& command) const {
    const auto sent = sentBy(p);
    return static_cast<size_t>(std::count(sent.begin(), sent.end(), command));
  }

  static void announceSetting(const std::string& key, int value) {
    platform::NotificationCenter::defaultCenter().post(kYarvoBoolSettingChanged, nullptr,
                                                       Value{{kYarvoSettingName, key}, {kYarvoSettingValue, value}});
  }

  // The bytes of a resource file (a picture to serve); empty when missing.
  static std::string resourceBytes(const std::string& fileName) {
    return platform::files::read(platform::paths::join(platform::resources::directory(), fileName)).value_or("");
  }

  // Whether two images show the same pixels (sampled).
  static bool sameLook(const platform::ui::Image& a, const platform::ui::Image& b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    if (a.pixelWidth() != b.pixelWidth() || a.pixelHeight() != b.pixelHeight()) return false;
    for (int y = 0; y < a.pixelHeight(); y += 17) {
      for (int x = 0; x < a.pixelWidth(); x += 13) {
        if (a.pixel(x, y).argb32() != b.pixel(x, y).argb32()) return false;
      }
    }
    return true;
  }

  FakeStreams streams;
  std::shared_ptr<FakePlayerTransport> transport;
  std::shared_ptr<YVServer> server;
  std::shared_ptr<NowPlayingViewController> np;
  std::vector<std::string> pageLog;
  std::shared_ptr<RecordingPage> multiPlayerPage;
  std::shared_ptr<RecordingPage> playlistPage;
};

}  // namespace yarvo::test
