#include "gallery_structures.h"

#include <cstdlib>

#include "gallery_browse.h"
#include "gallery_cells.h"
#include "gallery_menus.h"
#include "gallery_help.h"
#include "gallery_library.h"
#include "gallery_multiplayer.h"
#include "gallery_nowplaying.h"
#include "gallery_playlist.h"
#include "gallery_settings.h"
#include "gallery_shell.h"
#include "gallery_twitter.h"
#include "gallery_facebook.h"
#include "gallery_web.h"

#include <cmath>
#include <numbers>

#include "browse/ui/BVBase.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/Text.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Path.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TableViewController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "server/YVTimeFormatter.h"
#include "settings/ui/YVOptionsInput.h"
#include "settings/ui/YVTimeInput.h"

namespace yarvo::gallery {

using namespace platform;
using namespace platform::ui;

void settleListScreen(Window& window, ViewController& root) {
  auto* nav = dynamic_cast<NavigationController*>(&root);
  auto* screen = nav ? dynamic_cast<BVBase*>(nav->topViewController()) : nullptr;
  for (int i = 0; i < 20; ++i) {
    platform::Scheduler::main().advance(0.1);
    platform::runloop::runUntil([screen] { return !screen || !screen->myList() || !screen->myList()->isSorting(); },
                                2.0);
    platform::runloop::processPending();
  }
  if (screen) {
    screen->tableView()->reloadData();
    screen->redrawView();
  }
  window.layoutIfNeeded();
}

namespace {

const Color kTint = Color::rgb255(23, 59, 102);
const Color kPage = Color::rgb255(243, 247, 252);

// Tab icons drawn as white shapes (the bar draws them as silhouettes).
Image icon(int kind) {
  return Image::render({30, 30}, 2, [kind](DrawContext& ctx) {
    ctx.setFillColor(Color::whiteColor());
    ctx.setStrokeColor(Color::whiteColor());
    ctx.setLineWidth(3);
    switch (kind % 8) {
      case 0:  // a disc
        ctx.fillEllipse(Rect(3, 3, 24, 24));
        break;
      case 1: {  // a person
        ctx.fillEllipse(Rect(10, 3, 10, 10));
        Path body;
        body.addRoundedRect(Rect(6, 15, 18, 13), 6);
        ctx.fillPath(body);
        break;
      }
      case 2:  // a list
        for (int i = 0; i < 4; ++i) ctx.fillRect(Rect(4, 5 + i * 6, 22, 3));
        break;
      case 3:  // a magnifier
        ctx.strokeEllipse(Rect(4, 4, 15, 15));
        ctx.strokeLine({17, 17}, {26, 26});
        break;
      case 4: {  // a note
        ctx.fillEllipse(Rect(4, 19, 10, 8));
        ctx.fillRect(Rect(12, 4, 3, 19));
        ctx.fillRect(Rect(12, 4, 12, 4));
        break;
      }
      case 5: {  // a star
        Path star;
        for (int i = 0; i < 10; ++i) {
          const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
          const double r = i % 2 ? 5.5 : 13;
          const Point p{15 + r * std::cos(a), 16 + r * std::sin(a)};
          if (i == 0) {
            star.moveTo(p);
          } else {
            star.lineTo(p);
          }
        }
        star.closeSubpath();
        ctx.fillPath(star);
        break;
      }
      case 6:  // a gear
        ctx.strokeEllipse(Rect(8, 8, 14, 14));
        for (int i = 0; i < 8; ++i) {
          const double a = i * std::numbers::pi / 4;
          ctx.strokeLine({15 + 8 * std::cos(a), 15 + 8 * std::sin(a)}, {15 + 13 * std::cos(a), 15 + 13 * std::sin(a)});
        }
        break;
      default:  // a folder
        ctx.fillRect(Rect(3, 9, 24, 16));
        ctx.fillRect(Rect(3, 6, 10, 4));
        break;
    }
  });
}

// A table screen from a list of sections of (text, detail) rows.
struct Row {
  std::string text;
  std::string detail;
};
struct Section {
  std::string title;
  std::vector<Row> rows;
};

class ListScreen : public TableViewController {
 public:
  ListScreen(TableViewStyle style, std::vector<Section> sections, TableViewCellStyle cellStyle)
      : TableViewController(style), m_sections(std::move(sections)), m_cellStyle(cellStyle) {}
  std::vector<std::string> index;
  int indexMinimum = 0;
  TableViewCellAccessoryType accessory = TableViewCellAccessoryType::DisclosureIndicator;
  std::function<void(TableViewCell&, IndexPath)> decorate;
  std::function<void(IndexPath)> tapped;

