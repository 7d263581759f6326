#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Trackable.h"
#include "platform/foundation/Value.h"

namespace yarvo::platform {

struct Notification {
  std::string name;
  const void* object = nullptr;  // the poster; identity only
  Value userInfo;                // null when none
};

// Named broadcast notifications, delivered synchronously on the posting
// thread, in registration order, over a snapshot (so an observer may add or
// remove observers). Observers are held weakly by their life token.
// Thread-safe.
class NotificationCenter final {
 public:
  using ObserverId = uint64_t;
  using Handler = std::function<void(const Notification&)>;

  static NotificationCenter& defaultCenter();

  // object: only notifications posted by that object reach the handler;
  // null for any poster.
  ObserverId addObserver(const Trackable* observer, const std::string& name, const void* object,
                         Handler handler);
  void removeObserver(ObserverId id);
  void removeObserver(const void* observer);
  void removeObserver(const void* observer, const std::string& name, const void* object = nullptr);

  void post(const std::string& name, const void* object = nullptr, const Value& userInfo = Value());

  size_t observerCount(const std::string& name) const;

 private:
  struct Record {
    ObserverId id;
    const void* observer;
    std::weak_ptr<const void> guard;
    std::string name;
    const void* object;
    std::shared_ptr<Handler> handler;
  };
  mutable std::mutex m_mutex;
  std::vector<Record> m_records;
  ObserverId m_nextId = 1;
};

}  // namespace yarvo::platform
