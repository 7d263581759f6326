#pragma once

// The browse screens under test: the virtual clock, the shell's double
// with the fake Now Playing, the player model's recording transport and a
// current player, the lists' fake loaders, and recording stand-ins for the
// screens of other libraries (context menus, look-ups, help).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../ListTestSupport.h"
#include "browse/YVAlbums.h"
#include "browse/YVArtists.h"
#include "browse/YVGenres.h"
#include "browse/YVPlaylists.h"
#include "browse/YVSortedAlbums.h"
#include "browse/ui/BVAlbumsPrefetch.h"
#include "browse/ui/BVBase.h"
#include "browse/ui/BVTableView.h"
#include "browse/ui/BVTracks.h"
#include "browse/ui/BrowseSeams.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "server/players/FakePlayerTransport.h"
#include "server/appstate/YVAppState.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"
#include "shell/ScreenRegistry.h"
#include "support/ui/ScreenStage.h"
#include "support/ui/ShellDoubles.h"
#include "support/ui/UiTestSupport.h"

namespace yarvo::test {

// A screen another library would make, with what it was made for.
struct MadeScreen : platform::ui::ViewController {
  std::string title;
  Value criterion;
  int32_t sortOrder = 0;
  browse::ContextMenuRequest menu;
};

struct BrowseUiFixture : ::testing::Test, ScreenStage {
  std::shared_ptr<FakePlayerTransport> transport;
  std::shared_ptr<FakeNowPlaying> nowPlaying;
  std::unique_ptr<FakeShell> shell;
  FakeLoaders loaders;
  std::shared_ptr<YVServer> server;
  std::shared_ptr<YVPlayer> player;
  std::vector<std::shared_ptr<MadeScreen>> menus;
  int helpShown = 0;

  void SetUp() override {
    platform::Scheduler::main().useVirtualClock(true);
    // What earlier tests left pending (the masters' timers) runs now.
    platform::Scheduler::main().advance(60);
    ScreenRegistry::clear();
    transport = FakePlayerTransport::inFreshContext();
    nowPlaying = registerFakeNowPlaying();
    shell = std::make_unique<FakeShell>();
    server = YVServer::initWithURLString("127.0.0.1:9000");
    YVServer::setCurrentServer(server);
    player = YVPlayer::YVPlayerWithID("00:04:20:12:34:56", server);
    YVPlayer::setCurrentPlayer(player);
    // Each test starts from the same settings, also when all run in one
    // process.
    for (const char* key : {"playmode", "partyModeEnabled", "PartyModeKidsMode", "inhibitPushout"}) {
      YVAppState::removeAppStateForKey(Value(key));
    }
    BVBase::resetHelpShownForTesting();
    YVAlbums::releaseMaster();
    YVSortedAlbums::releaseMaster();
    YVArtists::releaseMaster();
    YVArtists::artistsClass().forgetDigest();
    YVGenres::releaseMaster();
    YVPlaylists::releaseMaster();
    BVTracks::resetModeHelpShownForTesting();
    BVAlbumsPrefetch::reset();
    YVAppState::addAppState(Value("1"), Value("autoNowPlaying"));
    YVAppState::addAppState(Value("1"), Value("playNext"));
    // Shown once already: no help overlay unless a test asks for it.
    YVAppState::addAppState(Value("1.2"), Value(browse::kContextHelpKey));
    YVAppState::addAppState(Value("1.2"), Value(browse::kModeHelpKey));
    recordContextMenus();
    ScreenRegistry::registerLayout(browse::kWikiCommand, browse::WikiCommandFactory([](Value entry) {
                                     return std::make_shared<Value>(
                                         Value{{"text", "Lookup..."}, {"for", entry.value("album", "")}});
                                   }));
    ScreenRegistry::registerLayout(browse::kContextHelp, layouts::ScreenFactory([this] {
                                     ++helpShown;
                                     return std::make_shared<platform::ui::ViewController>();
                                   }));
    window = makeTestWindow();
  }

  // Context menus are recorded in `menus` instead of made.
  void recordContextMenus() {
    ScreenRegistry::registerLayout(browse::kContextMenu,
                                   browse::ContextMenuFactory([this](browse::ContextMenuRequest request) {
                                     auto made = std::make_shared<MadeScreen>();
                                     made->menu = std::move(request);
                                     menus.push_back(made);
                                     return made;
                                   }));
  }

  void TearDown() override {
    window.reset();
    nav.reset();
    platform::Scheduler::main().advance(2);
    platform::Scheduler::main().useVirtualClock(false);
    ScreenRegistry::clear();
  }


  // A point in the window at the middle of the row.
  platform::ui::Point rowPoint(platform::ui::TableView& table, platform::ui::IndexPath ip, double dx = 0) {
    const platform::ui::Rect r = table.rectForRowAtIndexPath(ip);
    return table.convertPointToView({r.midX() + dx, r.midY()}, nullptr);
  }

  std::vector<std::string> sent() const { return transport->sentCommands(); }

  // The screen on top of the navigation as a track list, or null.
  BVTracks* topTracks() const { return nav ? dynamic_cast<BVTracks*>(nav->topViewController()) : nullptr; }
};

}  // namespace yarvo::test
