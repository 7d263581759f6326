/*
 * Shows the settings screens with a prepared application state, and supplies the menu table from
 * which party mode hides items. Each factory runs prepare() before it builds its screen, since the
 * defaults, the registered screens and the in-memory credential store have to be in place first.
 * That state belongs to the whole process, so a password or a server option set by one demo
 * remains for those shown later. Follow-up steps then scroll, open a prompt or feed a screen a
 * reply.
 */
#include "gallery_settings.h"

#include <memory>
#include <string>

#include "gallery_page_navigation.h"
#include "platform/foundation/CredentialStore.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "server/appstate/YVAppState.h"
#include "server/YVServer.h"
#include "settings/BVSPartyModeBase.h"
#include "settings/BVSettingsBase.h"
#include "settings/ui/screens/BVSPartyMode.h"
#include "settings/ui/screens/BVSPlaybackSettings.h"
#include "settings/ui/screens/BVSettings.h"
#include "settings/ui/screens/SettingsScreens.h"
#include "settings/ui/screens/YVServerConfig.h"
#include "settings/ui/screens/YVUIPassword.h"

namespace yarvo::gallery {

using namespace platform::ui;

namespace {

// Sets no tint, so the bar keeps its default look, unlike the Now Playing demos.
std::shared_ptr<NavigationController> inNavigation(std::shared_ptr<ViewController> screen) {
  return std::make_shared<NavigationController>(std::move(screen));
}

// Settings as a user might have left them; the secrets stay in memory.
void prepare() {
  // Each factory calls this, but the work is done once. State that a demo changes afterwards is
  // not reset.
  static bool done = false;
  if (done) return;
  done = true;
  // Has to come before the first password is stored, which the party-mode factories do right after
  // this function returns.
  platform::CredentialStore::useInMemoryStore();
  registerSettingsScreens();
  // The defaults go first and the demo's own values on top; the other way round, the defaults
  // could replace them.
  BVSettingsBase::setDefaults();
  // The value comes first and the key second. Both are strings here, so swapping them would still
  // compile.
  YVAppState::addAppState("1", "preventSleep");
  YVAppState::addAppState("0", "useLandscape");
  YVAppState::addAppState("1", "useBigCover");
  YVAppState::addAppState(Value::array({"music.example.net:9000", "10.0.0.7"}), "additionalServers");
  YVAppState::addAppState(Value(160), "bitrateLimitWiFi");
  // Keyed by menu item id. The ids podcast and radio_1 also appear in demoMenuTable(), which gives
  // party mode real entries to match.
  YVAppState::addAppState(Value{{"podcast", {{"text", "Podcasts"}}}, {"radio_1", {{"text", "Jazz Radio"}}}},
                          "partyModeIgnoreItems");
}

// The rescan and password demos get the same server object, so the wake option set by the first
// stays on it for the second.
std::shared_ptr<YVServer> demoServer() {
  // Nothing listens there: the screen's status polls find no stream.
  static auto server = YVServer::initWithURLString("127.0.0.1:1", "Living Room");
  return server;
}

// The table's last row comes into view.
void scrollToBottom(Window& window, ViewController& root) {
  // Lay out first, so that the table has its rows and sizes when the scroll position is worked
  // out.
  window.layoutIfNeeded();
  auto* nav = static_cast<NavigationController*>(&root);
  // This cast is checked because the helper serves different screens. If the top one is not a
  // table screen, nothing is scrolled.
  auto* table = dynamic_cast<TableViewController*>(nav->topViewController());
  if (!table) return;
  TableView* view = table->tableView();
  // Sections and rows count from 0: with four sections and three rows in the last, the target is
  // {3, 2}. The table must have a section, and its last section a row.
  const int section = view->numberOfSections() - 1;
  view->scrollToRowAtIndexPath(IndexPath{section, view->numberOfRowsInSection(section) - 1},
                               TableViewScrollPosition::Bottom, false);
  // A second pass places the rows that the scroll has just brought into view.
  window.layoutIfNeeded();
}

}  // namespace

// Each entry is stored under its own id. Two of the four, podcast and radio_1, are on the ignore
// list set in prepare(); the other two are not, so both cases occur.
Value demoMenuTable() {
  return Value{{"randomplay", {{"id", "randomplay"}, {"text", "Random Mix"}, {"node", "myMusic"}}},
               {"podcast", {{"id", "podcast"}, {"text", "Podcasts"}, {"node", "home"}}},
               {"radio_1", {{"id", "radio_1"}, {"text", "Jazz Radio"}, {"homeMenuText", "Jazz"}, {"node", "home"}}},
               {"settingsAlarm", {{"id", "settingsAlarm"}, {"text", "Alarm Clock"}, {"node", "settings"}}}};
}

std::vector<StructureDemo> settingsDemos() {
  std::vector<StructureDemo> demos;
  demos.push_back({"settings", "Yarvo Settings", [] {
                     prepare();
                     return inNavigation(BVSettings::initWithRootTitle("Yarvo Settings", Value()));
                   },
                   {}});
  // The same screen as in the demo before; only the scroll to its end differs.
  demos.push_back({"settings-servers", "Flush Cache and additional servers", [] {
                     prepare();
                     return inNavigation(BVSettings::initWithRootTitle("Yarvo Settings", Value()));
                   },
                   scrollToBottom});
  demos.push_back({"settings-party-prompt", "The party-mode password prompt", [] {
                     prepare();
                     // Stored before the prompt is requested, so that there is a password to ask
                     // for.
                     BVSPartyModeBase::storePassword("guests");
                     return inNavigation(BVSettings::initWithRootTitle("Yarvo Settings", Value()));
                   },
                   [](Window&, ViewController& root) {
                     // Both callbacks are empty: the demo shows the prompt and does nothing with
                     // the answer.
                     BVSPartyMode::queryPasswordForTarget(&root, [] {}, [] {});
                   }});
  demos.push_back({"settings-party-mode", "Party mode", [] {
                     prepare();
                     BVSPartyModeBase::storePassword("guests");
                     return inNavigation(std::make_shared<BVSPartyMode>(std::string(), Value()));
                   },
                   scrollToBottom});
  demos.push_back({"settings-player", "Player settings", [] {
                     prepare();
                     return inNavigation(std::make_shared<BVSPlaybackSettings>(std::string(), Value()));
                   },
                   {}});
  demos.push_back({"settings-player-dark", "Player settings inside a Now Playing page", [] {
                     prepare();
                     // The same screen as in the light demo. Only the navigation differs: this one
                     // is also a Now Playing page, from which the screen takes its dark style.
                     return std::make_shared<PageNavigation>(std::make_shared<BVSPlaybackSettings>(std::string(), Value()));
                   },
                   {}});
  demos.push_back({"settings-server", "A server's settings during a rescan", [] {
                     prepare();
                     auto server = demoServer();
                     server->setUseWOL(0x100);
                     return inNavigation(YVServerConfig::initWithNibName(server));
                   },
                   [](Window& window, ViewController& root) {
                     // The unchecked casts rely on the factory above, which puts a YVServerConfig
                     // on top of the navigation.
                     auto* nav = static_cast<NavigationController*>(&root);
                     auto* config = static_cast<YVServerConfig*>(nav->topViewController());
                     config->outlets().scannerMode->setSelectedSegmentIndex(YVServerConfig::kWipeRescan);
                     // The handler is called by hand after the segment is chosen, because there is
                     // no tap to trigger it.
                     config->changeScannerMode(nullptr);
                     // Stands in for a status reply. The names listed in "steps" are also the keys
                     // of their progress: directory is at 100 and discovering_files at 42, so the
                     // second step is under way.
                     config->_popScannerInfo(Value{
                         {"data",
                          {{"rescan", "1"}, {"totaltime", "00:02:41"}, {"steps", "directory,discovering_files"},
                           {"directory", "100"}, {"discovering_files", "42"}}}});
                     ScrollView& scroll = *config->outlets().scrollView;
                     // Scrolls to the end: content 900 high in a view of 480 would give an offset
                     // of 420. It comes after the status reply, which may change the height of the
                     // content.
                     scroll.setContentOffset({0, scroll.contentSize().height - scroll.bounds().height()});
                     window.layoutIfNeeded();
                   }});
  demos.push_back({"settings-password", "The server password dialog", [] {
                     prepare();
                     // Kept under its own type, because setServer() is called on it after the
                     // navigation has taken it in.
                     auto dialog = std::make_shared<YVUIPassword>();
                     auto nav = inNavigation(dialog);
                     dialog->setServer(demoServer(), nullptr, platform::net::HttpCredential{"alice", "", {}});
                     return nav;
                   },
                   {}});
  return demos;
}

}  // namespace yarvo::gallery
