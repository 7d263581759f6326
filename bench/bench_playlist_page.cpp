// A 10,000-track playlist loaded into Now Playing's Playlist page chunk by
// chunk, as the status pages of 25 arrive: each chunk is merged into the
// copy, the table reloaded and its visible rows configured in a window.
// Prints the time of the first chunk, of the early chunks after it (the
// table has its cells by then) and of the last ones, and the ratios of the
// last to the first and to the early ones: the work per chunk must not
// grow with the copy, so the ratios stay under 2.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "nowplaying/playlist/NPUIPlaylist.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "server/ModelContext.h"
#include "server/ModelShell.h"
#include "server/appstate/YVAppState.h"

namespace {

using namespace yarvo;
using namespace yarvo::platform::ui;
using Clock = std::chrono::steady_clock;

constexpr int kTracks = 10000;
constexpr double kTimestamp = 1700000000.25;
// Single chunks take a fraction of a millisecond: the early and the late
// chunks are timed as means over this many.
constexpr size_t kWindow = 20;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// The status page from start on, as the server sends it.
Value statusPage(int start) {
  Value loop = Value::array();
  for (int i = start; i < std::min(kTracks, start + NPUIPlaylist::kChunk); ++i) {
    loop.push_back({{"id", 5000 + i},
                    {"title", "Track " + std::to_string(i)},
                    {"artist", "Artist " + std::to_string(i % 97)},
                    {"album", "Album " + std::to_string(i / 12)},
                    {"duration", 120 + i % 300},
                    {"playlist index", i}});
  }
  return Value{{"playlist_tracks", kTracks},
               {"playlist_cur_index", 0},
               {"playlist_timestamp", kTimestamp},
               {"playlist_loop", loop}};
}

void BM_PlaylistLoadedInChunks(benchmark::State& state) {
  platform::Scheduler::main().useVirtualClock(true);
  YVAppState::setMAC("00:04:20:aa:bb:cc");
  std::vector<Value> pages;
  for (int start = 0; start < kTracks; start += NPUIPlaylist::kChunk) pages.push_back(statusPage(start));
  double first = 0, second = 0, last = 0;
  int rounds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto page = std::make_shared<NPUIPlaylist>();
    auto window = Window::create();
    window->setRootViewController(std::make_shared<NavigationController>(page));
    window->layoutIfNeeded();
    state.ResumeTiming();
    for (size_t i = 0; i < pages.size(); ++i) {
      const auto t0 = Clock::now();
      page->popTracks(pages[i]);
      window->layoutIfNeeded();
      const double ms = msSince(t0);
      if (i == 0) first += ms;
      if (i >= 1 && i <= kWindow) second += ms / kWindow;
      if (i + kWindow >= pages.size()) last += ms / kWindow;
    }
    if (page->theList().size() != static_cast<size_t>(kTracks)) state.SkipWithError("the copy is incomplete");
    ++rounds;
  }
  state.counters["first_chunk_ms"] = first / rounds;
  state.counters["early_chunks_ms"] = second / rounds;
  state.counters["last_chunks_ms"] = last / rounds;
  state.counters["ratio_last_first"] = last / first;
  state.counters["ratio_last_early"] = last / second;
}

BENCHMARK(BM_PlaylistLoadedInChunks)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (!Application::create(argc, argv)) return 2;
  ModelContext::initInstance(std::make_shared<HeadlessModelShell>());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
