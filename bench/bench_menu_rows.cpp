// A server menu of 2,000 rows scrolled from top to bottom, headless: text
// pages (variable-height rows), two-line rows and artwork rows in turn,
// drawn by the menu cell kit, beside the plain indexed table of
// bench_table_scroll with as many rows, in the same run and with the same
// scroll (two rows a frame, every 25th frame drawn). Prints the time per
// frame of each and their ratio (menu / plain; the goal is under 2), and
// how many cells the menu made.
#include <cstdio>
#include <memory>
#include <string>

#include "BrowseBenchSupport.h"
#include "TableScrollSupport.h"
#include "browse/YVSortCodes.h"
#include "menus/YVMenu.h"
#include "menus/ui/BVMenu.h"
#include "menus/ui/MenuScreens.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "server/YVServer.h"
#include "shell/ScreenRegistry.h"

namespace {

using namespace yarvo;
using namespace yarvo::platform::ui;
using namespace yarvo::bench;

constexpr int kRows = 2000;

// All rows come in one reply: count equals the length of item_loop and offset is 0, so there is no
// second page to hand over. The kinds alternate by i % 3, so neighbouring rows differ in kind all
// the way down; 2,000 rows give 667 text pages, 667 two-line rows and 666 artwork rows.
Value menuPage() {
  Value rows = Value::array();
  for (int i = 0; i < kRows; ++i) {
    const std::string n = std::to_string(i);
    switch (i % 3) {
      case 0:
        rows.push_back(Value{{"textarea", "Note " + n + ": recorded over three nights in a converted chapel, the "
                                          "album moves from hushed piano pieces to full-band swing."}});
        break;
      case 1:
        rows.push_back(Value{{"text", "Station " + n + "\nLive from the studio"},
                             {"actions", {{"go", {{"cmd", Value::array({"station"})}}}}}});
        break;
      default:
        // Row 5, for example, reads "Album 5", "Artist 5", "1965" with icon-id 105 and album_id 6.
        // Album ids repeat within 1 to 50, while each icon-id occurs once.
        rows.push_back(Value{{"text", "Album " + n + "\nArtist " + n + "\n" + std::to_string(1960 + i % 60)},
                             {"icon-id", 100 + i},
                             {"params", {{"album_id", 1 + i % 50}}},
                             {"actions", {{"go", {{"cmd", Value::array({"tracks"})}}}}}});
    }
  }
  return Value{{"count", kRows}, {"offset", 0}, {"item_loop", rows}};
}

void BM_MenuRowsAgainstPlainTable(benchmark::State& state) {
  // Both tables are scrolled within the same iteration, so that the ratio compares figures taken
  // under much the same machine load.
  for (auto _ : state) {
    // The plain table first.
    PlainLibrary library;
    library.rows = kRows;
    ScrollFigures plain;
    {
      // The block ends the plain window and table before the menu is built. The library stays
      // outside it because the table is given its address as data source and delegate, and must
      // not outlive it.
      auto window = Window::create();
      auto table = std::make_shared<TableView>(Screen::main().applicationFrame());
      table->setRowHeight(46);
      table->setSectionIndexMinimumDisplayRowCount(26);
      table->setDataSource(&library);
      table->setDelegate(&library);
      window->addSubview(table);
      window->layoutIfNeeded();
      plain = scrollTopToBottom(*window, *table, table->rowHeight());
    }

    YVServer::setCurrentServer(YVServer::initWithURLString("127.0.0.1:9"));
    registerMenuScreens();
    auto menu = BVMenu::initWithTitle("Everything", Value{{"cmd", Value::array({"everything"})}, {"params", {{"menu", 1}}}},
                                      Value(), Value(), SortOrderServer);
    auto window = Window::create();
    auto nav = std::make_shared<NavigationController>(menu);
    window->setRootViewController(nav);
    window->layoutIfNeeded();
    Steps steps;
    // The name must match the cmd the menu was created with, and the menu must exist by now.
    // Loading and the reload below happen before the scroll, so their cost stays out of the frame
    // figures.
    handPage(steps, *HandLoader::forCommand("everything"), menuPage());
    drain(steps, 0.2);
    menu->tableView()->reloadData();
    window->layoutIfNeeded();
    const ScrollFigures rows = scrollTopToBottom(*window, *menu->tableView(), BVMenu::kRowHeight);

    TableView& table = *menu->tableView();
    const auto visible = table.indexPathsForVisibleRows();
    const int lastSection = menu->numberOfSectionsInTableView(table) - 1;
    // The emptiness test comes first because back() needs an element. The count test is needed
    // too: a menu holding too few rows could still stand at its own last row.
    if (visible.empty() || menu->myList()->count() != static_cast<size_t>(kRows) ||
        visible.back() != IndexPath{lastSection, menu->numberOfRowsInSection(table, lastSection) - 1}) {
      // This does not leave the loop body: the counters are still set and the line below is still
      // printed.
      state.SkipWithError("the menu did not reach its last row");
    }
    // A ratio of 0 means the plain table gave no time to divide by, not a fast menu. With 0.8 ms
    // against 0.5 ms it would be 1.6.
    const double ratio = plain.msPerFrame() > 0 ? rows.msPerFrame() / plain.msPerFrame() : 0;
    state.counters["menu_ms_per_frame"] = rows.msPerFrame();
    state.counters["plain_ms_per_frame"] = plain.msPerFrame();
    state.counters["ratio"] = ratio;
    state.counters["menu_frames"] = static_cast<double>(rows.frames);
    state.counters["menu_slowest_ms"] = rows.slowest * 1000;
    // Cells on screen plus those waiting for reuse: the sum stays far below kRows as long as cells
    // that scroll off are used again.
    state.counters["menu_cells_made"] = static_cast<double>(menu->tableView()->visibleCells().size() +
                                                            menu->tableView()->reusableCellCount());
    std::printf("menu of %d rows: %.3f ms a frame (layout %.3f, drawing %.3f) against the plain table's %.3f "
                "(layout %.3f, drawing %.3f): ratio %.2f (goal under 2)\n",
                kRows, rows.msPerFrame(), rows.layoutMs(), rows.drawMs(), plain.msPerFrame(), plain.layoutMs(),
                plain.drawMs(), ratio);
  }
}
BENCHMARK(BM_MenuRowsAgainstPlainTable)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return yarvo::bench::runScreenBenchmarks(argc, argv); }
