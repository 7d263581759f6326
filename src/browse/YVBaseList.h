#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "browse/ListAnnounce.h"
#include "browse/YVIndexElement.h"
#include "browse/YVListClass.h"
#include "browse/YVListComparator.h"
#include "browse/YVListEntries.h"
#include "browse/YVListIndex.h"
#include "browse/YVListLoader.h"
#include "browse/YVListSorter.h"
#include "platform/foundation/Action.h"
#include "platform/foundation/Trackable.h"
#include "platform/foundation/Value.h"

namespace yarvo {

class YVServer;

// The state of a list (bit values).
enum YVListState : int32_t {
  ListStateNothing = 0,  // nothing loaded yet
  ListStateMore = 1,     // entries present, more to come
  ListStateComplete = 2,  // complete; the entries held were kept
  ListStateLoaded = ListStateMore | ListStateComplete,  // complete
  ListStateFailed = 0x100,
};

// The model behind a long library list. A list with its own query owns a
// paged loader for it, collects the pages into its entries, has them sorted
// on a background thread and indexed into table sections, and calls its
// owner's action with itself after every change. A view of a master list
// has no loader: it copies the master's entries, sorts its copy and follows
// the master's list events.
//
// Subclasses give the query (cmdLoadDict, loopIdentifier, setIncrements,
// cacheInfo) and may replace the index. Lists are made by the subclasses'
// factories and always owned by a shared pointer; the owner's action may
// release the list, which then goes once the call has unwound.
//
// The list stays registered as a running task of the application while a
// load of it is under way, and withdraws whenever that load ends: complete,
// failed, cancelled, cut off by a server change or with the list gone. A
// load the loader stops while entries are missing (an empty page, a page
// from before where it was asked) fails.
//
// Main thread only; only the sort runs on its own thread, on a snapshot.
class YVBaseList : public platform::Trackable, public ListAnnounce, public std::enable_shared_from_this<YVBaseList> {
 public:
  // The owner's callback, with the list that changed.
  using ListAction = platform::Action<YVBaseList&>;

  // How a reload treats the entries held (the modes 0, 1 and 2).
  enum class RefreshMode : int32_t {
    Keep = 0,         // an unchanged count keeps the entries held
    Reload = 1,       // always reload
    ReplaceHead = 2,  // an unchanged count replaces the head by the first page
  };
  // Where the list's load stands: which page the loader hands next.
  enum class LoadPhase {
    FirstPage,         // a load (or a reload) started; its first page is awaited
    RetriedFirstPage,  // the same after a failed request started the load again, once
    FurtherPages,      // the first page was taken (also once the load has ended)
  };

  ~YVBaseList() override;
  YVBaseList(const YVBaseList&) = delete;
  YVBaseList& operator=(const YVBaseList&) = delete;

  // --- state ---
  int32_t state() const { return m_state; }
  const std::vector<Value>& theList() const { return m_entries.items(); }
  size_t count() const { return m_entries.size(); }
  // The total the server reported; -1 while none was reported.
  int32_t numentries() const { return m_numentries; }
  void setNumentries(int32_t numentries) { m_numentries = numentries; }
  int32_t sort() const { return m_sort; }
  uint32_t compareOptions() const { return m_compareOptions; }
  // Extra query parameters (a dictionary), or null.
  const Value& criterion() const { return m_criterion; }
  void setCriterion(const Value& criterion) { m_criterion = criterion; }
  // The text a screen shows for a failed load; a new load starts without
  // one. The loader's error texts are kept by subclasses that want them
  // (popError keeps none); a load that ended with entries missing, which
  // the loader reports to no one, keeps its reason here.
  const std::optional<std::string>& lastError() const { return m_lastError; }
  void setLastError(std::optional<std::string> error) { m_lastError = std::move(error); }
  // A sort of the entries runs, or another pass of it follows.
  bool isSorting() const { return m_sorter && m_sorter->isSorting(); }
  // This list is its class's master.
  bool isMaster() const { return m_isMaster; }
  YVListClass& listClass() const { return m_class; }
  const std::string& listStoreFileName() const { return m_class.listStoreFileName(); }