  void viewDidLoad() override {
    tableView()->setSectionIndexMinimumDisplayRowCount(indexMinimum);
    if (tableViewStyle() == TableViewStyle::Plain) tableView()->setBackgroundColor(kPage);
  }
  int numberOfSectionsInTableView(TableView&) override { return static_cast<int>(m_sections.size()); }
  int numberOfRowsInSection(TableView&, int s) override {
    return static_cast<int>(m_sections[static_cast<size_t>(s)].rows.size());
  }
  std::string titleForHeaderInSection(TableView&, int s) override { return m_sections[static_cast<size_t>(s)].title; }
  std::vector<std::string> sectionIndexTitlesForTableView(TableView&) override { return index; }
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& t, IndexPath ip) override {
    auto cell = t.dequeueReusableCellWithIdentifier("Row");
    if (!cell) cell = std::make_shared<TableViewCell>(m_cellStyle, "Row");
    const Row& r = m_sections[static_cast<size_t>(ip.section)].rows[static_cast<size_t>(ip.row)];
    cell->textLabel()->setText(r.text);
    if (cell->detailTextLabel()) cell->detailTextLabel()->setText(r.detail);
    cell->setAccessoryType(accessory);
    if (decorate) decorate(*cell, ip);
    return cell;
  }
  void didSelectRowAtIndexPath(TableView& t, IndexPath ip) override {
    t.deselectRowAtIndexPath(ip, true);
    if (tapped) tapped(ip);
  }

