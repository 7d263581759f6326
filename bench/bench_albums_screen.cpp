// The root Albums screen with 100,000 albums, headless: the albums master
// and the sorted albums arrive page by page (100, then 100 or 1,000 each)
// while the root screen, a sorted-albums screen and a screen of every album
// (an unfiltered view of the master) are open; then the root screen is
// scrolled from top to bottom, one screen a frame, with the covers coming
// from a loopback image server. Every step the main thread takes is timed:
// each page handed to a list, each pass of the run loop (sort hand-backs,
// list events, image arrivals) and each scrolled frame. Prints the longest
// step beside the time of one laid-out frame of the same table (the median
// scrolled frame), both in milliseconds (target: under 16 ms), and the
// artwork cache's memory at L images beside the bytes of their pixels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BrowseBenchSupport.h"
#include "browse/YVAlbumArtwork.h"
#include "browse/YVAlbums.h"
#include "browse/YVArtworkThread.h"
#include "browse/YVListLoader.h"
#include "browse/YVSortCodes.h"
#include "browse/YVSortedAlbums.h"
#include "browse/ui/BVAlbums.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "server/YVServer.h"
#include "support/FakeHttpServer.h"

namespace {

using namespace yarvo;
using namespace yarvo::platform::ui;
using namespace yarvo::bench;

constexpr int kAlbums = 100000;

std::string albumName(int i) {
  static const char* const words[] = {"Amber", "Blue", "Cinder", "Delta", "Ember", "Fathom", "Gale", "Harbor",
                                      "Iris", "Juniper", "Kestrel", "Lumen", "Meridian", "Nocturne", "Orchard",
                                      "Prism", "Quarry", "River", "Solstice", "Tundra", "Umbra", "Vesper",
                                      "Willow", "Xylem", "Yonder", "Zenith"};
  const unsigned k = static_cast<unsigned>(i) * 2654435761u;
  return std::string(k % 7 == 0 ? "The " : "") + words[(k >> 8) % 26] + " " + std::to_string(k % 100000);
}

Value albumsPage(int from, int n, bool sorted) {
  Value items = Value::array();
  for (int i = from; i < from + n && i < kAlbums; ++i) {
    if (sorted) {
      const std::string name = albumName(i);
      items.push_back({{"id", i + 1}, {"textkey", std::string(1, name[0] == 'T' && name[1] == 'h' ? name[4] : name[0])}});
    } else {
      items.push_back({{"id", i + 1}, {"album", albumName(i)}, {"artist", "Artist " + std::to_string(i % 997)},
                       {"year", 1960 + i % 60}, {"artwork_track_id", std::to_string(500000 + i)}});
    }
  }
  return Value{{"count", kAlbums}, {"albums_loop", items}};
}

void BM_AlbumsScreenAt100k(benchmark::State& state) {
  for (auto _ : state) {
    test::FakeHttpServer images;
    serveCovers(images, 500000, kAlbums);
    auto server = YVServer::initWithURLString(images.baseURL());
    YVServer::setCurrentServer(server);
    YVAlbumArtwork::shared().diskCache().setBounds(1ull << 40, 1ull << 40);

    auto window = Window::create();
    auto root = BVAlbums::initWithRootTitle(std::nullopt, Value());
    root->initMasterTable();
    auto nav = std::make_shared<NavigationController>(root);
    window->setRootViewController(nav);
    window->layoutIfNeeded();
    auto sortedScreen = BVAlbums::initSortedWithTitle("Artists' albums", 0);
    auto everyAlbum = BVAlbums::initWithTitle("Every album", Value(), SortOrderAlbum);
    for (const auto& s : {std::static_pointer_cast<BVBase>(sortedScreen), std::static_pointer_cast<BVBase>(everyAlbum)}) {
      s->view();
      s->tableView()->setFrame(root->tableView()->frame());
    }
    const auto master = YVAlbums::masterList();
    const auto sortedMaster = YVSortedAlbums::masterList();
    HandLoader* masterLoader = nullptr;
    HandLoader* sortedLoader = nullptr;
    for (HandLoader* l : HandLoader::made()) {
      (l->command["params"].value("tags", "") == "s" ? sortedLoader : masterLoader) = l;
    }

    Steps steps;
    int from = 0;
    int sortedFrom = 0;
    while (from < kAlbums || sortedFrom < kAlbums) {
      if (from < kAlbums) {
        const int n = from == 0 ? 100 : 100;
        const Value page = albumsPage(from, n, false);
        const auto t0 = Clock::now();
        masterLoader->data(Value{{"data", page}});
        steps.page = std::max(steps.page, msSince(t0));
        from += n;
      }
      if (sortedFrom < kAlbums && from % 1000 == 0) {
        const int n = sortedFrom == 0 ? 100 : 1000;
        const Value page = albumsPage(sortedFrom, n, true);
        const auto t0 = Clock::now();
        sortedLoader->data(Value{{"data", page}});
        steps.page = std::max(steps.page, msSince(t0));
        sortedFrom += n;
      }
      drain(steps, 0.002);
    }
    const std::vector<std::shared_ptr<YVBaseList>> lists = {master, sortedMaster, everyAlbum->myList()};
    while (sorting(lists)) drain(steps, 0.01);
    drain(steps, 0.2);
    const Steps loading = steps;

    // The scroll: one screen a frame, top to bottom (every row laid out
    // once, its artwork asked for); covers arrive meanwhile.
    const std::vector<double> frameTimes = scrollThrough(*root->tableView(), steps);
    const int frames = static_cast<int>(frameTimes.size());
    const double frame = medianFrame(frameTimes);
    drain(steps, 2.0);

    // The memory cache at L images.
    auto& artwork = YVAlbumArtwork::shared();
    for (int i = 0; artwork.cachedImages() < artwork.cacheLimit() && i < 20; ++i) drain(steps, 0.5);

    state.counters["albums"] = kAlbums;
    state.counters["entries_master"] = static_cast<double>(master->count());
    state.counters["entries_view"] = static_cast<double>(everyAlbum->myList()->count());
    state.counters["longest_step_ms"] = steps.longest();
    state.counters["longest_page_ms"] = loading.page;
    state.counters["longest_loop_pass_ms"] = steps.pass;
    state.counters["longest_scroll_frame_ms"] = steps.frame;
    state.counters["laid_out_frame_ms"] = frame;
    state.counters["scroll_frames"] = frames;
    state.counters["cached_images"] = static_cast<double>(artwork.cachedImages());
    state.counters["cache_bytes"] = static_cast<double>(artwork.cacheMemoryBytes());
    state.counters["cache_pixel_bytes"] = static_cast<double>(artwork.cachePixelBytes());
    std::printf("longest main-thread step %.2f ms (pages %.2f, loop passes %.2f, scroll frames %.2f); one laid-out "
                "frame %.2f ms (median of the scroll); artwork cache %zu images: %zu bytes, pixels %zu bytes\n",
                steps.longest(), loading.page, steps.pass, steps.frame, frame, artwork.cachedImages(),
                artwork.cacheMemoryBytes(), artwork.cachePixelBytes());

    YVAlbums::clearImageLoaders();
    YVArtworkThread::drain();
    nav.reset();
    window.reset();
  }
}
BENCHMARK(BM_AlbumsScreenAt100k)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return yarvo::bench::runScreenBenchmarks(argc, argv); }