  // --- the query, given by subclasses ---
  // {"cmd": [words], "params": {key: value}}.
  virtual Value cmdLoadDict() const = 0;
  // The reply key of the item array.
  virtual std::string loopIdentifier() const = 0;
  // Sets the loader's page sizes: 100 for the first page, 200 further.
  virtual void setIncrements();
  // The list's bits in the server's cache-invalid word; 0 here.
  virtual uint32_t cacheInfo() const { return 0; }

  // --- loading ---
  // Reloads from the server in the given mode; nothing while the loader is
  // busy or without a loader. A mode number other than 0 or 2 reloads.
  void refreshList(RefreshMode mode);
  void refreshList(int32_t mode);
  // A load has (re)started and its first page has not been taken yet.
  bool newRequest() const { return m_loadPhase != LoadPhase::FurtherPages; }
  // The load has already been retried once.
  bool failedBefore() const { return m_loadPhase == LoadPhase::RetriedFirstPage; }
  // The refresh mode of the load.
  RefreshMode isRefresh() const { return m_refreshMode; }
  // Stops the sort and the loader, and forgets the target.
  void cancel();
  // Empties the entries (stopping a running sort) and the index; with
  // markServer, also records the current server as the owner of the stored
  // file.
  virtual void clearList(bool markServer);
  void clearList() { clearList(false); }
  // The loader's data action: hands the message's "data" dictionary to
  // popList; anything else is ignored.
  virtual void popCometdList(const Value& message);
  // Takes one page of the list. A page after which the loader asks for no
  // more while entries are missing fails the load (see lastError).
  virtual void popList(const Value& data);
  // The loader's error action: one retry of the whole load, except for a
  // malformed page ("[LIST]"), then the failed state.
  virtual void popError(const std::string& message);
  // Current server changed: the loader is cancelled.
  void notifyServerChange();
  // The server marked caches invalid: reloads when one of the list's bits
  // is set and the loader is idle.
  void notifyCacheInvalidated(const YVServer& server);

  // --- sorting and index ---
  // Sorts the entries (on the sort thread), then builds the index and tells
  // the target; at once for the server order or without entries.
  void sortList();
  // Sorts the given entries in place on the calling thread by the list's
  // sort keys and options.
  void unthreadedSortList(std::vector<Value>& entries) const;
  // Builds the index and tells the target. Answers true.
  bool finalizeInit();
  // Builds the sections (and the numbered titles).
  virtual void indexMake();
  std::string sortKey() const;
  // The sort key as the query's "sort" parameter: null (not sent) for a
  // code without one.
  Value sortParameter() const;
  std::string indexKey() const;
  std::vector<std::string> sortArray() const;
  const std::vector<YVIndexElement>& indexes() const { return m_index.sections(); }
  // The list's own index titles (numbered and run indexes).
  const std::vector<std::string>& trackIndexArray() const { return m_index.ownTitles(); }
  // The titles of the index column: the list's own for numbered codes,
  // the 27 letters otherwise.
  virtual const std::vector<std::string>& indexArray() const;
  // The 27 titles "#", "A" .. "Z" (the class's index titles).
  static const std::vector<std::string>& letterIndexArray();
  // Letter ranges over the sections; null here.
  virtual const std::vector<YVIndexElement>* metaIndex() const { return nullptr; }

