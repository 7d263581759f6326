/*
 * Keeps the observations of one object and reports changed values to them. setObserved stores the
 * new value before it calls didChange, so a handler already sees the member updated. No lock
 * guards the list.
 */
#include "platform/foundation/Observable.h"

#include <algorithm>

namespace yarvo::platform {

Observable::ObservationId Observable::addObserver(const Trackable* observer, const std::string& key,
                                                  Handler handler) {
  const ObservationId id = m_nextId++;
  m_observations.push_back(Observation{id, observer, observer ? observer->lifeToken() : immortalToken(),
                                       key, std::make_shared<Handler>(std::move(handler))});
  return id;
}

void Observable::removeObserver(ObservationId id) {
  std::erase_if(m_observations, [id](const Observation& o) { return o.id == id; });
}

void Observable::removeObserver(const void* observer, const std::string& key) {
  std::erase_if(m_observations, [&](const Observation& o) {
    // An empty key removes all of the observer's entries; a named key leaves its entry for every
    // key in place.
    return o.observer == observer && (key.empty() || o.key == key);
  });
}

void Observable::didChange(const std::string& key, const Value& oldValue, const Value& newValue) {
  if (oldValue == newValue) return;
  std::erase_if(m_observations, [](const Observation& o) { return o.guard.expired(); });
  // Handlers may add or remove observers, which would invalidate a loop over the member itself.
  const std::vector<Observation> snapshot = m_observations;
  for (const Observation& o : snapshot) {
    if (!o.key.empty() && o.key != key) continue;
    auto alive = o.guard.lock();
    if (!alive) continue;
    // Skips an observation that an earlier handler of this change has removed.
    const bool still = std::any_of(m_observations.begin(), m_observations.end(),
                                   [&](const Observation& x) { return x.id == o.id; });
    if (still) (*o.handler)(key, oldValue, newValue);
  }
}

}  // namespace yarvo::platform
