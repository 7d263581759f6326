// The road of the albums master list: 100,000 album entries arriving in
// pages (100, then 1,000 each), their sort keys computed as they arrive,
// sorted by album with the master's options (705) and indexed by letter.
// Prints milliseconds per 1,000 entries for each step, the sort next to the
// floor of plain byte comparison of the same keys, and next to comparators
// that work from the entries on every comparison; last, the same pages
// through the albums master list model.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "browse/YVAlbums.h"
#include "browse/YVCollation.h"
#include "browse/YVListComparator.h"
#include "browse/YVListEntries.h"
#include "browse/YVListIndex.h"
#include "browse/YVListLoader.h"
#include "browse/YVListSorter.h"
#include "browse/YVSortCodes.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/RunLoop.h"
#include "server/ModelContext.h"

namespace {

using namespace yarvo;

constexpr size_t kEntries = 100000;
constexpr size_t kFirstPage = 100;
constexpr size_t kPage = 1000;

const std::vector<std::string>& words() {
  static const std::vector<std::string> w = {"Love",     "Night", "Blue",  "Electric", "Ärzte",  "Sommer", "Öl",
                                             "Über",     "Café",  "Zoë",   "Moon",     "River",  "Golden", "Black",
                                             "Summer",   "Dream", "Fire",  "Heart",    "Rain",   "Songs",  "Live",
                                             "Greatest", "Hits",  "Señor", "Ça",       "Élan",   "Tokyo",  "Berlin",
                                             "Wien",     "Åsa",   "Ghost", "Machine",  "Garden", "Echo"};
  return w;
}

uint32_t next(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

std::vector<Value> makeAlbums() {
  std::vector<Value> out;
  out.reserve(kEntries);
  uint32_t seed = 12345;
  const auto& w = words();
  for (size_t i = 0; i < kEntries; ++i) {
    std::string album;
    if (next(seed) % 6 == 0) album = "The ";
    const uint32_t n = 1 + next(seed) % 3;
    for (uint32_t k = 0; k < n; ++k) {
      if (k) album += ' ';
      album += w[next(seed) % w.size()];
    }
    if (next(seed) % 4 == 0) album += " Vol. " + std::to_string(1 + next(seed) % 12);
    out.push_back({{"id", static_cast<int64_t>(i + 1)},
                   {"album", album},
                   {"artist", w[next(seed) % w.size()] + " " + w[next(seed) % w.size()]},
                   {"year", static_cast<int64_t>(1960 + next(seed) % 60)},
                   {"artwork_track_id", std::to_string(100000 + i)}});
  }
  return out;
}

std::vector<std::vector<Value>> pagesOf(const std::vector<Value>& all) {
  std::vector<std::vector<Value>> pages;
  size_t at = 0;
  while (at < all.size()) {
    const size_t size = std::min(at == 0 ? kFirstPage : kPage, all.size() - at);
    pages.emplace_back(all.begin() + static_cast<std::ptrdiff_t>(at),
                       all.begin() + static_cast<std::ptrdiff_t>(at + size));
    at += size;
  }
  return pages;
}

std::shared_ptr<const YVListComparator> albumsComparator() {
  return YVListComparator::forCode(SortOrderAlbum, YVCompareOptions::OwnQuery,
                                   YVIgnoredArticles({"The", "A", "Die", "Der"}));
}

// Takes the hand-back as soon as it is queued (waiting in the loop's 10 ms
// slices would add up to a slice to every figure).
void waitFor(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    platform::runloop::processPending();
    std::this_thread::yield();
  }
}

void reportPerThousand(benchmark::State& state, double seconds) {
  const double perIteration = seconds / static_cast<double>(state.iterations());
  state.counters["ms_per_1000"] = perIteration * 1000.0 / (static_cast<double>(kEntries) / 1000.0);
  state.counters["ms_total"] = perIteration * 1000.0;
}

double since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Sort-key computation as the pages arrive.
void BM_AppendPagesWithKeys(benchmark::State& state) {
  const auto pages = pagesOf(makeAlbums());
  const auto comparator = albumsComparator();
  double seconds = 0;
  for (auto _ : state) {
    YVListEntries entries(comparator);
    const auto start = std::chrono::steady_clock::now();
    for (const auto& page : pages) entries.append(page);
    seconds += since(start);
    benchmark::DoNotOptimize(entries.size());
  }
  reportPerThousand(state, seconds);
}
BENCHMARK(BM_AppendPagesWithKeys)->Unit(benchmark::kMillisecond)->Iterations(5);

// One background sort of all entries, from the request to the hand-back on
// the main thread, next to the floor: the same keys sorted by plain byte
// comparison on the calling thread. Both run in every iteration on the same
// fresh keys (in alternating order), so that the ratio holds even on a busy
// machine.
void BM_SortOnThreadAndFloor(benchmark::State& state) {
  const auto comparator = albumsComparator();
  YVListEntries entries(comparator);
  const auto all = makeAlbums();
  double threadSeconds = 0;
  double floorSeconds = 0;
  bool floorFirst = false;
  for (auto _ : state) {
    entries.assign(all);
    std::vector<std::string_view> keys;
    for (size_t i = 0; i < entries.size(); ++i) keys.push_back(entries.sortKeyAt(i));
    auto floor = [&] {
      const auto start = std::chrono::steady_clock::now();
      auto order = YVListSorter::sortedOrder(keys);
      floorSeconds += since(start);
      benchmark::DoNotOptimize(order.data());
    };
    floorFirst = !floorFirst;
    if (floorFirst) floor();
    bool done = false;
    YVListSorter sorter(entries, [&done] { done = true; });
    const auto start = std::chrono::steady_clock::now();
    sorter.sort();
    waitFor([&done] { return done; });
    threadSeconds += since(start);
    if (!floorFirst) floor();
  }
  reportPerThousand(state, threadSeconds);
  const double n = static_cast<double>(state.iterations());
  state.counters["floor_ms_total"] = floorSeconds * 1000.0 / n;
  state.counters["floor_ms_per_1000"] = floorSeconds * 1000.0 / n / (static_cast<double>(kEntries) / 1000.0);
  state.counters["thread_over_floor"] = threadSeconds / floorSeconds;
}
BENCHMARK(BM_SortOnThreadAndFloor)->Unit(benchmark::kMillisecond)->Iterations(6);

// Naive: each comparison collates the two entries' texts afresh.
void BM_SortCollatingEachComparison(benchmark::State& state) {
  const auto comparator = albumsComparator();
  const auto all = makeAlbums();
  double seconds = 0;
  for (auto _ : state) {
    std::vector<Value> entries = all;
    const auto start = std::chrono::steady_clock::now();
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const Value& a, const Value& b) { return comparator->compare(a, b) < 0; });
    seconds += since(start);
  }
  reportPerThousand(state, seconds);
}
BENCHMARK(BM_SortCollatingEachComparison)->Unit(benchmark::kMillisecond)->Iterations(1);