  // --- navigation; entries answered are valid until the list changes ---
  // The list row at a table position; -1 when there is none. With offset
  // the table shows one extra section in front of the list's sections.
  virtual int32_t rowForIndexPath(YVTablePosition position, bool offset) const;
  virtual const Value* entryForIndexPath(YVTablePosition position, bool offset) const;
  const Value* entryForIndexPath(YVTablePosition position) const { return entryForIndexPath(position, false); }
  std::optional<YVTablePosition> indexPathForRow(int32_t row, bool offset) const;
  std::optional<YVTablePosition> indexPathForRow(int32_t row) const { return indexPathForRow(row, false); }
  // The entry at a row; null past the end.
  virtual const Value* entryForRow(int32_t row) const;
  // The first entry whose "id" equals the value; null when none.
  virtual const Value* entryForID(const Value& id) const;
  // Whether the letter title has a section with rows.
  bool hasSectionForKey(const std::string& title) const { return m_index.hasSectionForKey(title); }

  // --- list events ---
  // Registers on the class's master notifiers (see YVListClass).
  void registerMasterNotifier(ListAnnounce* target, std::weak_ptr<const void> life, uint32_t mask);
  template <class T>
    requires std::is_base_of_v<platform::Trackable, T> && std::is_convertible_v<T*, ListAnnounce*>
  void registerMasterNotifier(T* target, uint32_t mask) {
    if (target) registerMasterNotifier(target, target->lifeToken(), mask);
  }
  // Forgets the target when it is the list's own, and removes the target's
  // first registration from the class's master notifiers.
  virtual void unregisterNotifiersForTarget(const void* target);
  // Follows a master: the list takes the master's entries that arrived
  // since it last looked (all of them again when the master's entries were
  // emptied or replaced), at most kFollowSlice a pass of the loop, and
  // sorts again.
  void announceListNew(YVBaseList& master) override;
  static constexpr size_t kFollowSlice = 2000;

  // --- storing ---
  // The entries as stored-list data; nothing unless the list is complete
  // (the server's count is positive and every entry has arrived) and every
  // entry is a dictionary.
  std::optional<std::string> encodeList() const;

  // The class side of the base: "Dummy", no master.
  static YVListClass& baseClass();

 protected:
  // isMaster: the list is made as its class's master; only a master checks
  // and records the owner of the stored file.
  explicit YVBaseList(YVListClass& listClass, bool isMaster = false);

  // Creation with the list's own query: starts loading at once. A stored
  // list is used (in its stored order) when it belongs to the current
  // server; capacity is a hint for the entries expected.
  void startWithCriterion(const Value& criterion, int32_t sort, ListAction action, size_t capacity,
                         std::optional<std::vector<Value>> storedList);
  // Creation as a sorted view of the master's entries, following it.
  void startAsView(YVBaseList& master, int32_t sort, ListAction action);
  // Creation of a list that fills itself (setEntries, popList) without a
  // loader, compared under the options; its first rows count as the first
  // page of a request.
  void startWithoutLoader(int32_t sort, ListAction action, uint32_t compareOptions);
  // The comparison options of a list with its own query.
  virtual uint32_t ownQueryCompareOptions() const { return YVCompareOptions::OwnQuery; }
  // The leading words the sort and the index skip: the current server's.
  virtual YVIgnoredArticles ignoredArticles() const;
  // The count and the number of items of the page as the loader read them
  // (it decides by them whether it asks for more): the page's own here; a
  // list that changes its pages before taking them answers the originals.
  struct PageFigures {
    int64_t count = 0;
    size_t items = 0;
  };
  virtual PageFigures loaderPageFigures(const Value& data, size_t items) const;

  // The class's master: made, registered as the class's master and started
  // with the stored list, unless the server marks the list's cache invalid.
  // The class hears the master's completion (0x2) and is its target.
  // mayUseStored NO: the stored file is not read at all.
  static void startMaster(const std::shared_ptr<YVBaseList>& master, int32_t sort, size_t capacity,
                          bool mayUseStored = true);