 protected:
  std::vector<Section> m_sections;
  TableViewCellStyle m_cellStyle;
};

std::shared_ptr<NavigationController> tinted(std::shared_ptr<ViewController> root) {
  auto nav = std::make_shared<NavigationController>(std::move(root));
  nav->navigationBar()->setTintColor(kTint);
  return nav;
}

// --- a grouped table in edit mode ---

class SettingsScreen : public ListScreen {
 public:
  SettingsScreen()
      : ListScreen(TableViewStyle::Grouped,
                   {{"General Settings", {{"Prevent Sleep", ""}, {"Use Landscape", ""}, {"Enable Playback", ""}}},
                    {"Additional Servers\nUse this to add servers that can not be found through the automatic "
                     "server discovery.",
                     {{"music.example.org:9000", ""}, {"192.168.1.20", ""}, {"", ""}}}},
                   TableViewCellStyle::Default) {
    setTitle("Settings");
    accessory = TableViewCellAccessoryType::None;
  }
  void viewDidLoad() override {
    ListScreen::viewDidLoad();
    navigationItem()->setRightBarButtonItem(editButtonItem());
    setEditing(true, false);
    decorate = [this](TableViewCell& cell, IndexPath ip) {
      cell.textLabel()->setFont(Font::boldSystemFont(15));
      if (ip.section == 0) {
        cell.setEditingAccessoryType(ip.row == 2 ? TableViewCellAccessoryType::DetailDisclosureButton
                                                 : TableViewCellAccessoryType::None);
        if (!cell.contentView()->viewWithTag(-3)) {
          auto sw = std::make_shared<Switch>(Rect(0, 8, 0, 0));
          sw->setTag(-3);
          sw->setAutoresizingMask(Autoresize::FlexibleLeftMargin);
          cell.contentView()->addSubview(sw);
        }
        auto* sw = static_cast<Switch*>(cell.contentView()->viewWithTag(-3));
        sw->setOn(ip.row != 1);
        sw->setFrame(Rect(cell.contentView()->frame().width() - 104, 8, Switch::kSize.width, Switch::kSize.height));
      } else if (ip.row == 2) {
        cell.textLabel()->setText("add new Server");
        cell.textLabel()->setTextColor(Color::white(0.6));
      }
    };
  }
  bool canEditRowAtIndexPath(TableView&, IndexPath) override { return true; }
  TableViewCellEditingStyle editingStyleForRowAtIndexPath(TableView&, IndexPath ip) override {
    if (ip.section == 0) return TableViewCellEditingStyle::None;
    return ip.row == 2 ? TableViewCellEditingStyle::Insert : TableViewCellEditingStyle::Delete;
  }
  bool shouldIndentWhileEditingRowAtIndexPath(TableView&, IndexPath ip) override { return ip.section == 1; }
  void commitEditingStyle(TableView& t, TableViewCellEditingStyle style, IndexPath ip) override {
    auto& rows = m_sections[1].rows;
    if (style == TableViewCellEditingStyle::Delete) {
      rows.erase(rows.begin() + ip.row);
      t.deleteRowsAtIndexPaths({ip}, TableViewRowAnimation::Right);
    } else {
      rows.insert(rows.end() - 1, Row{formatText("server-%zu.local", rows.size()), ""});
      t.insertRowsAtIndexPaths({{1, static_cast<int>(rows.size()) - 2}}, TableViewRowAnimation::Bottom);
    }
  }
};

// --- a long indexed table ---

std::shared_ptr<ViewController> indexedTable() {
  static const char* first[] = {"Ada", "Ben", "Cleo", "Dan", "Eve", "Finn", "Gus", "Hana", "Ivo", "Jade"};
  std::vector<Section> sections;
  std::vector<std::string> index{"#"};
  for (char c = 'A'; c <= 'Z'; ++c) index.push_back(std::string(1, c));
  for (size_t s = 0; s < index.size(); ++s) {
    Section sec{index[s], {}};
    const int n = 40 + static_cast<int>(s * 7 % 60);
    for (int i = 0; i < n; ++i) {
      const std::string name = s == 0 ? formatText("%d Seconds", i + 10) : index[s] + std::string(first[i % 10]) +
                                                                               formatText(" & The %ds", 1960 + i);
      sec.rows.push_back({name, formatText("%d albums", 1 + i % 9)});
    }
    sections.push_back(std::move(sec));
  }
  auto list = std::make_shared<ListScreen>(TableViewStyle::Plain, std::move(sections), TableViewCellStyle::Subtitle);
  list->index = index;
  list->indexMinimum = 26;
  list->setTitle("Artists");
  return tinted(list);
}

// --- a navigation stack with a toolbar ---

std::shared_ptr<ViewController> navigationStack() {
  auto albums = std::make_shared<ListScreen>(
      TableViewStyle::Plain, std::vector<Section>{{"", {{"Sunrise Sessions", ""}, {"Night Drive", ""}}}},
      TableViewCellStyle::Default);
  albums->setTitle("Albums");
  auto artist = std::make_shared<ListScreen>(
      TableViewStyle::Plain, std::vector<Section>{{"", {{"Sunrise Sessions", "2009"}, {"Live at Dawn", "2011"}}}},
      TableViewCellStyle::Value1);
  artist->setTitle("The Early Risers");
  std::vector<Row> tracks;
  const char* names[] = {"Ode to the Morning", "Coffee Waltz", "Long Shadows", "Dew", "Awake", "Open Window",
                         "First Light", "Birdsong", "Commute"};
  for (int i = 0; i < 9; ++i) tracks.push_back({names[i], formatText("%d:%02d", 3 + i % 3, (i * 17) % 60)});
  auto list = std::make_shared<ListScreen>(TableViewStyle::Plain, std::vector<Section>{{"", tracks}},
                                           TableViewCellStyle::Subtitle);
  list->setTitle("Sunrise Sessions");
  list->accessory = TableViewCellAccessoryType::None;
  list->decorate = [](TableViewCell& cell, IndexPath ip) {
    cell.setAccessoryType(ip.row % 3 == 1 ? TableViewCellAccessoryType::Checkmark : TableViewCellAccessoryType::None);
  };
  list->setToolbarItems({std::make_shared<BarButtonItem>(BarButtonSystemItem::Action),
                         std::make_shared<BarButtonItem>(BarButtonSystemItem::FlexibleSpace),
                         std::make_shared<BarButtonItem>("Save Playlist", BarButtonItemStyle::Bordered),
                         std::make_shared<BarButtonItem>(BarButtonSystemItem::FlexibleSpace),
                         std::make_shared<BarButtonItem>(BarButtonSystemItem::Trash)});
  list->navigationItem()->setRightBarButtonItem(std::make_shared<BarButtonItem>(BarButtonSystemItem::Edit));
  auto nav = tinted(albums);
  nav->toolbar()->setTintColor(kTint);
  nav->setToolbarHidden(false);
  nav->pushViewController(artist, false);
  nav->pushViewController(list, false);
  albums->tapped = [w = std::weak_ptr<ListScreen>(artist), n = nav.get()](IndexPath) {
    if (auto a = w.lock(); a && !a->parentViewController()) n->pushViewController(a, true);
  };
  return nav;
}

// --- the tab bar with a More list ---

std::shared_ptr<ViewController> tabBarWithMore() {
  const char* titles[] = {"Albums", "Artists", "Playlists", "Search", "Genres", "Favorites", "Settings", "Music Folder"};
  std::vector<std::shared_ptr<ViewController>> tabs;
  for (int i = 0; i < 8; ++i) {
    auto screen = std::make_shared<ListScreen>(TableViewStyle::Plain,
                                               std::vector<Section>{{"", {{std::string(titles[i]) + " 1", ""},
                                                                          {std::string(titles[i]) + " 2", ""}}}},
                                               TableViewCellStyle::Default);
    screen->setTitle(titles[i]);
    auto nav = tinted(screen);
    nav->setTabBarItem(std::make_shared<TabBarItem>(titles[i], icon(i), 1));
    tabs.push_back(nav);
  }
  auto tabBar = std::make_shared<TabBarController>();
  tabBar->setViewControllers(tabs);
  tabBar->moreNavigationController()->navigationBar()->setTintColor(kTint);
  tabBar->setSelectedViewController(tabBar->moreNavigationController());
  return tabBar;
}

// --- a plain screen under dialogs ---

std::shared_ptr<ViewController> darkScreen(const std::string& title) {
  auto screen = std::make_shared<ViewController>();
  screen->setTitle(title);
  auto nav = tinted(screen);
  nav->view();
  screen->view()->setBackgroundColor(kTint);
  auto label = std::make_shared<Label>(Rect(20, 60, 280, 60));
  label->setText("Ode to the Morning");
  label->setTextColor(Color::whiteColor());
  label->setFont(Font::boldSystemFont(20));
  label->setTextAlignment(TextAlignment::Center);
  screen->view()->addSubview(label);
  return nav;
}

// --- pickers ---

class PickerScreen : public ViewController, public TextFieldDelegate {
 public:
  explicit PickerScreen(bool time) : m_time(time) { setTitle(time ? "Alarm" : "Bitrate Limiting"); }
  void viewDidLoad() override {
    view()->setBackgroundColor(kPage);
    auto label = std::make_shared<Label>(Rect(20, 30, 120, 31));
    label->setText(m_time ? "Wake up at" : "Over WiFi");
    label->setFont(Font::boldSystemFont(16));
    view()->addSubview(label);
    if (m_time) {
      auto field = std::make_shared<YVTimeInput>(Rect(150, 30, 150, 31));
      field->setIsTimePicker(true);
      field->setText(YVTimeFormatter::stringFromSeconds(7 * 3600 + 30 * 60));
      m_field = field;
    } else {
      auto field = std::make_shared<YVOptionsInput>(Rect(150, 30, 150, 31));
      Value options = Value::object();
      options["0"] = "No limit";
      options["96"] = "96 kbps";
      options["128"] = "128 kbps";
      options["192"] = "192 kbps";
      options["320"] = "320 kbps";
      field->setOptions(options);
      field->setText("128");
      m_field = field;
    }
    m_field->setBorderStyle(TextBorderStyle::RoundedRect);
    m_field->setDelegate(this);
    view()->addSubview(m_field);
  }
  bool textFieldShouldReturn(TextField& field) override {
    field.resignFirstResponder();
    return true;
  }
  TextField* field() const { return m_field.get(); }

