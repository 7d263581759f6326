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

#include <cstdlib>
#include <memory>

#include "TableScrollSupport.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

namespace {

using namespace yarvo::platform::ui;

double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_ScrollIndexedTable(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    yarvo::bench::PlainLibrary library;
    library.rows = rows;
    auto window = Window::create();
    auto table = std::make_shared<TableView>(Screen::main().applicationFrame());
    table->setRowHeight(46);
    table->setSectionIndexMinimumDisplayRowCount(26);
    table->setDataSource(&library);
    table->setDelegate(&library);
    window->addSubview(table);
    window->layoutIfNeeded();

    const yarvo::bench::ScrollFigures f = yarvo::bench::scrollTopToBottom(*window, *table, table->rowHeight());
    if (table->indexPathsForVisibleRows().back().section != 26) state.SkipWithError("did not reach the end");
    state.counters["frames"] = static_cast<double>(f.frames);
    state.counters["layout_ms_per_frame"] = f.layoutMs();
    state.counters["draw_ms_per_frame"] = f.drawMs();
    state.counters["ms_per_frame"] = f.msPerFrame();
    state.counters["slowest_frame_ms"] = f.slowest * 1000;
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