// Naiver still: each comparison computes both entries' sort keys again.
void BM_SortRecomputingKeysEachComparison(benchmark::State& state) {
  const auto comparator = albumsComparator();
  const auto all = makeAlbums();
  double seconds = 0;
  for (auto _ : state) {
    std::vector<Value> entries = all;
    const auto start = std::chrono::steady_clock::now();
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const Value& a, const Value& b) { return comparator->sortKey(a) < comparator->sortKey(b); });
    seconds += since(start);
  }
  reportPerThousand(state, seconds);
}
BENCHMARK(BM_SortRecomputingKeysEachComparison)->Unit(benchmark::kMillisecond)->Iterations(1);

// The letter index over the sorted entries.
void BM_LetterIndex(benchmark::State& state) {
  const auto comparator = albumsComparator();
  std::vector<Value> sorted = makeAlbums();
  YVListSorter::sortNow(sorted, *comparator);
  YVListEntries entries(comparator);
  entries.assign(std::move(sorted));
  YVListIndex index;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    index.make(SortOrderAlbum, entries, static_cast<int32_t>(entries.size()));
    seconds += since(start);
    benchmark::DoNotOptimize(index.sections().size());
  }
  reportPerThousand(state, seconds);
}
BENCHMARK(BM_LetterIndex)->Unit(benchmark::kMillisecond)->Iterations(5);