 private:
  bool m_time;
  std::shared_ptr<TextField> m_field;
};

// --- paging ---

std::shared_ptr<ViewController> pager() {
  auto screen = std::make_shared<ViewController>();
  screen->setTitle("Pages");
  auto nav = tinted(screen);
  nav->view();
  View* v = screen->view();
  v->setBackgroundColor(Color::black());
  auto scroll = std::make_shared<ScrollView>(Rect(0, 0, 320, 340));
  scroll->setPagingEnabled(true);
  scroll->setShowsHorizontalScrollIndicator(false);
  scroll->setContentSize({960, 340});
  const Color colors[] = {Color::rgb255(36, 93, 160), Color::rgb255(120, 20, 90), Color::rgb255(240, 120, 40)};
  const char* names[] = {"Multi Player", "Now Playing", "Playlist"};
  for (int i = 0; i < 3; ++i) {
    auto page = std::make_shared<Label>(Rect(320 * i + 20, 20, 280, 300));
    page->setBackgroundColor(colors[i]);
    page->setText(names[i]);
    page->setTextAlignment(TextAlignment::Center);
    page->setTextColor(Color::whiteColor());
    page->setFont(Font::boldSystemFont(24));
    page->setCornerRadius(12);
    scroll->addSubview(page);
  }
  scroll->setContentOffset({320, 0});
  auto dots = std::make_shared<PageControl>(Rect(0, 350, 320, 36));
  dots->setNumberOfPages(3);
  dots->setCurrentPage(1);
  struct Follow : Trackable, ScrollViewDelegate {
    PageControl* dots = nullptr;
    void scrollViewDidScroll(ScrollView& s) override {
      dots->setCurrentPage(static_cast<int>(std::lround(s.contentOffset().x / 320)));
    }
  };
  auto follow = std::make_shared<Follow>();
  follow->dots = dots.get();
  scroll->setDelegate(follow.get());
  dots->addTarget(ControlAction::make(scroll.get(), "page",
                                      [s = scroll.get(), d = dots.get(), follow](Control*, const Event*) {
                                        s->setContentOffset({320.0 * d->currentPage(), 0}, true);
                                      }),
                  ControlEvent::ValueChanged);
  v->addSubview(scroll);
  v->addSubview(dots);
  return nav;
}

}  // namespace

