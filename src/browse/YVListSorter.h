#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <thread>
#include <vector>

#include "browse/YVListComparator.h"
#include "browse/YVListEntries.h"
#include "platform/foundation/Trackable.h"
#include "platform/foundation/Value.h"

namespace yarvo {

// Sorts a list's entries on a background thread and hands the order back to
// the main thread. At most one sort thread per list: a sort asked while one
// runs is remembered and started as soon as the running one hands back;
// pages appended meanwhile stay behind the sorted head until then.
//
// Each sort is stamped with the entries' generation. Emptying or replacing
// the entries stops a running sort at its next comparison, and a hand-back
// from an older generation is discarded: the current entries are sorted
// again instead (when there are any). The sort thread reads only its
// snapshot of the keys and the generation counter; everything else runs on
// the main thread, whose loop must run for hand-backs to arrive. The sorter
// must be destroyed before its entries.
class YVListSorter final : public platform::Trackable {
 public:
  // sorted runs on the main thread each time the head of the entries has
  // been put in order; the list builds its index and tells its owner there.
  // It may destroy the sorter.
  YVListSorter(YVListEntries& entries, std::function<void()> sorted);
  // Stops a running sort and waits for its thread to end.
  ~YVListSorter();
  YVListSorter(const YVListSorter&) = delete;
  YVListSorter& operator=(const YVListSorter&) = delete;

  // Sorts the entries now, or once the running sort has handed back.
  void sort();
  // Stops a running sort: nothing is handed back for it, and a sort asked
  // while it ran is forgotten.
  void cancel();
  // A sort thread runs or its hand-back has not been taken yet.
  bool isSorting() const { return m_job != nullptr; }

  // Sorts the entries in place on the calling thread by the comparator's
  // keys.
  static void sortNow(std::vector<Value>& entries, const YVListComparator& comparator);
  // The stable order of the keys under byte comparison: order[i] is the
  // position of the i-th smallest key.
  static std::vector<uint32_t> sortedOrder(std::span<const std::string_view> keys);

 private:
  struct Job;

  void start();
  static void run(const std::shared_ptr<Job>& job, const std::weak_ptr<const void>& life, YVListSorter* self);
  void handBack(const std::shared_ptr<Job>& job, const std::shared_ptr<YVListEntries::SortedHead>& sorted);
  void joinThread();

  YVListEntries& m_entries;
  std::function<void()> m_sorted;
  std::shared_ptr<Job> m_job;  // the running sort, until its hand-back is taken
  std::thread m_thread;
  bool m_waiting = false;  // a sort was asked while one ran
};

}  // namespace yarvo
