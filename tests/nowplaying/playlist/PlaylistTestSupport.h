#pragma once

// The Playlist page against the fake music server: a player of the server
// whose playlist the fake keeps (FakePlaylist), answering the paged status
// commands, the playlist edits, the saved playlists' name search, the
// playlist's name and the save; Now Playing with the page in its pager,
// in a window, on the virtual clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "browse/ui/BVTableView.h"
#include "nowplaying/NowPlayingLayouts.h"
#include "nowplaying/NowPlayingViewController.h"
#include "nowplaying/playlist/NPUIPlaylist.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "server/BayeuxFixture.h"
#include "server/appstate/YVAppState.h"
#include "server/players/YVPlayer.h"
#include "server/players/YVPlayerListReconciler.h"
#include "server/YVServer.h"
#include "shell/ScreenRegistry.h"
#include "support/FakePlaylist.h"
#include "support/ui/UiTestSupport.h"

namespace yarvo::test {

// Track records as a server lists them.
inline std::vector<Value> tracksNamed(int count, const std::string& prefix = "Track") {
  std::vector<Value> tracks;
  for (int i = 0; i < count; ++i) {
    tracks.push_back({{"id", 1000 + i},
                      {"title", prefix + " " + std::to_string(i)},
                      {"artist", "Artist " + std::to_string(i % 7)},
                      {"album", "Album " + std::to_string(i / 10)},
                      {"duration", 180 + i},
                      {"url", "file:///music/" + std::to_string(i) + ".flac"}});
  }
  return tracks;
}

struct PlaylistFixture : ::testing::Test {
  // The fake's state, read on the server thread: declared before the fake.
  FakePlaylist playlist;
  std::mutex mutex;
  std::vector<std::string> savedNames;  // the server's saved playlists
  Value nameReply = Value::object();    // the reply to the playlist's name
  std::vector<Value> commands;          // every command received for the player
  std::atomic<bool> saveFails{false};   // the save answers without data
  std::atomic<bool> checksStall{false}; // the name checks get no answer
  // Runs on the server thread after a playlist edit was applied, before
  // its reply goes out.
  std::function<void(const Value& words)> afterEdit;
  BayeuxFixture f{false};

  std::string playerId;
  std::shared_ptr<YVPlayer> player;
  std::shared_ptr<NPUIPlaylist> page;
  std::shared_ptr<NowPlayingViewController> np;
  std::shared_ptr<platform::ui::NavigationController> nav;
  std::shared_ptr<platform::ui::Window> window;
  std::vector<layouts::PlaylistItemContextMenuRequest> menus;

  static platform::Scheduler& scheduler() { return platform::Scheduler::main(); }

  void SetUp() override {
    scheduler().useVirtualClock(true);
    ScreenRegistry::clear();
    YVAppState::setMAC("00:04:20:aa:bb:cc");
    YVAppState::addAppState(Value("1.2"), Value("NowPlayingHelp"));
    for (const char* key : {"partyModeEnabled", "PartyModeKidsMode", "PartyModeBlockPlaylistManagement"}) {
      YVAppState::removeAppStateForKey(Value(key));
    }
    static int n = 0;
    char id[32];
    snprintf(id, sizeof id, "00:04:20:00:60:%02x", ++n & 0xff);
    playerId = id;
    {
      // A test may run SetUp again for its next case.
      std::lock_guard lock(mutex);
      commands.clear();
    }
    f.script([this](const Value& request, const std::string&) { return answer(request); });
    f.start();
    // Servers of earlier tests in the process stay registered.
    YVServer::setCurrentServer(f.server);
    ASSERT_TRUE(f.waitSubscribed());
    ScreenRegistry::registerLayout(layouts::kPlaylistItemContextMenu,
                                   layouts::PlaylistItemContextMenuFactory([this](layouts::PlaylistItemContextMenuRequest r) {
                                     menus.push_back(std::move(r));
                                     return std::make_shared<platform::ui::ViewController>();
                                   }));
  }

  void TearDown() override {
    window.reset();
    nav.reset();
    np.reset();
    page.reset();
    YVPlayer::setCurrentPlayer(nullptr);
    scheduler().advance(2);
    scheduler().useVirtualClock(false);
    ScreenRegistry::clear();
  }

