#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Trackable.h"
#include "platform/foundation/Value.h"

namespace yarvo::platform {

// The persistent key-value store of the application (the user-defaults
// store): one JSON file of key to value, under a layer of registered
// defaults that is never written. Safe to use from any thread. Writes reach
// the disk at flush(), written atomically; set() also arranges a flush a few
// seconds later on the main loop. A damaged file is logged, moved aside as
// "<file>.damaged" and the store starts empty.
class AppStateStore final : public Trackable {
 public:
  // The application's store, in the configuration folder.
  static AppStateStore& standard();

  explicit AppStateStore(std::string filePath);
  ~AppStateStore();

  // The stored value, else the registered default, else nothing.
  std::optional<Value> get(const std::string& key) const;
  // Only the stored value, ignoring defaults.
  std::optional<Value> stored(const std::string& key) const;
  void set(const std::string& key, const Value& value);
  void remove(const std::string& key);

  // Merges the entries of a dictionary into the defaults layer.
  void registerDefaults(const Value& defaults);

  // Writes the stored values to disk now; false (and the reason) on failure,
  // leaving the previous file intact.
  bool flush(std::string* error = nullptr);

  const std::string& filePath() const { return m_path; }

  // Forgets everything in memory and reads the file again (tests model a
  // restart with it; the defaults layer is emptied too).
  void reloadFromDisk();

  AppStateStore(const AppStateStore&) = delete;
  AppStateStore& operator=(const AppStateStore&) = delete;

 private:
  void loadLocked() const;
  void scheduleFlushLocked();

  std::string m_path;
  // Held over a whole flush, snapshot to rename, so that flushes from two
  // threads reach the disk in the order of their snapshots: the file never
  // ends up older than the last flush's snapshot. Taken before m_mutex.
  std::mutex m_writeMutex;
  mutable std::mutex m_mutex;
  mutable bool m_loaded = false;
  mutable Value m_values = Value::object();
  Value m_defaults = Value::object();
  bool m_dirty = false;
  bool m_flushScheduled = false;
};

}  // namespace yarvo::platform
