/*
 * Keeps a list of observer records and calls the handlers whose name and object fit a post. post
 * copies the fitting records under the mutex and calls the handlers without it, so a handler may
 * itself post, add or remove. The record's id links the copy to the list, where it is looked up
 * again before each call.
 */
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>

namespace yarvo::platform {

NotificationCenter& NotificationCenter::defaultCenter() {
  static NotificationCenter* center = new NotificationCenter();  // lives for the process
  return *center;
}

NotificationCenter::ObserverId NotificationCenter::addObserver(const Trackable* observer,
                                                               const std::string& name,
                                                               const void* object, Handler handler) {
  std::lock_guard lock(m_mutex);
  const ObserverId id = m_nextId++;
  // The handler sits behind a shared pointer, so snapshots share it and it outlives a removal made
  // while it runs. Without an observer, immortalToken() takes the place of the life token.
  m_records.push_back(Record{id, observer, observer ? observer->lifeToken() : immortalToken(), name,
                             object, std::make_shared<Handler>(std::move(handler))});
  return id;
}

void NotificationCenter::removeObserver(ObserverId id) {
  std::lock_guard lock(m_mutex);
  std::erase_if(m_records, [id](const Record& r) { return r.id == id; });
}

void NotificationCenter::removeObserver(const void* observer) {
  std::lock_guard lock(m_mutex);
  std::erase_if(m_records, [observer](const Record& r) { return r.observer == observer; });
}

void NotificationCenter::removeObserver(const void* observer, const std::string& name, const void* object) {
  std::lock_guard lock(m_mutex);
  std::erase_if(m_records, [&](const Record& r) {
    // A null object removes the records of this name whichever object they were added for.
    return r.observer == observer && r.name == name && (!object || r.object == object);
  });
}

void NotificationCenter::post(const std::string& name, const void* object, const Value& userInfo) {
  std::vector<Record> snapshot;
  {
    std::lock_guard lock(m_mutex);
    // Records of destroyed observers are dropped only here; observerCount just leaves them out.
    std::erase_if(m_records, [](const Record& r) { return r.guard.expired(); });
    for (const Record& r : m_records) {
      if (r.name == name && (!r.object || r.object == object)) snapshot.push_back(r);
    }
  }
  const Notification note{name, object, userInfo};
  for (const Record& r : snapshot) {
    // Checked again for each record, since an earlier handler may have destroyed this observer.
    auto alive = r.guard.lock();
    if (!alive) continue;
    {
      // An observer removed by an earlier handler of this post is skipped.
      std::lock_guard lock(m_mutex);
      const bool still = std::any_of(m_records.begin(), m_records.end(),
                                     [&](const Record& x) { return x.id == r.id; });
      if (!still) continue;
    }
    (*r.handler)(note);
  }
}

size_t NotificationCenter::observerCount(const std::string& name) const {
  std::lock_guard lock(m_mutex);
  return static_cast<size_t>(std::count_if(m_records.begin(), m_records.end(), [&](const Record& r) {
    return r.name == name && !r.guard.expired();
  }));
}

}  // namespace yarvo::platform