  // ---- the fake server's side (server thread) ----
  std::optional<Value> answer(const Value& request) {
    if (!request.is_array() || request.size() != 2 || !request[1].is_array() || request[1].empty()) return Value::object();
    const Value& words = request[1];
    const std::string command = words[0].is_string() ? words[0].get<std::string>() : "";
    if (request[0] == playerId) {
      std::lock_guard lock(mutex);
      commands.push_back(words);
    }
    if (command == "status") return statusFor(words);
    if (command == "playlists") {
      if (checksStall) return std::nullopt;
      return savedPage(words);
    }
    if (command == "playlist" && words.size() > 2 && words[1] == "name") {
      std::lock_guard lock(mutex);
      return nameReply;
    }
    if (command == "playlist" && words.size() > 2 && words[1] == "save") {
      std::lock_guard lock(mutex);
      if (saveFails) return Value();
      savedNames.push_back(words[2].is_string() ? words[2].get<std::string>() : "");
      return Value{{"__playlist_id", 77}};
    }
    if (playlist.apply(words) && afterEdit) afterEdit(words);
    return Value::object();
  }
  Value statusFor(const Value& words) {
    Value status = playlist.status(words);
    status["mode"] = "play";
    status["power"] = 1;
    status["player_connected"] = 1;
    return status;
  }
  // ["playlists", start, count, "search:<text>"]: the names holding the
  // text in any case, a page of them.
  Value savedPage(const Value& words) {
    std::string search;
    for (const Value& w : words) {
      if (w.is_string() && w.get<std::string>().rfind("search:", 0) == 0) search = w.get<std::string>().substr(7);
    }
    auto lower = [](std::string s) {
      for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return s;
    };
    std::lock_guard lock(mutex);
    std::vector<Value> hits;
    for (const auto& name : savedNames) {
      if (lower(name).find(lower(search)) != std::string::npos) hits.push_back({{"id", 500 + hits.size()}, {"playlist", name}});
    }
    const int start = words.size() > 1 ? int32Of(words[1]) : 0;
    const int count = words.size() > 2 ? int32Of(words[2]) : 0;
    Value loop = Value::array();
    for (int i = start; i < std::min<int>(static_cast<int>(hits.size()), start + count); ++i) loop.push_back(hits[static_cast<size_t>(i)]);
    Value reply{{"count", hits.size()}};
    if (!loop.empty()) reply["playlists_loop"] = loop;
    return reply;
  }

  // ---- the client's side ----
  // Runs the loop until done, the virtual clock going on by 0.1 s a turn.
  static bool settle(const std::function<bool()>& done, double seconds = 5) {
    return platform::runloop::runUntil(
        [&] {
          if (done()) return true;
          scheduler().advance(0.1);
          return false;
        },
        seconds);
  }
  // Runs the loop a while (replies that should not come get their chance).
  static void idle(double virtualSeconds = 1) {
    const double until = scheduler().now() + virtualSeconds;
    settle([&] { return scheduler().now() >= until; });
  }

  // The player of the fake with the playlist, current, its status in.
  void connectPlayer(int tracks, int current = 0) {
    playlist.setTracks(tracksNamed(tracks), current);
    YVPlayerListReconciler::reconcile(
        f.server, Value{{"players_loop", Value::array({{{"playerid", playerId}, {"name", "Den"}, {"isplayer", 1},
                                                         {"connected", 1}, {"model", "baby"}}})}});
    player = YVPlayer::findPlayer(playerId);
    ASSERT_TRUE(player);
    YVPlayer::setCurrentPlayer(player);
    ASSERT_TRUE(settle([&] { return player->playlist_tracks() == tracks && player->timestamp() == playlist.timestamp(); }));
  }
  // Now Playing with the page, on the Playlist page, in a window.
  void showPage() {
    page = std::make_shared<NPUIPlaylist>();
    np = std::make_shared<NowPlayingViewController>(nullptr, page);
    nav = std::make_shared<platform::ui::NavigationController>(np);
    window = makeTestWindow();
    window->setRootViewController(nav);
    window->layoutIfNeeded();
    np->goToPage("Playlist");
    scheduler().advance(1);
    window->layoutIfNeeded();
  }
  // Both, and the copy loaded.
  void load(int tracks, int current = 0) {
    connectPlayer(tracks, current);
    showPage();
    ASSERT_TRUE(settle([&] { return copyMatchesServer(); })) << "copy " << page->theList().size();
  }

  // The copy holds the server's tracks, each at its index (by id and
  // title: test playlists share their ids).
  bool copyMatchesServer() const {
    const auto server = playlist.tracks();
    const auto& copy = page->theList();
    if (copy.size() != server.size()) return false;
    for (size_t i = 0; i < copy.size(); ++i) {
      for (const char* key : {"id", "title"}) {
        if (copy[i].value(key, Value()) != server[i].value(key, Value())) return false;
      }
    }
    return true;
  }
  // The status pages asked (the "status" commands with a number start).
  std::vector<std::pair<int, int>> pagesAsked() {
    std::vector<std::pair<int, int>> pages;
    std::lock_guard lock(mutex);
    for (const Value& w : commands) {
      if (w[0] == "status" && w.size() > 2 && w[1].is_number()) pages.emplace_back(int32Of(w[1]), int32Of(w[2]));
    }
    return pages;
  }
  std::vector<std::string> commandsSent(const std::string& word) {
    std::vector<std::string> out;
    std::lock_guard lock(mutex);
    for (const Value& w : commands) {
      if (w[0] == word) out.push_back(toJsonText(w));
    }
    return out;
  }
  bool waitForCommand(const std::string& text) {
    return settle([&] {
      std::lock_guard lock(mutex);
      return std::any_of(commands.begin(), commands.end(), [&](const Value& w) { return toJsonText(w) == text; });
    });
  }
  // The player's status as its subscription gets it now.
  void pushStatus() {
    f.fake.bayeux().pushToSubscriptions("/slim/playerstatus/" + playerId, statusFor(Value::array({"status", "-", 1})));
  }

  BVTableView& table() const { return *page->tableView(); }
  std::vector<int> sectionRows() const {
    std::vector<int> rows;
    for (int s = 0; s < table().numberOfSections(); ++s) rows.push_back(table().numberOfRowsInSection(s));
    return rows;
  }
};

}  // namespace yarvo::test