// The whole road with pages arriving back to back: append with keys, a sort
// asked after every page (remembered while one runs), the index rebuilt
// after every hand-back, until the last sort has handed back.
void BM_WholePath(benchmark::State& state) {
  const auto pages = pagesOf(makeAlbums());
  const auto comparator = albumsComparator();
  double seconds = 0;
  int64_t handBacks = 0;
  for (auto _ : state) {
    YVListEntries entries(comparator);
    YVListIndex index;
    YVListSorter sorter(entries, [&] {
      ++handBacks;
      index.make(SortOrderAlbum, entries, static_cast<int32_t>(kEntries));
    });
    const auto start = std::chrono::steady_clock::now();
    for (const auto& page : pages) {
      entries.append(page);
      sorter.sort();
      platform::runloop::processPending();
    }
    waitFor([&sorter] { return !sorter.isSorting(); });
    seconds += since(start);
  }
  reportPerThousand(state, seconds);
  state.counters["sorts"] = static_cast<double>(handBacks) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholePath)->Unit(benchmark::kMillisecond)->Iterations(3);

// The loader of the model benchmark: it only hands pages over.
class BenchLoader final : public YVListLoader {
 public:
  explicit BenchLoader(DataAction* out) : m_out(out) {}
  void setMenuCommand(const Value&) override {}
  void setStartIncrement(int32_t, int32_t) override {}
  void setCountKey(const std::string&, const std::string&) override {}
  void setTarget(DataAction data, ErrorAction) override { *m_out = std::move(data); }
  void startLoading() override {}
  void cancel() override {}
  bool busy() const override { return false; }

 private:
  DataAction* m_out;
};

// The same road through the albums master itself: each page message taken
// by the model (copied out of the message, keys computed, sort asked, index
// rebuilt and the registered screens told after every hand-back).
void BM_AlbumsMasterPath(benchmark::State& state) {
  const auto pages = pagesOf(makeAlbums());
  std::vector<Value> messages;
  for (const auto& page : pages) {
    Value items = Value::array();
    for (const Value& e : page) items.push_back(e);
    messages.push_back({{"channel", "/slim/request"}, {"data", {{"count", kEntries}, {"albums_loop", items}}}});
  }
  YVListLoader::DataAction deliver;
  // A model context of its own, whose lists load through the bench loader.
  ModelContext::Options options;
  options.parameters.set(YVListLoader::Factory([&deliver] { return std::make_unique<BenchLoader>(&deliver); }));
  ModelContext::freeInstance();
  ModelContext::initInstance(std::make_shared<HeadlessModelShell>(), std::move(options));
  double seconds = 0;
  for (auto _ : state) {
    YVAlbums::releaseMaster();
    const auto master = YVAlbums::albumsMaster();
    const auto start = std::chrono::steady_clock::now();
    for (const Value& message : messages) {
      deliver(message);
      platform::runloop::processPending();
    }
    waitFor([&master] { return !master->isSorting(); });
    seconds += since(start);
    benchmark::DoNotOptimize(master->indexes().size());
  }
  ModelContext::freeInstance();
  ModelContext::initInstance(std::make_shared<HeadlessModelShell>());
  reportPerThousand(state, seconds);
}
BENCHMARK(BM_AlbumsMasterPath)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  platform::ensureCoreApplication(argc, argv);
  ModelContext::initInstance(std::make_shared<HeadlessModelShell>());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
