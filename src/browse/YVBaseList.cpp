#include "browse/YVBaseList.h"

#include <algorithm>

#include "browse/YVIgnoredArticles.h"
#include "browse/YVSortCodes.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ValueAccess.h"
#include "server/ModelContext.h"
#include "server/appstate/YVAppState.h"
#include "server/connection/YVCometdLoader.h"
#include "server/connection/YVJSONRPCRequest.h"
#include "server/YVRunningTasks.h"
#include "server/YVServer.h"
#include "server/YVServerEvents.h"

namespace yarvo {

namespace {

// Where the server-index test looks: the entry at min(probe, n - 1).
constexpr size_t kPageProbe = 3;
constexpr size_t kStoredProbe = 5;

constexpr int32_t kFirstPage = 100;
constexpr int32_t kFurtherPages = 200;

int32_t sizeAsInt(size_t n) { return static_cast<int32_t>(std::min<size_t>(n, INT32_MAX)); }

}  // namespace

namespace {

// A part of the model context.
struct BaseListClass {
  YVListClass base{"Dummy", false};
};

}  // namespace

YVListClass& YVBaseList::baseClass() { return ModelContext::instance().part<BaseListClass>().base; }

const std::vector<std::string>& YVBaseList::letterIndexArray() { return YVListIndex::letterTitles(); }

YVBaseList::YVBaseList(YVListClass& listClass, bool isMaster)
    : m_class(listClass),
      m_isMaster(isMaster),
      m_sorter(std::make_unique<YVListSorter>(m_entries, [this] { finalizeInit(); })) {}

YVBaseList::~YVBaseList() {
  platform::NotificationCenter::defaultCenter().removeObserver(this);
  m_class.unregisterNotifiersForTarget(this);
  YVRunningTasks::removeRunningTask(this);
  if (m_loader) m_loader->cancel();
  YVJSONRPCRequest::cancelGarbage(this);
}

// --- creation ---

void YVBaseList::startWithCriterion(const Value& criterion, int32_t sort, ListAction action, size_t capacity,
                                   std::optional<std::vector<Value>> storedList) {
  m_numentries = -1;
  m_action = std::move(action);
  m_sort = sort;
  m_criterion = criterion.is_object() ? criterion : Value();
  m_compareOptions = ownQueryCompareOptions();

  // The stored file holds one server's list. Only the master owns it: it
  // drops a stored list of another server and records the current server
  // as the owner of what it will store.
  bool storedBelongs = true;
  if (m_isMaster) {
    const auto server = YVServer::currentServer();
    const Value owner = YVAppState::getAppStateForKey(Value(listStoreFileName()));
    if (!server || owner != Value(server->urlIdentity())) {
      storedBelongs = false;
      clearList(true);
      m_numentries = -1;
    }
  }
  const bool useStored = storedList && storedBelongs && !storedList->empty();
  // The test runs before the entries are taken, so their keys are computed
  // once, for the code that stays.
  if (useStored) m_sort = YVSortCodes::afterServerIndexTest(m_sort, *storedList, kStoredProbe);
  m_entries.setComparator(makeComparator());
  if (useStored) {
    m_numentries = sizeAsInt(storedList->size());
    setEntries(std::move(*storedList));
    m_state = ListStateMore;
  } else {
    m_entries.reserve(capacity);
  }

  ensureLoader();
  m_loadPhase = LoadPhase::FirstPage;
  Value query = cmdLoadDict();
  if (m_criterion.is_object() && query.is_object()) {
    Value& params = query["params"];
    if (!params.is_object()) params = Value::object();
    // The model's own parameters win.
    for (auto it = m_criterion.begin(); it != m_criterion.end(); ++it) {
      if (!params.contains(it.key())) params[it.key()] = it.value();
    }
  }
  if (m_loader) {
    m_loader->setMenuCommand(query);
    setIncrements();
    m_loader->setCountKey("count", loopIdentifier());
  }
  observeServerEvents();

  // A stored list stays in its stored order.
  if (useStored) finalizeInit();
  startLoad();
}

bool YVBaseList::ensureLoader() {
  if (m_loader) return true;
  m_loader = YVListLoader::make();
  if (!m_loader) return false;
  m_loader->setTarget(platform::makeAction<const Value&>(this, [this](const Value& m) { popCometdList(m); }),
                      platform::makeAction<const std::string&>(this, [this](const std::string& e) { popError(e); }));
  return true;
}

void YVBaseList::startMaster(const std::shared_ptr<YVBaseList>& master, int32_t sort, size_t capacity,
                             bool mayUseStored) {
  YVListClass& cls = master->listClass();
  cls.registerMasterNotifier(&cls, kListComplete);
  std::optional<std::vector<Value>> stored;
  const auto server = YVServer::currentServer();
  if (mayUseStored && (!server || (server->cacheInfo() & master->cacheInfo()) == 0)) stored = cls.reloadList();
  // Registered first, so that the class's operations find their master
  // while it starts.
  cls.setMasterList(master);
  master->startWithCriterion(Value(), sort, cls.notifyAction(), capacity, std::move(stored));
}

void YVBaseList::startAsView(YVBaseList& master, int32_t sort, ListAction action) {
  m_numentries = -1;
  m_sort = sort;
  m_action = std::move(action);
  m_compareOptions = YVCompareOptions::FromMaster;
  m_entries.setComparator(makeComparator());
  m_class.registerMasterNotifier(this, kListNew);
  follow(master);
}

void YVBaseList::startWithoutLoader(int32_t sort, ListAction action, uint32_t compareOptions) {
  m_numentries = -1;
  m_loadPhase = LoadPhase::FirstPage;
  m_sort = sort;
  m_action = std::move(action);
  m_compareOptions = compareOptions;
  m_entries.setComparator(makeComparator());
}

void YVBaseList::follow(YVBaseList& master) {
  const YVListEntries& source = master.m_entries;
  if (source.generation() != m_followGeneration || m_followTaken > source.size()) {
    // The master's entries were emptied or replaced: the view starts over.
    emptyEntries();
    m_followTaken = 0;
    m_followGeneration = source.generation();
  }
  const size_t end = std::min(source.size(), m_followTaken + kFollowSlice);
  std::vector<Value> taken;
  taken.reserve(end - m_followTaken);
  for (size_t arrival = m_followTaken; arrival < end; ++arrival) {
    taken.push_back(source.items()[source.positionOfArrival(static_cast<uint32_t>(arrival))]);
  }
  m_followTaken = end;
  m_entries.append(std::move(taken));
  m_numentries = sizeAsInt(m_entries.size());
  m_state = ListStateMore;
  if (m_followTaken < source.size() && !m_followPending) {
    // The rest on the next passes of the loop, a slice at a time, so that
    // no pass copies a long master whole.
    m_followPending = true;
    platform::performOnMain([this, life = lifeToken(), from = master.weak_from_this()] {
      if (!life.lock()) return;
      m_followPending = false;
      if (auto m = from.lock()) follow(*m);
    });
  }
  sortList();
}

void YVBaseList::observeServerEvents() {
  auto& center = platform::NotificationCenter::defaultCenter();
  center.removeObserver(this);
  center.addObserver(this, YVServerEvents::kCurrentServerChanged, nullptr,
                     [this](const platform::Notification&) { notifyServerChange(); });
  if (!m_isMaster) return;
  center.addObserver(this, YVServerEvents::kServerInvalidCache, nullptr, [this](const platform::Notification& n) {
    // The object is the server; only a registered one is acted on.
    for (const auto& server : ModelContext::instance().servers().servers()) {
      if (static_cast<const void*>(server.get()) == n.object) {
        notifyCacheInvalidated(*server);
        return;
      }
    }
  });
}

// --- loading ---

void YVBaseList::setIncrements() { setPageSizes(kFirstPage, kFurtherPages); }

void YVBaseList::setPageSizes(int32_t first, int32_t further) {
  m_onePage = further == -1;
  if (m_loader) m_loader->setStartIncrement(first, further);
}

void YVBaseList::startLoad() {
  if (!m_loader) return;
  // The reason an earlier load failed is not this load's.
  m_lastError.reset();
  m_failedByPage = false;
  YVRunningTasks::addRunningTask(this);
  restartLoader();
}

void YVBaseList::restartLoader() {
  if (!m_loader) return;
  if (!m_inPage && !m_startPending) {
    m_loader->startLoading();
    return;
  }
  // Inside the loader's data action the loader still goes on from this
  // page's offsets once the action returns, over a start made now: the
  // start is made once it has returned.
  if (m_startPending) return;
  m_startPending = true;
  platform::performOnMain([this, life = lifeToken()] {
    if (!life.lock() || !m_startPending) return;
    m_startPending = false;
    if (m_loader) m_loader->startLoading();
  });
}

void YVBaseList::loadEnded() { YVRunningTasks::removeRunningTask(this); }

void YVBaseList::refreshList(RefreshMode mode) {
  if (!m_loader || m_loader->busy()) return;
  startLoadFromFirstPage(mode);
}

void YVBaseList::refreshList(int32_t mode) {
  refreshList(mode == 0 ? RefreshMode::Keep : mode == 2 ? RefreshMode::ReplaceHead : RefreshMode::Reload);
}

void YVBaseList::startLoadFromFirstPage(RefreshMode mode) {
  m_loadPhase = LoadPhase::FirstPage;
  m_refreshMode = mode;
  setIncrements();
  startLoad();
}

void YVBaseList::cancel() {
  m_sorter->cancel();
  m_startPending = false;
  if (m_loader) m_loader->cancel();
  m_action = {};
  loadEnded();
}

void YVBaseList::emptyEntries() {
  m_sorter->cancel();
  m_entries.clear();
  m_index.clear();
}

void YVBaseList::clearList(bool markServer) {
  emptyEntries();
  if (!markServer) return;
  if (const auto server = YVServer::currentServer()) {
    YVAppState::addAppState(Value(server->urlIdentity()), Value(listStoreFileName()));
  }
}

void YVBaseList::popCometdList(const Value& message) {
  if (!message.is_object()) return;
  const Value* data = dictionaryForKey(message, "data");
  if (!data) return;
  // The list outlives the call: tellTarget keeps it until the loader's
  // callback has unwound.
  const bool outer = !m_inPage;
  m_inPage = true;
  popList(*data);
  if (outer) m_inPage = false;
}

int32_t YVBaseList::takePageItems(const Value& data, std::vector<Value>& items) {
  if (const Value* loop = arrayForKey(data, loopIdentifier())) items.assign(loop->begin(), loop->end());
  return std::max(intForKey(data, "count"), sizeAsInt(items.size()));
}

void YVBaseList::popList(const Value& data) {
  std::vector<Value> items;
  const int32_t total = takePageItems(data, items);
  // The loader goes by what the server sent, also where the list left
  // items out.
  const Value* loop = arrayForKey(data, loopIdentifier());
  const size_t sent = loop ? loop->size() : 0;
  const bool firstPage = newRequest();
  // A page came: a later failure may be retried again.
  if (m_loadPhase == LoadPhase::RetriedFirstPage) m_loadPhase = LoadPhase::FirstPage;

  if (firstPage) {
    if (const auto server = YVServer::currentServer()) server->setCacheInfo(server->cacheInfo() & ~cacheInfo());
    const bool keep = m_refreshMode == RefreshMode::Keep || m_refreshMode == RefreshMode::ReplaceHead;
    if (!m_entries.empty() && m_entries.size() == static_cast<size_t>(total) && keep) {
      // The server's list has the count of the entries held: they stand.
      m_loadPhase = LoadPhase::FurtherPages;
      m_state = ListStateComplete;
      m_numentries = total;
      if (m_loader) m_loader->cancel();
      loadEnded();
      if (m_refreshMode == RefreshMode::ReplaceHead && !items.empty()) {
        completeEntries(items);
        m_entries.replaceHead(std::move(items));
        // The new head arrived in the server's order: the list is put in
        // its own order again before it is shown.
        sortList();
      } else {
        finalizeInit();
      }
      return;
    }
    if (!m_entries.empty()) {
      emptyEntries();
      m_numentries = total;
    }
  }

  // The loader's own rule says whether it asks for more; it tells no one
  // when it stops.
  const PageFigures figures = loaderPageFigures(data, sent);
  const YVCometdLoader::PageStep step =
      YVCometdLoader::pageStep(data, firstPage ? 0 : m_pageOffset, figures.count, figures.items);
  const bool loaderGoesOn = step.goesOn && !m_onePage;
  m_pageOffset = step.reached;
  m_loadPhase = LoadPhase::FurtherPages;
  // A page from before where it was asked holds entries already taken.
  if (step.repeated && !m_onePage) items.clear();
  completeEntries(items);
  m_entries.append(std::move(items));
  if (m_sort != SortOrderTextkey) {
    const int32_t code = YVSortCodes::afterServerIndexTest(m_sort, m_entries.view(), kPageProbe);
    if (code != m_sort) setSortCode(code);
  }
  // At least the entries held, whatever a later page reports.
  m_numentries = std::max(total, sizeAsInt(m_entries.size()));
  if (m_entries.size() < static_cast<size_t>(m_numentries)) {
    m_state = ListStateMore;
    if (m_onePage) {
      // Only the first page was asked for: the list stays as partial as
      // the server's count says.
      loadEnded();
    } else if (!loaderGoesOn) {
      // Entries are missing and no page will bring them: the load failed,
      // and the screen has the reason to show.
      Value shown = data;
      shown.erase(loopIdentifier());
      m_lastError = "[LIST] Unexpected response '" + toJsonText(shown) + "'.";
      m_state = ListStateFailed;
      m_failedByPage = true;
      loadEnded();
    }
  } else {
    m_state = ListStateLoaded;
    m_refreshMode = RefreshMode::Keep;
    loadEnded();
  }
  if (m_sort == SortOrderTextkey) {
    finalizeInit();
  } else {
    sortList();
  }
}

void YVBaseList::popError(const std::string& message) {
  if (takeReportOfFailedPage(message)) return;
  const bool malformed = message.rfind("[LIST]", 0) == 0;
  if (!malformed && !failedBefore() && m_loader) {
    // The retry starts again from the first page: it is taken as a first
    // page, so the pages held are not appended to twice.
    m_loadPhase = LoadPhase::RetriedFirstPage;
    restartLoader();
    return;
  }
  failLoad(std::nullopt);
}

bool YVBaseList::takeReportOfFailedPage(const std::string& message) {
  // The page that stopped the loader has failed the load already, and its
  // owner was told; the loader's own report of the stop follows it.
  if (!m_failedByPage || message.rfind("[LIST]", 0) != 0) return false;
  m_failedByPage = false;
  return true;
}

void YVBaseList::failLoad(std::optional<std::string> error) {
  if (failedBefore()) m_loadPhase = LoadPhase::FirstPage;
  if (error) m_lastError = std::move(error);
  loadEnded();
  m_state = ListStateFailed;
  if (m_numentries < 0) m_numentries = 0;
  tellTarget();
}

void YVBaseList::notifyServerChange() {
  m_startPending = false;
  if (m_loader) m_loader->cancel();
  loadEnded();
}

void YVBaseList::notifyCacheInvalidated(const YVServer& server) {
  if ((server.cacheInfo() & cacheInfo()) == 0 || !m_loader || m_loader->busy()) return;
  emptyEntries();
  startLoadFromFirstPage(RefreshMode::Reload);
}

// --- sorting and index ---

YVBaseList::PageFigures YVBaseList::loaderPageFigures(const Value& data, size_t items) const {
  return {intForKey(data, "count"), items};
}

YVIgnoredArticles YVBaseList::ignoredArticles() const {
  if (const auto server = YVServer::currentServer()) return YVIgnoredArticles(server->ignoredarticles());
  return YVIgnoredArticles();
}

std::shared_ptr<const YVListComparator> YVBaseList::makeComparator() const {
  return YVListComparator::forCode(m_sort, m_compareOptions, ignoredArticles());
}

void YVBaseList::setSortCode(int32_t code) {
  m_sort = code;
  m_entries.setComparator(makeComparator());
}

void YVBaseList::setCompareOptions(uint32_t options) {
  m_compareOptions = options;
  m_entries.setComparator(makeComparator());
}

void YVBaseList::setEntries(std::vector<Value> items) { m_entries.assign(std::move(items)); }

void YVBaseList::sortList() {
  const YVListComparator* comparator = m_entries.comparator();
  if (m_sort == SortOrderServer || m_entries.empty() || !comparator || !comparator->hasSortKeys()) {
    finalizeInit();
    return;
  }
  m_sorter->sort();
}

void YVBaseList::unthreadedSortList(std::vector<Value>& entries) const {
  if (const YVListComparator* comparator = m_entries.comparator()) {
    YVListSorter::sortNow(entries, *comparator);
  } else {
    YVListSorter::sortNow(entries, *makeComparator());
  }
}

bool YVBaseList::finalizeInit() {
  indexMake();
  tellTarget();
  return true;
}

void YVBaseList::tellTarget() {
  // The owner may let the list go inside its action, which runs from the
  // loader's or the sorter's callback: the last hold is kept until those
  // have unwound.
  std::shared_ptr<YVBaseList> keep = weak_from_this().lock();
  m_action(*this);
  if (keep && keep.use_count() == 1) platform::performOnMain([last = std::move(keep)] {});
}

void YVBaseList::indexMake() { m_index.make(m_sort, m_entries, m_numentries); }

std::string YVBaseList::sortKey() const { return YVSortCodes::sortKey(m_sort); }
Value YVBaseList::sortParameter() const {
  const std::string key = sortKey();
  return key.empty() ? Value() : Value(key);
}
std::string YVBaseList::indexKey() const { return YVSortCodes::indexKey(m_sort); }
std::vector<std::string> YVBaseList::sortArray() const { return YVSortCodes::sortArray(m_sort); }

const std::vector<std::string>& YVBaseList::indexArray() const {
  return YVSortCodes::hasNumericIndex(m_sort) ? m_index.ownTitles() : letterIndexArray();
}

// --- navigation ---

int32_t YVBaseList::rowForIndexPath(YVTablePosition position, bool offset) const {
  return m_index.rowForIndexPath(position, offset, m_entries.size(), m_numentries);
}

const Value* YVBaseList::entryForIndexPath(YVTablePosition position, bool offset) const {
  return YVBaseList::entryForRow(rowForIndexPath(position, offset));
}

std::optional<YVTablePosition> YVBaseList::indexPathForRow(int32_t row, bool offset) const {
  return m_index.indexPathForRow(row, offset);
}

const Value* YVBaseList::entryForRow(int32_t row) const {
  if (row < 0 || static_cast<size_t>(row) >= m_entries.size()) return nullptr;
  return &m_entries.items()[static_cast<size_t>(row)];
}

const Value* YVBaseList::entryForID(const Value& id) const {
  for (const Value& entry : m_entries.items()) {
    if (!entry.is_object()) continue;
    auto it = entry.find("id");
    if (it != entry.end() && *it == id) return &entry;
  }
  return nullptr;
}

// --- list events ---

void YVBaseList::registerMasterNotifier(ListAnnounce* target, std::weak_ptr<const void> life, uint32_t mask) {
  m_class.registerMasterNotifier(target, std::move(life), mask);
}

void YVBaseList::unregisterNotifiersForTarget(const void* target) {
  if (m_action.target() == target) m_action = {};
  m_class.unregisterNotifiersForTarget(target);
}

void YVBaseList::announceListNew(YVBaseList& master) {
  if (&master == this) return;
  follow(master);
}

// --- storing ---

std::optional<std::string> YVBaseList::encodeList() const {
  if (m_numentries <= 0 || static_cast<size_t>(m_numentries) != m_entries.size()) return std::nullopt;
  Value stored = Value::array();
  for (const Value& entry : m_entries.items()) {
    // A stored file with anything but dictionaries would be refused when
    // read back.
    if (!entry.is_object()) return std::nullopt;
    stored.push_back(entry);
  }
  return toJsonText(stored);
}

}  // namespace yarvo