  // Sets the page sizes of the loader (see YVListLoader).
  void setPageSizes(int32_t first, int32_t further);
  void setCompareOptions(uint32_t options);
  // Changes the sort code; the entries' keys are computed again.
  void setSortCode(int32_t code);
  void setState(int32_t state) { m_state = state; }
  // Replaces the entries (a list without a loader fills itself).
  void setEntries(std::vector<Value> items);
  // Ends the load as failed with the text (none: no text), with a count of
  // at least 0, and tells the target.
  void failLoad(std::optional<std::string> error);
  // Whether the loader's error is its report of a stop that a page has
  // already failed the load for (the owner was told); answers so once.
  bool takeReportOfFailedPage(const std::string& message);
  // Completes a page's items before they are appended: their sort keys and
  // index texts are computed when they arrive, from the values they hold
  // then. Nothing here.
  virtual void completeEntries(std::vector<Value>& items) { (void)items; }

  const YVListEntries& entries() const { return m_entries; }
  // An entry to complete in place (its sort key and index text stay as
  // they were computed); null past the end.
  Value* entryToComplete(size_t i) { return m_entries.at(i); }
  // Indexes the entries by id from now on (YVListEntries::enableIdIndex).
  void enableIdIndex() { m_entries.enableIdIndex(); }
  YVListIndex& listIndex() { return m_index; }
  const YVListIndex& listIndex() const { return m_index; }
  YVListLoader* loader() const { return m_loader.get(); }
  // A list that loads by its own requests moves its own phase.
  void setLoadPhase(LoadPhase phase) { m_loadPhase = phase; }
  // The refresh mode of the load under way.
  void setRefreshMode(RefreshMode mode) { m_refreshMode = mode; }
  // A page's items and the total the list expects after it. Here: the
  // items under the loop key, and the page's "count", raised to the number
  // of items when smaller. Subclasses that leave items out lower the total
  // by what they left out.
  virtual int32_t takePageItems(const Value& data, std::vector<Value>& items);
  // Makes the loader when there is none and binds it to this list; false
  // when none can be made.
  bool ensureLoader();
  // Registers the list as a running task and starts the loader from the
  // first page.
  void startLoad();
  // The load under way ended: the list leaves the running tasks.
  void loadEnded();
  // Calls the owner's action with the list.
  void tellTarget();

 private:
  std::shared_ptr<const YVListComparator> makeComparator() const;
  // Empties the entries and the index and stops a running sort.
  void emptyEntries();
  void observeServerEvents();
  // Starts the loader from the first page; from inside its data action,
  // once that has returned.
  void restartLoader();
  // A new load, or a reload in the mode, from its first page.
  void startLoadFromFirstPage(RefreshMode mode);
  // Takes the next slice of the master's new entries (a view).
  void follow(YVBaseList& master);

  YVListClass& m_class;
  const bool m_isMaster;
  int32_t m_state = ListStateNothing;
  std::optional<std::string> m_lastError;
  // Invariant: m_entries's comparator reads m_sort under m_compareOptions.
  YVListEntries m_entries;
  YVListIndex m_index;
  // Declared after m_entries: the sorter reads them and goes first.
  std::unique_ptr<YVListSorter> m_sorter;
  std::unique_ptr<YVListLoader> m_loader;
  ListAction m_action;
  LoadPhase m_loadPhase = LoadPhase::FurtherPages;
  RefreshMode m_refreshMode = RefreshMode::Keep;
  int32_t m_numentries = -1;
  int32_t m_sort = 0;
  uint32_t m_compareOptions = YVCompareOptions::OwnQuery;
  Value m_criterion;
  bool m_failedByPage = false;  // a page failed this load; the loader's report of the stop is not news
  bool m_onePage = false;  // the loader asks for the first page only
  // The offset the loader asks the next page from (YVCometdLoader::pageStep).
  int32_t m_pageOffset = 0;
  bool m_inPage = false;        // inside the loader's data action
  bool m_startPending = false;  // a start waits for the data action to return
  // A view: how many of the master's arrivals it holds, of which generation
  // of the master's entries, and whether the next slice is due.
  size_t m_followTaken = 0;
  uint64_t m_followGeneration = 0;
  bool m_followPending = false;
};

}  // namespace yarvo
