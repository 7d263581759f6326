/*
 * Keeps a list's entries, their key chunks and their arrival numbers in step through appending,
 * replacing and sorting. Each batch gets its keys as one chunk, which sort threads may go on
 * reading through shared snapshots. Appending leaves the generation alone, so a sort of the
 * earlier entries still fits the head; replacing, clearing or a new comparator bumps it, and
 * applySorted then refuses the older result.
 */
#include "browse/YVListEntries.h"

#include <algorithm>
#include <iterator>

namespace yarvo {

YVListEntries::YVListEntries(std::shared_ptr<const YVListComparator> comparator)
    : m_comparator(std::move(comparator)) {}

// Ends an entry for every item even without a comparator, so chunk sizes add up to the number of
// entries and positions stay aligned.
std::shared_ptr<const YVEntryKeyChunk> YVListEntries::keysFor(const std::vector<Value>& items) const {
  auto chunk = std::make_shared<YVEntryKeyChunk>();
  const YVListComparator* comparator = m_comparator.get();
  const bool keyed = comparator && comparator->hasSortKeys();
  chunk->reserve(items.size(), keyed ? items.size() * 48 : 0, comparator ? items.size() * 16 : 0);
  for (const Value& item : items) {
    if (keyed) comparator->appendSortKey(item, chunk->sortKeyBuffer());
    chunk->endEntry(comparator ? comparator->indexText(item) : std::string_view());
  }
  return chunk;
}

void YVListEntries::setComparator(std::shared_ptr<const YVListComparator> comparator) {
  m_comparator = std::move(comparator);
  m_chunks.clear();
  if (!m_items.empty()) m_chunks.push_back(keysFor(m_items));
  bumpGeneration();
}

void YVListEntries::append(std::vector<Value> items) {
  if (items.empty()) return;
  // The keys must be read before the items are moved out below.
  m_chunks.push_back(keysFor(items));
  const size_t from = m_items.size();
  m_items.insert(m_items.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
  noteArrivals(from, false);
}

void YVListEntries::noteArrivals(size_t from, bool restart) {
  if (restart) {
    m_arrivalAt.clear();
    m_positionOf.clear();
    if (m_ids) m_ids->clear();
  }
  // 0 after a restart; after an append it equals from, because every earlier entry already has its
  // number.
  const auto first = static_cast<uint32_t>(m_positionOf.size());
  for (size_t p = from; p < m_items.size(); ++p) {
    m_arrivalAt.push_back(static_cast<uint32_t>(m_positionOf.size()));
    m_positionOf.push_back(static_cast<uint32_t>(p));
  }
  if (m_ids) m_ids->append(std::span<const Value>(m_items).subspan(from), first);
}

void YVListEntries::replaceHead(std::vector<Value> items) {
  if (items.empty()) return;
  if (items.size() >= m_items.size()) {
    assign(std::move(items));
    return;
  }
  replaceHeadKeys(keysFor(items));
  std::move(items.begin(), items.end(), m_items.begin());
  noteArrivals(0, true);
  bumpGeneration();
}

void YVListEntries::assign(std::vector<Value> items) {
  m_chunks.clear();
  if (!items.empty()) m_chunks.push_back(keysFor(items));
  m_items = std::move(items);
  noteArrivals(0, true);
  bumpGeneration();
}

void YVListEntries::clear() {
  m_items.clear();
  m_chunks.clear();
  noteArrivals(0, true);
  bumpGeneration();
}

void YVListEntries::enableIdIndex() {
  if (m_ids) return;
  m_ids = std::make_unique<YVIdIndex>();
  // The restart feeds the new index the entries already held. It also renumbers them by current
  // position, so arrival numbers taken before this call no longer apply.
  noteArrivals(0, true);
}

std::optional<size_t> YVListEntries::positionOfID(const Value& id) const {
  if (!m_ids) return std::nullopt;
  return m_ids->find(m_items, m_positionOf, id);
}

// Walks the chunks, turning i into an offset within the one that holds it; past the end the key is
// empty.
std::string_view YVListEntries::sortKeyAt(size_t i) const {
  for (const auto& chunk : m_chunks) {
    if (i < chunk->size()) return chunk->sortKey(i);
    i -= chunk->size();
  }
  return {};
}

std::string_view YVListEntries::indexTextAt(size_t i) const {
  for (const auto& chunk : m_chunks) {
    if (i < chunk->size()) return chunk->indexText(i);
    i -= chunk->size();
  }
  return {};
}

// With chunks of 50 and 50 entries and 60 new keys, the first chunk is dropped, skip falls to 10,
// and the second is rebuilt from its last 40 entries. It is copied, not trimmed, since a snapshot
// may still share it.
void YVListEntries::replaceHeadKeys(std::shared_ptr<const YVEntryKeyChunk> keys) {
  KeySnapshot chunks{std::move(keys)};
  size_t skip = chunks.front()->size();
  for (const auto& chunk : m_chunks) {
    if (skip >= chunk->size()) {
      skip -= chunk->size();
      continue;
    }
    if (skip > 0) {
      // The replaced head ends inside this chunk: keep its tail.
      auto tail = std::make_shared<YVEntryKeyChunk>();
      for (size_t i = skip; i < chunk->size(); ++i) tail->addEntry(chunk->sortKey(i), chunk->indexText(i));
      chunks.push_back(std::move(tail));
      skip = 0;
      continue;
    }
    chunks.push_back(chunk);
  }
  m_chunks = std::move(chunks);
}

bool YVListEntries::applySorted(const SortedHead& sorted) {
  const size_t n = sorted.order.size();
  if (sorted.generation != generation() || !sorted.keys || sorted.keys->size() != n || n > m_items.size()) {
    return false;
  }
  // The order must be a permutation of 0 to n-1, checked before anything moves: a repeated
  // position would take an already moved-out entry.
  std::vector<bool> taken(n, false);
  for (uint32_t from : sorted.order) {
    if (from >= n || taken[from]) return false;
    taken[from] = true;
  }
  std::vector<Value> head;
  head.reserve(n);
  for (uint32_t from : sorted.order) head.push_back(std::move(m_items[from]));
  std::move(head.begin(), head.end(), m_items.begin());
  replaceHeadKeys(sorted.keys);
  // The old numbers are copied first because the loop overwrites them. For arrivals 0, 1, 2 and
  // order 2, 0, 1, m_arrivalAt becomes 2, 0, 1 and m_positionOf becomes 1, 2, 0.
  std::vector<uint32_t> arrivals;
  arrivals.reserve(n);
  for (uint32_t from : sorted.order) arrivals.push_back(m_arrivalAt[from]);
  for (size_t i = 0; i < n; ++i) {
    m_arrivalAt[i] = arrivals[i];
    m_positionOf[arrivals[i]] = static_cast<uint32_t>(i);
  }
  return true;
}

}  // namespace yarvo
