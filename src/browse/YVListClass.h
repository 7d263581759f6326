#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "browse/ListAnnounce.h"
#include "platform/foundation/Action.h"
#include "platform/foundation/Trackable.h"
#include "platform/foundation/Value.h"
#include "server/YVNotifierList.h"

namespace yarvo {

class YVBaseList;

// The class side of a list model: what each list class keeps once, not per
// list. A class that keeps a master list (albums, sorted albums, artists,
// genres, playlists) holds the master for the current server, the
// registrations for its list events, and the name of the master's stored
// file, which is also the app-state key naming the server the stored list
// belongs to. The base class (YVBaseList::baseClass) answers "Dummy", keeps
// no registrations and releases nothing.
//
// The class is itself a target: its master's action is notify(), and it
// may register for its own master's events. Main thread only.
class YVListClass : public platform::Trackable, public ListAnnounce {
 public:
  YVListClass(std::string listStoreFileName, bool keepsMaster);
  ~YVListClass() override;
  YVListClass(const YVListClass&) = delete;
  YVListClass& operator=(const YVListClass&) = delete;

  const std::string& listStoreFileName() const { return m_listStoreFileName; }
  bool keepsMaster() const { return m_keepsMaster; }

  // The master, or null.
  const std::shared_ptr<YVBaseList>& masterList() const { return m_master; }
  // Drops the master; the next request for it makes a new one.
  virtual void releaseMaster();
  // Makes the list the class's master (YVBaseList::startMaster).
  void setMasterList(std::shared_ptr<YVBaseList> master) { m_master = std::move(master); }

  // Adds a registration for the events of the mask, or ORs the mask into
  // the target's registration. A null target is ignored, and so is every
  // registration on a class without a master.
  void registerMasterNotifier(ListAnnounce* target, std::weak_ptr<const void> life, uint32_t mask);
  template <class T>
    requires std::is_base_of_v<platform::Trackable, T> && std::is_convertible_v<T*, ListAnnounce*>
  void registerMasterNotifier(T* target, uint32_t mask) {
    if (target) registerMasterNotifier(target, target->lifeToken(), mask);
  }
  // Removes the target's first registration.
  void unregisterNotifiersForTarget(const void* target) { m_masterNotifiers.unregisterTarget(target); }
  const YVNotifierList<ListAnnounce>& masterNotifiers() const { return m_masterNotifiers; }

  // The master's action: list events by the master's state, in order of
  // registration: 0x1 while it has entries (loading or complete), 0x2 once
  // it is complete and no further sort of it is pending; a failed master
  // sends nothing.
  void notify(YVBaseList& master);
  // An action bound to this class that runs notify().
  platform::Action<YVBaseList&> notifyAction();

  // Writes the master's entries to the stored file; false when there is no
  // master, it is not complete, or the write failed.
  bool storeList() const;
  // The stored entries; nothing when the file is missing ("Data file not
  // returned." is logged) or is not a list of entries ("Plist not
  // returned, error: ..." is logged).
  std::optional<std::vector<Value>> reloadList() const;

 private:
  const std::string m_listStoreFileName;
  const bool m_keepsMaster;
  std::shared_ptr<YVBaseList> m_master;
  YVNotifierList<ListAnnounce> m_masterNotifiers;
};

}  // namespace yarvo
