#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Trackable.h"
#include "platform/foundation/Value.h"

namespace yarvo::platform {

// Key-value observation of model properties: an observable object announces
// (key, old value, new value) to the observers of that key. Observers are
// held weakly; announcements go over a snapshot in registration order.
// Main thread only.
class Observable : public Trackable {
 public:
  using Handler = std::function<void(const std::string& key, const Value& oldValue, const Value& newValue)>;
  using ObservationId = uint64_t;

  // An empty key observes every key.
  ObservationId addObserver(const Trackable* observer, const std::string& key, Handler handler);
  void removeObserver(ObservationId id);
  void removeObserver(const void* observer, const std::string& key = std::string());
  size_t observerCount() const { return m_observations.size(); }

 protected:
  // Announces a change; does nothing when old and new are equal.
  void didChange(const std::string& key, const Value& oldValue, const Value& newValue);

  // Sets a member and announces the change unless quiet.
  template <class T>
  void setObserved(T& member, T newValue, const std::string& key, bool quiet = false) {
    if (member == newValue) return;
    Value oldV = Value(member);
    member = std::move(newValue);
    if (!quiet) didChange(key, oldV, Value(member));
  }

 private:
  struct Observation {
    ObservationId id;
    const void* observer;
    std::weak_ptr<const void> guard;
    std::string key;
    std::shared_ptr<Handler> handler;
  };
  std::vector<Observation> m_observations;
  ObservationId m_nextId = 1;
};

}  // namespace yarvo::platform
