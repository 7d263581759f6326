#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "browse/YVEntryKeyChunk.h"
#include "browse/YVIdIndex.h"
#include "browse/YVListComparator.h"
#include "platform/foundation/Value.h"

namespace yarvo {

// A list's entries together with what its comparator computes once per
// entry when the entry arrives (sort key and index text), and the list's
// generation. Keys and texts follow their entries through every sort.
//
// Every entry has an arrival number, its position when it was added
// (counted from 0 again when the entries are emptied or replaced), which
// stays its own through every sort: followers of the entries (a view of a
// master list, the id index) take the entries that arrived since they last
// looked.
//
// The generation counts the times the entries were emptied or replaced
// (anything but appending): a sort started before such a change must not
// write its old order back. Main thread only, except the generation signal
// and key snapshots, which any thread may read.
class YVListEntries final {
 public:
  using KeySnapshot = std::vector<std::shared_ptr<const YVEntryKeyChunk>>;

  // A sorted head handed back by a sort: the first order.size() entries
  // taken in this order (order[i] is the old position of the new i-th
  // entry), with their keys and texts in the new order.
  struct SortedHead {
    uint64_t generation = 0;
    std::vector<uint32_t> order;
    std::shared_ptr<const YVEntryKeyChunk> keys;
  };

  // Without a comparator every key and text is empty.
  explicit YVListEntries(std::shared_ptr<const YVListComparator> comparator = nullptr);

  const std::vector<Value>& items() const { return m_items; }
  std::span<const Value> view() const { return m_items; }
  size_t size() const { return m_items.size(); }
  bool empty() const { return m_items.empty(); }
  // For completing an entry in place: its sort key and index text stay as
  // computed when it arrived. Null past the end.
  Value* at(size_t i) { return i < m_items.size() ? &m_items[i] : nullptr; }

  const YVListComparator* comparator() const { return m_comparator.get(); }
  // Recomputes every key and text with the new comparator (a replacement).
  void setComparator(std::shared_ptr<const YVListComparator> comparator);

  // Room for the entries expected.
  void reserve(size_t entries) { m_items.reserve(entries); }
  void append(std::vector<Value> items);
  // Replaces the first items.size() entries (all of them, and appends the
  // rest, when there are fewer).
  void replaceHead(std::vector<Value> items);
  void assign(std::vector<Value> items);
  void clear();

  uint64_t generation() const { return m_generation->load(std::memory_order_relaxed); }
  // The generation counter itself, for a sort thread to notice a change.
  std::shared_ptr<const std::atomic<uint64_t>> generationSignal() const { return m_generation; }

  // The keys and texts of all entries, in entry order, as immutable chunks.
  const KeySnapshot& keyChunks() const { return m_chunks; }
  std::string_view sortKeyAt(size_t i) const;
  std::string_view indexTextAt(size_t i) const;

  // Puts the head in the sorted order. Answers false and changes nothing
  // when the sort began in another generation or does not fit.
  bool applySorted(const SortedHead& sorted);

  // The position of the entry that arrived as the number (below size()).
  size_t positionOfArrival(uint32_t arrival) const { return m_positionOf[arrival]; }
  const std::vector<uint32_t>& positionsOfArrivals() const { return m_positionOf; }

  // From now on the entries are indexed by id (YVIdIndex), through every
  // change but a change of an entry's "id" in place.
  void enableIdIndex();
  bool hasIdIndex() const { return m_ids != nullptr; }
  // The position of the first entry whose id compares equal; none without
  // an index or a match.
  std::optional<size_t> positionOfID(const Value& id) const;

 private:
  std::shared_ptr<const YVEntryKeyChunk> keysFor(const std::vector<Value>& items) const;
  void replaceHeadKeys(std::shared_ptr<const YVEntryKeyChunk> keys);
  void bumpGeneration() { m_generation->fetch_add(1, std::memory_order_relaxed); }
  // Arrival numbers (and the id index) for the entries from position from
  // on, which arrived last; with restart the numbers count from 0 again.
  void noteArrivals(size_t from, bool restart);

  std::shared_ptr<const YVListComparator> m_comparator;
  std::vector<Value> m_items;
  // Invariant: the chunks hold exactly one key and text per entry, in entry
  // order.
  KeySnapshot m_chunks;
  std::shared_ptr<std::atomic<uint64_t>> m_generation = std::make_shared<std::atomic<uint64_t>>(0);
  // Invariant: both hold one number per entry; m_positionOf[m_arrivalAt[p]] == p.
  std::vector<uint32_t> m_arrivalAt;   // position -> arrival
  std::vector<uint32_t> m_positionOf;  // arrival -> position
  std::unique_ptr<YVIdIndex> m_ids;  // null unless enabled
};

}  // namespace yarvo
