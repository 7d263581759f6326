// The library's long lists, headless: the root Artists screen with a
// 100,000-artist master arriving page by page (100, then 500 each), and a
// playlist of 10,000 tracks (100, then 300 each) with the covers of its 500
// albums coming from a loopback image server; each is then scrolled from
// top to bottom, one screen a frame. Every step the main thread takes is
// timed: each page handed to a list, each pass of the run loop (sort
// hand-backs, list events, image arrivals) and each scrolled frame. Prints
// the longest step beside the time of one laid-out frame of the same table
// (the median scrolled frame), both in milliseconds (target: under 16 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BrowseBenchSupport.h"
#include "browse/YVAlbumArtwork.h"
#include "browse/YVAlbums.h"
#include "browse/YVArtists.h"
#include "browse/YVArtworkThread.h"
#include "browse/YVSortCodes.h"
#include "browse/ui/BVArtists.h"
#include "browse/ui/BVPlaylistsTracks.h"
#include "platform/foundation/Paths.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "server/YVServer.h"
#include "support/FakeHttpServer.h"

namespace {

using namespace yarvo;
using namespace yarvo::bench;
using namespace yarvo::platform::ui;

constexpr int kArtists = 100000;
constexpr int kTracks = 10000;
constexpr int kAlbums = 500;

const char* const kWords[] = {"Amber", "Blue", "Cinder", "Delta", "Ember", "Fathom", "Gale", "Harbor", "Iris",
                              "Juniper", "Kestrel", "Lumen", "Meridian", "Nocturne", "Orchard", "Prism", "Quarry",
                              "River", "Solstice", "Tundra", "Umbra", "Vesper", "Willow", "Xylem", "Yonder",
                              "Zenith"};

std::string scrambledName(int i) {
  const unsigned k = static_cast<unsigned>(i) * 2654435761u;
  return std::string(k % 7 == 0 ? "The " : "") + kWords[(k >> 8) % 26] + " " + std::to_string(k % 100000);
}

Value artistsPage(int from, int n) {
  Value items = Value::array();
  for (int i = from; i < from + n && i < kArtists; ++i) items.push_back({{"id", i + 1}, {"artist", scrambledName(i)}});
  return Value{{"count", kArtists}, {"artists_loop", items}};
}

Value tracksPage(int from, int n) {
  Value items = Value::array();
  for (int i = from; i < from + n && i < kTracks; ++i) {
    const int album = i % kAlbums;
    items.push_back({{"id", 100000 + i}, {"title", scrambledName(i)}, {"artist", "Artist " + std::to_string(album % 97)},
                     {"album", scrambledName(album)}, {"album_id", album + 1}, {"duration", 120 + i % 300}});
  }
  return Value{{"count", kTracks}, {"playlisttracks_loop", items}};
}

Value albumsPage() {
  Value items = Value::array();
  for (int i = 0; i < kAlbums; ++i) {
    items.push_back({{"id", i + 1}, {"album", scrambledName(i)}, {"artwork_track_id", std::to_string(700000 + i)}});
  }
  return Value{{"count", kAlbums}, {"albums_loop", items}};
}

void report(benchmark::State& state, const char* what, const Steps& loading, const Steps& steps, double frame,
            size_t frames, size_t entries) {
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["longest_step_ms"] = steps.longest();
  state.counters["longest_page_ms"] = loading.page;
  state.counters["longest_loop_pass_ms"] = steps.pass;
  state.counters["longest_scroll_frame_ms"] = steps.frame;
  state.counters["laid_out_frame_ms"] = frame;
  state.counters["scroll_frames"] = static_cast<double>(frames);
  std::printf("%s: longest main-thread step %.2f ms (pages %.2f, loop passes %.2f while loading, %.2f in all, scroll "
              "frames %.2f); one laid-out frame %.2f ms (median of %zu scrolled frames)\n",
              what, steps.longest(), loading.page, loading.pass, steps.pass, steps.frame, frame, frames);
}

struct Stage {
  std::shared_ptr<Window> window = Window::create();
  std::shared_ptr<NavigationController> nav;
  explicit Stage(std::shared_ptr<ViewController> screen) {
    nav = std::make_shared<NavigationController>(std::move(screen));
    window->setRootViewController(nav);
    window->layoutIfNeeded();
  }
};

std::shared_ptr<YVServer> benchServer(const std::string& url) {
  auto server = YVServer::initWithURLString(url);
  YVServer::setCurrentServer(server);
  return server;
}

void BM_ArtistsScreenAt100k(benchmark::State& state) {
  for (auto _ : state) {
    benchServer("127.0.0.1:9");
    YVArtists::releaseMaster();
    auto root = BVArtists::initWithRootTitle(std::nullopt, Value());
    root->initMasterTable();
    Stage stage(root);
    HandLoader* loader = HandLoader::forCommand("artists");
    Steps steps;
    for (int from = 0; from < kArtists;) {
      const int n = from == 0 ? 100 : 500;
      handPage(steps, *loader, artistsPage(from, n));
      from += n;
      drain(steps, 0.002);
    }
    const std::vector<std::shared_ptr<YVBaseList>> lists = {root->myList()};
    while (sorting(lists)) drain(steps, 0.01);
    drain(steps, 0.2);
    const Steps loading = steps;
    const std::vector<double> frames = scrollThrough(*root->tableView(), steps);
    drain(steps, 0.5);
    report(state, "artists", loading, steps, medianFrame(frames), frames.size(), root->myList()->count());
    YVArtists::releaseMaster();
  }
}
BENCHMARK(BM_ArtistsScreenAt100k)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PlaylistTracksAt10k(benchmark::State& state) {
  // What the benchmark before left to go (its screens and lists) goes first.
  Steps before;
  drain(before, 0.5);
  for (auto _ : state) {
    test::FakeHttpServer images;
    serveCovers(images, 700000, kAlbums);
    benchServer(images.baseURL());
    YVAlbumArtwork::shared().diskCache().setBounds(1ull << 40, 1ull << 40);
    YVAlbums::releaseMaster();
    // The albums the tracks belong to, so that their covers can be found.
    auto master = YVAlbums::albumsMaster();
    Steps steps;
    handPage(steps, *HandLoader::forCommand("albums"), albumsPage());
    while (sorting({master})) drain(steps, 0.01);
    drain(steps, 0.1);
    steps = Steps();

    auto screen = BVPlaylistsTracks::initWithTitle("Everything", Value{{"playlist_id", 1}}, SortOrderServer);
    Stage stage(screen);
    HandLoader* loader = HandLoader::forCommand("playlists");
    for (int from = 0; from < kTracks;) {
      const int n = from == 0 ? 100 : 300;
      handPage(steps, *loader, tracksPage(from, n));
      from += n;
      drain(steps, 0.002);
    }
    drain(steps, 0.2);
    const Steps loading = steps;
    const std::vector<double> frames = scrollThrough(*screen->tableView(), steps);
    drain(steps, 2.0);
    report(state, "playlist tracks", loading, steps, medianFrame(frames), frames.size(), screen->myList()->count());
    YVAlbums::clearImageLoaders();
    YVArtworkThread::drain();
    YVAlbums::releaseMaster();
  }
}
BENCHMARK(BM_PlaylistTracksAt10k)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return yarvo::bench::runScreenBenchmarks(argc, argv); }
