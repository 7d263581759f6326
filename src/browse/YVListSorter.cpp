#include "browse/YVListSorter.h"

#include <algorithm>
#include <atomic>

#include "platform/foundation/MainThread.h"

namespace yarvo {

struct YVListSorter::Job {
  Job(uint64_t gen, YVListEntries::KeySnapshot snapshot, std::shared_ptr<const std::atomic<uint64_t>> signal)
      : generation(gen), keys(std::move(snapshot)), listGeneration(std::move(signal)) {}

  // Read by the sort thread at every comparison.
  bool cancelled() const {
    return stopped.load(std::memory_order_relaxed) || listGeneration->load(std::memory_order_relaxed) != generation;
  }

  const uint64_t generation;
  const YVListEntries::KeySnapshot keys;
  const std::shared_ptr<const std::atomic<uint64_t>> listGeneration;
  std::atomic<bool> stopped{false};
};

namespace {

struct Item {
  std::string_view key;
  uint32_t position;
};

// A comparison that answers "not less" once the sort is cancelled, so the
// sort runs out quickly; the merge sort stays within bounds whatever the
// comparison answers. The cancellation is looked at every few comparisons
// only, which keeps it out of the cost of each.
template <class Cancelled>
bool sortItems(std::vector<Item>& items, const Cancelled& cancelled) {
  uint32_t untilCheck = 0;
  bool stop = false;
  std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
    if (untilCheck-- == 0) {
      stop = cancelled();
      untilCheck = 255;
    }
    return !stop && a.key < b.key;
  });
  return !cancelled();
}

std::vector<uint32_t> orderOf(const std::vector<Item>& items) {
  std::vector<uint32_t> order;
  order.reserve(items.size());
  for (const Item& item : items) order.push_back(item.position);
  return order;
}

}  // namespace

YVListSorter::YVListSorter(YVListEntries& entries, std::function<void()> sorted)
    : m_entries(entries), m_sorted(std::move(sorted)) {}

YVListSorter::~YVListSorter() {
  if (m_job) m_job->stopped.store(true, std::memory_order_relaxed);
  joinThread();
}

void YVListSorter::joinThread() {
  if (m_thread.joinable()) m_thread.join();
}

void YVListSorter::sort() {
  if (m_job) {
    m_waiting = true;
    return;
  }
  start();
}

void YVListSorter::cancel() {
  m_waiting = false;
  if (m_job) m_job->stopped.store(true, std::memory_order_relaxed);
}

void YVListSorter::start() {
  m_waiting = false;
  auto job = std::make_shared<Job>(m_entries.generation(), m_entries.keyChunks(), m_entries.generationSignal());
  m_job = job;
  m_thread = std::thread(&YVListSorter::run, job, lifeToken(), this);
}

void YVListSorter::run(const std::shared_ptr<Job>& job, const std::weak_ptr<const void>& life, YVListSorter* self) {
  auto sorted = std::make_shared<YVListEntries::SortedHead>();
  sorted->generation = job->generation;
  std::vector<Item> items;
  size_t keyBytes = 0;
  size_t textBytes = 0;
  for (const auto& chunk : job->keys) {
    for (size_t i = 0; i < chunk->size(); ++i) {
      items.push_back({chunk->sortKey(i), static_cast<uint32_t>(items.size())});
    }
    keyBytes += chunk->keyBytes();
    textBytes += chunk->textBytes();
  }
  if (sortItems(items, [&job] { return job->cancelled(); })) {
    sorted->order = orderOf(items);
    // Each entry's text is found through the chunk that holds its old
    // position; chunks are few (one per page).
    std::vector<size_t> chunkEnds;
    for (const auto& chunk : job->keys) chunkEnds.push_back((chunkEnds.empty() ? 0 : chunkEnds.back()) + chunk->size());
    auto keys = std::make_shared<YVEntryKeyChunk>();
    keys->reserve(items.size(), keyBytes, textBytes);
    for (const Item& item : items) {
      const auto c =
          static_cast<size_t>(std::upper_bound(chunkEnds.begin(), chunkEnds.end(), item.position) - chunkEnds.begin());
      const size_t start = c == 0 ? 0 : chunkEnds[c - 1];
      keys->addEntry(item.key, job->keys[c]->indexText(item.position - start));
    }
    sorted->keys = std::move(keys);
  } else {
    sorted.reset();
  }
  // Always hand back, so the main thread learns that the thread is done;
  // a cancelled sort hands back nothing to apply.
  platform::performOnMain([job, life, self, sorted] {
    if (life.lock()) self->handBack(job, sorted);
  });
}

void YVListSorter::handBack(const std::shared_ptr<Job>& job, const std::shared_ptr<YVListEntries::SortedHead>& sorted) {
  if (job != m_job) return;
  joinThread();  // the thread ends right after posting this hand-back
  m_job.reset();
  if (job->stopped.load(std::memory_order_relaxed)) {
    if (m_waiting) start();
    return;
  }
  if (!sorted || !m_entries.applySorted(*sorted)) {
    // The entries were emptied or replaced while this sort ran: its order
    // belongs to entries that are gone.
    m_waiting = false;
    if (!m_entries.empty()) start();
    return;
  }
  if (m_waiting) start();
  m_sorted();  // may destroy this sorter: nothing may follow
}

void YVListSorter::sortNow(std::vector<Value>& entries, const YVListComparator& comparator) {
  YVEntryKeyChunk keys;
  for (const Value& entry : entries) {
    comparator.appendSortKey(entry, keys.sortKeyBuffer());
    keys.endEntry({});
  }
  std::vector<std::string_view> views;
  views.reserve(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) views.push_back(keys.sortKey(i));
  std::vector<Value> sorted;
  sorted.reserve(entries.size());
  for (uint32_t from : sortedOrder(views)) sorted.push_back(std::move(entries[from]));
  entries = std::move(sorted);
}

std::vector<uint32_t> YVListSorter::sortedOrder(std::span<const std::string_view> keys) {
  std::vector<Item> items;
  items.reserve(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) items.push_back({keys[i], static_cast<uint32_t>(i)});
  sortItems(items, [] { return false; });
  return orderOf(items);
}

}  // namespace yarvo