std::vector<StructureDemo> structureDemos() {
  std::vector<StructureDemo> demos;
  demos.push_back({"grouped-table-edit", "Grouped table in edit mode",
                   [] { return tinted(std::make_shared<SettingsScreen>()); }, {}});
  demos.push_back({"indexed-table", "Long indexed table", indexedTable, [](Window&, ViewController& root) {
                     auto* nav = static_cast<NavigationController*>(&root);
                     auto* list = static_cast<TableViewController*>(nav->topViewController());
                     list->tableView()->scrollToSectionIndexTitle(13);
                   }});
  demos.push_back({"navigation-stack", "Navigation stack with a toolbar", navigationStack, {}});
  demos.push_back({"tab-bar-more", "Tab bar with a More list", tabBarWithMore, {}});
  demos.push_back({"alert", "Alert", [] { return darkScreen("Now Playing"); }, [](Window&, ViewController&) {
                     auto alert = std::make_shared<AlertView>(
                         "Connect Player?",
                         "Do you want to connect the player \"Kitchen\" to Home Server?", "Cancel",
                         std::vector<std::string>{"OK"});
                     alert->show();
                   }});
  demos.push_back({"alert-login", "Alert with text fields", [] { return darkScreen("Servers"); },
                   [](Window& w, ViewController&) {
                     auto alert = std::make_shared<AlertView>("Password", "Please enter username and password for "
                                                              "server", "Cancel", std::vector<std::string>{"Done"});
                     alert->setAlertViewStyle(AlertViewStyle::LoginAndPasswordInput);
                     alert->show();
                     w.injectText("admin");
                   }});
  demos.push_back({"action-sheet", "Action sheet", [] { return darkScreen("Current Playlist"); },
                   [](Window&, ViewController& root) {
                     auto sheet = std::make_shared<ActionSheet>("Clear Playlist?", "CANCEL", "CLEAR",
                                                                std::vector<std::string>{"Save Playlist"});
                     sheet->showInView(*root.view());
                   }});
  auto picker = [](bool time) {
    return [time]() {
      auto screen = std::make_shared<PickerScreen>(time);
      return std::static_pointer_cast<ViewController>(tinted(screen));
    };
  };
  auto openPicker = [](Window&, ViewController& root) {
    auto* nav = static_cast<NavigationController*>(&root);
    static_cast<PickerScreen*>(nav->topViewController())->field()->becomeFirstResponder();
  };
  demos.push_back({"time-picker", "Time picker field", picker(true), openPicker});
  demos.push_back({"options-picker", "Options picker field", picker(false), openPicker});
  demos.push_back({"paging", "Paging scroll view and page control", pager, {}});
  for (auto& browse : browseDemos()) demos.push_back(std::move(browse));
  for (auto& library : libraryDemos()) demos.push_back(std::move(library));
  for (auto& settings : settingsDemos()) demos.push_back(std::move(settings));
  // Before Now Playing's demos, whose players wait for no server.
  for (auto& multiPlayer : multiPlayerDemos()) demos.push_back(std::move(multiPlayer));
  for (auto& nowPlaying : nowPlayingDemos()) demos.push_back(std::move(nowPlaying));
  for (auto& shell : shellDemos()) demos.push_back(std::move(shell));
  for (auto& menu : menuDemos()) demos.push_back(std::move(menu));
  for (auto& cells : cellDemos()) demos.push_back(std::move(cells));
  for (auto& help : helpDemos()) demos.push_back(std::move(help));
  for (auto& twitter : twitterDemos()) demos.push_back(std::move(twitter));
  for (auto& web : webDemos()) demos.push_back(std::move(web));
  for (auto& facebook : facebookDemos()) demos.push_back(std::move(facebook));
  for (auto& playlist : playlistDemos()) demos.push_back(std::move(playlist));
  return demos;
}

void sampleSettings(std::initializer_list<std::pair<const char*, const char*>> settings, bool set) {
  for (const auto& [name, value] : settings) {
    if (set) {
      setenv(name, value, 0);
    } else {
      unsetenv(name);
    }
  }
}

void showDemo(const StructureDemo& demo, Window& window) {
  auto root = demo.make();
  window.setRootViewController(root);
  window.layoutIfNeeded();
  if (demo.afterShow) demo.afterShow(window, *root);
}

std::shared_ptr<ViewController> makeDemoList(std::function<void(const StructureDemo&)> open) {
  auto demos = std::make_shared<std::vector<StructureDemo>>(structureDemos());
  std::vector<Row> rows;
  for (const auto& d : *demos) rows.push_back({d.title, ""});
  auto list = std::make_shared<ListScreen>(TableViewStyle::Grouped, std::vector<Section>{{"Structures", rows}},
                                           TableViewCellStyle::Default);
  list->tapped = [demos, open](IndexPath ip) { open((*demos)[static_cast<size_t>(ip.row)]); };
  list->decorate = [](TableViewCell& cell, IndexPath) { cell.textLabel()->setFont(Font::boldSystemFont(16)); };
  return list;
}

}  // namespace yarvo::gallery
