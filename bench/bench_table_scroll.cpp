// A long indexed list scrolled from top to bottom, headless: 27 sections
// ("#", "A" to "Z") of subtitle rows with a section index, as the browse
// screens show the library. The offset moves two rows per frame; each
// frame lays the rows out (cells reused as they leave and enter), and every
// 25th frame is also drawn into an image of the window. Prints the time per
// frame of laid-out rows (layout alone, drawing alone, and both), the
// slowest frame, how many cells were ever made and the peak memory, for a
// list of 10,000 and of 100,000 rows: the cells and the memory must not
// grow with the row count.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

namespace {

using namespace yarvo::platform;
using namespace yarvo::platform::ui;
using Clock = std::chrono::steady_clock;

// Rows are made up on the fly: the list's own data must not hide how much
// the table itself keeps.
struct Library : Trackable, TableViewDataSource, TableViewDelegate {
  int rows = 0;
  int cellsMade = 0;
  std::vector<std::string> index;
  Library() {
    index.push_back("#");
    for (char c = 'A'; c <= 'Z'; ++c) index.push_back(std::string(1, c));
  }
  int perSection() const { return rows / static_cast<int>(index.size()); }
  int numberOfSectionsInTableView(TableView&) override { return static_cast<int>(index.size()); }
  int numberOfRowsInSection(TableView&, int s) override {
    // The last section takes what does not divide evenly.
    return s + 1 == static_cast<int>(index.size()) ? rows - perSection() * s : perSection();
  }
  std::string titleForHeaderInSection(TableView&, int s) override { return index[static_cast<size_t>(s)]; }
  std::vector<std::string> sectionIndexTitlesForTableView(TableView&) override { return index; }
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& t, IndexPath ip) override {
    auto cell = t.dequeueReusableCellWithIdentifier("Artist");
    if (!cell) {
      ++cellsMade;
      cell = std::make_shared<TableViewCell>(TableViewCellStyle::Subtitle, "Artist");
      cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    }
    cell->textLabel()->setText(formatText("%s Artist number %d", index[static_cast<size_t>(ip.section)].c_str(), ip.row));
    cell->detailTextLabel()->setText(formatText("%d albums", 1 + ip.row % 12));
    return cell;
  }
};

double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_ScrollIndexedTable(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Library library;
    library.rows = rows;
    auto window = Window::create();
    auto table = std::make_shared<TableView>(Screen::main().applicationFrame());
    table->setRowHeight(46);
    table->setSectionIndexMinimumDisplayRowCount(26);
    table->setDataSource(&library);
    table->setDelegate(&library);
    window->addSubview(table);
    window->layoutIfNeeded();

    const double step = 2 * table->rowHeight();
    const double end = table->maximumContentOffset().y;
    double layoutSeconds = 0, drawSeconds = 0, slowest = 0;
    long frames = 0, drawn = 0;
    for (double y = 0; y <= end; y += step) {
      const auto t0 = Clock::now();
      table->setContentOffset({0, y});
      window->layoutIfNeeded();
      const auto t1 = Clock::now();
      double frame = std::chrono::duration<double>(t1 - t0).count();
      layoutSeconds += frame;
      if (frames % 25 == 0) {
        const Image shot = window->snapshot(1);
        benchmark::DoNotOptimize(shot.pixelWidth());
        const double d = std::chrono::duration<double>(Clock::now() - t1).count();
        drawSeconds += d;
        frame += d;
        ++drawn;
      }
      slowest = std::max(slowest, frame);
      ++frames;
    }
    if (table->indexPathsForVisibleRows().back().section != 26) state.SkipWithError("did not reach the end");
    const double layoutMs = layoutSeconds * 1000 / static_cast<double>(frames);
    const double drawMs = drawn ? drawSeconds * 1000 / static_cast<double>(drawn) : 0;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["layout_ms_per_frame"] = layoutMs;
    state.counters["draw_ms_per_frame"] = drawMs;
    state.counters["ms_per_frame"] = layoutMs + drawMs;
    state.counters["slowest_frame_ms"] = slowest * 1000;
    state.counters["cells_made"] = library.cellsMade;
    state.counters["cells_in_view"] = static_cast<double>(table->visibleCells().size());
    state.counters["cells_for_reuse"] = static_cast<double>(table->reusableCellCount());
    state.counters["peak_MB"] = peakMegabytes();
  }
}

BENCHMARK(BM_ScrollIndexedTable)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (!Application::create(argc, argv)) return 2;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
