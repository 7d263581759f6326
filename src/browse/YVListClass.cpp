/*
 * Holds a list class's master, passes the master's state on to registered targets as list events,
 * and moves its entries to and from the stored file. Announcing starts with the action from
 * notifyAction(), which runs notify() with the master. storeList() and reloadList() use the same
 * file name, but reloadList() only returns entries and leaves the current master alone.
 */
#include "browse/YVListClass.h"

#include <algorithm>

#include "browse/YVBaseList.h"
#include "platform/foundation/Log.h"
#include "server/appstate/YVAppState.h"

namespace yarvo {

YVListClass::YVListClass(std::string listStoreFileName, bool keepsMaster)
    : m_listStoreFileName(std::move(listStoreFileName)), m_keepsMaster(keepsMaster) {}

YVListClass::~YVListClass() {
  // The master unregisters from the notifiers as it goes: it goes first.
  m_master.reset();
}

void YVListClass::releaseMaster() { m_master.reset(); }

void YVListClass::registerMasterNotifier(ListAnnounce* target, std::weak_ptr<const void> life, uint32_t mask) {
  if (!m_keepsMaster) return;
  m_masterNotifiers.registerNotifier(target, std::move(life), mask);
}

void YVListClass::notify(YVBaseList& master) {
  // The state value doubles as a set of event bits; the mask keeps the two that can be announced.
  uint32_t events = static_cast<uint32_t>(master.state()) & (kListNew | kListComplete);
  // A hand-back that starts another sort pass is not the end of the list:
  // its completion is announced once, after the last pass.
  if (master.isSorting()) events &= ~kListComplete;
  m_masterNotifiers.deliver(events, [&](ListAnnounce& target, uint32_t mask) {
    // A target registered for both events gets the new-list call before the completion call when
    // both bits are set.
    if (events & mask & kListNew) target.announceListNew(master);
    if (events & mask & kListComplete) target.announceListComplete(master);
  });
}

platform::Action<YVBaseList&> YVListClass::notifyAction() {
  return platform::makeAction<YVBaseList&>(this, [this](YVBaseList& master) { notify(master); });
}

bool YVListClass::storeList() const {
  // With no master nothing is written, so the stored file stays as it was.
  if (!m_master) return false;
  const std::optional<std::string> data = m_master->encodeList();
  if (!data) return false;
  return YVAppState::writeApplicationData(*data, m_listStoreFileName);
}

std::optional<std::vector<Value>> YVListClass::reloadList() const {
  const std::optional<std::string> bytes = YVAppState::reloadApplicationData(m_listStoreFileName);
  if (!bytes) return std::nullopt;
  Value stored = parseJson(*bytes);
  if (stored.is_discarded() || !stored.is_array()) {
    platform::logLine("Plist not returned, error: the file is not a list");
    return std::nullopt;
  }
  // All entries are checked before one is moved out: a single bad entry rejects the whole file,
  // and callers never get a partial list.
  if (!std::all_of(stored.begin(), stored.end(), [](const Value& entry) { return entry.is_object(); })) {
    platform::logLine("Plist not returned, error: an entry is not a dictionary");
    return std::nullopt;
  }
  std::vector<Value> entries;
  entries.reserve(stored.size());
  // Moving is fine because the parsed array is local and dropped on return.
  for (Value& entry : stored) entries.push_back(std::move(entry));
  return entries;
}

}  // namespace yarvo
