#include "gallery_shell.h"

#include <memory>
#include <string>
#include <vector>

#include "app/MainMenu.h"
#include "app/NodeMenuStandIn.h"
#include "app/YVTabBarController.h"
#include "app/YVUINoTabBarController.h"
#include "menus/YVMenu.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewController.h"
#include "shell/ScreenRegistry.h"
#include "shell/YVShell.h"

namespace yarvo::gallery {

using namespace platform::ui;

namespace {

// A tab's screen: a few rows under its title.
class TabScreen final : public TableViewController {
 public:
  explicit TabScreen(const std::string& title) { setTitle(title); }
  int numberOfRowsInSection(TableView&, int) override { return 6; }
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, IndexPath indexPath) override {
    auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Subtitle);
    cell->textLabel()->setText(title() + " " + std::to_string(indexPath.row + 1));
    cell->detailTextLabel()->setText("From the server's library");
    cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
  }
};

// The shell as the main menu needs it: no Now Playing in the gallery.
class GalleryShell final : public YVShell {};

// The main menu and what it needs, kept as long as its container shows.
struct Menu {
  std::unique_ptr<GalleryShell> shell;
  std::unique_ptr<MainMenu> menu;
};

void fillMenuTable() {
  YVMenu::clearAllMenus();
  ScreenRegistry::registerScreen("GalleryTab", [](const ScreenRequest& request) -> std::shared_ptr<ViewController> {
    return std::make_shared<TabScreen>(request.title);
  });
  const struct {
    const char* id;
    const char* node;
    const char* text;
    int weight;
  } items[] = {{"myMusicArtists", "myMusic", "Artists", 10},  {"myMusicAlbums", "myMusic", "Albums", 20},
               {"myMusicGenres", "myMusic", "Genres", 30},    {"myMusicSearch", "myMusic", "Search", 45},
               {"myMusicNewMusic", "myMusic", "New Music", 50}, {"myMusicPlaylists", "myMusic", "Playlists", 80},
               {"iradios", "home", "Radios", 30},             {"favorites", "home", "Favorites", 40},
               {"YarvoHelp", "home", "Help", 1000}};
  for (const auto& item : items) {
    YVMenu::addMenuItem(Value{{"id", item.id},
                              {"node", item.node},
                              {"text", item.text},
                              {"weight", item.weight},
                              {"class", "GalleryTab"},
                              {"YarvoItemType", YVMenu::kItemTypeBuiltinScreen}},
                        true);
  }
  // The settings node with its children, listed by the stand-in.
  YVMenu::addMenuItem(Value{{"id", "settings"}, {"node", "home"}, {"text", "Settings"}, {"weight", 900},
                            {"isANode", "1"}, {"YarvoItemType", 128}},
                      true);
  const struct {
    const char* id;
    const char* text;
    int weight;
  } settings[] = {{"YarvoSettings", "Yarvo Settings", 1}, {"settingsAudio", "Audio", 20},
                  {"bitrateSettings", "Bitrate Limiting", 30}, {"yarvobrowser", "Web Browser", 40},
                  {"bookmarkssetup", "WebApps Setup", 50}};
  for (const auto& s : settings) {
    YVMenu::addMenuItem(Value{{"id", s.id}, {"node", "settings"}, {"text", s.text}, {"weight", s.weight},
                              {"class", "GalleryTab"}, {"YarvoItemType", 128}},
                        true);
  }
  if (!ScreenRegistry::hasScreen("BVMenu")) ScreenRegistry::registerScreen("BVMenu", &NodeMenuStandIn::make);
}

// A container with the main menu built into it; the menu lives with it.
template <class Container>
std::shared_ptr<Container> withMainMenu() {
  fillMenuTable();
  auto container = std::make_shared<Container>();
  auto menu = std::make_shared<Menu>();
  menu->shell = std::make_unique<GalleryShell>();
  menu->menu = std::make_unique<MainMenu>(*menu->shell, *container);
  menu->menu->makeMainMenu(Value());
  // The gallery runs once: the menus stay for the process.
  static std::vector<std::shared_ptr<Menu>> kept;
  kept.push_back(menu);
  return container;
}

std::shared_ptr<ViewController> tabsWithMore() {
  auto tabs = withMainMenu<YVTabBarController>();
  tabs->setSelectedViewController(tabs->moreNavigationController());  // the More list
  return tabs;
}

std::shared_ptr<ViewController> nodeMenu() {
  fillMenuTable();
  auto nav = std::make_shared<NavigationController>(std::make_shared<NodeMenuStandIn>("Settings", "settings"));
  nav->navigationBar()->setTintColor(Color::rgb255(23, 59, 102));
  return nav;
}

// The tablet's container drawn at its own size, shown scaled into the
// phone-sized window of the gallery.
std::shared_ptr<ViewController> tabletContainer() {
  auto container = withMainMenu<YVUINoTabBarController>();
  View* view = container->view();
  view->setFrame(Rect(0, 0, 768, 1004));
  container->viewWillAppear(false);
  container->setSelectedIndex(1);
  platform::Scheduler::main().advance(1);  // the selection's fade is over
  view->layoutIfNeeded();
  const Image image = view->renderToImage(1);
  auto screen = std::make_shared<ViewController>();
  screen->view()->setBackgroundColor(Color::black());
  auto picture = std::make_shared<ImageView>(image);
  const Rect bounds = screen->view()->bounds();
  picture->setFrame(bounds);
  picture->setContentMode(ContentMode::ScaleAspectFit);
  screen->view()->addSubview(picture);
  // The container stays for the process, as its menu does.
  static std::vector<std::shared_ptr<ViewController>> kept;
  kept.push_back(container);
  return screen;
}

}  // namespace

std::vector<StructureDemo> shellDemos() {
  return {
      {"shell-tabs-more", "Main menu: tabs with the More list", tabsWithMore, {}},
      {"shell-node-menu", "Main menu: a node in the plain stand-in", nodeMenu, {}},
      {"shell-tablet", "Tablet container with its side menu", tabletContainer, {}},
  };
}

}  // namespace yarvo::gallery
