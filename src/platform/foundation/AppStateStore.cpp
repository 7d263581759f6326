/*
 * Keeps a JSON object in memory, read from its file on first use, over a separate layer of
 * defaults. Changes mark the store dirty and arrange a delayed flush on the main loop, which
 * copies the values out under m_mutex and writes them after letting it go. Methods ending in
 * Locked expect the caller to hold m_mutex.
 */
#include "platform/foundation/AppStateStore.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Scheduler.h"

namespace yarvo::platform {

namespace {
constexpr double kAutoFlushDelay = 5.0;
}

AppStateStore& AppStateStore::standard() {
  // Never deleted, so code running at exit can still use it; the flush in the destructor does not
  // run for this one.
  static AppStateStore* store = new AppStateStore(paths::join(paths::configDir(), "appstate.json"));
  return *store;
}

AppStateStore::AppStateStore(std::string filePath) : m_path(std::move(filePath)) {}

AppStateStore::~AppStateStore() {
  if (m_dirty) flush();
}

void AppStateStore::loadLocked() const {
  if (m_loaded) return;
  // Set before reading, so a missing or damaged file is not tried again at each access.
  m_loaded = true;
  m_values = Value::object();
  auto bytes = files::read(m_path);
  if (!bytes) return;
  Value parsed = parseJson(*bytes);
  // Valid JSON of another kind, such as an array, counts as damaged too.
  if (parsed.is_object()) {
    m_values = std::move(parsed);
    return;
  }
  const std::string aside = m_path + ".damaged";
  files::rename(m_path, aside);
  logLine("App state file " + m_path + " is damaged; starting with an empty store (kept as " + aside + ")");
}

std::optional<Value> AppStateStore::get(const std::string& key) const {
  std::lock_guard lock(m_mutex);
  loadLocked();
  // A stored null is found here as well, and hides the default.
  if (auto it = m_values.find(key); it != m_values.end()) return *it;
  if (auto it = m_defaults.find(key); it != m_defaults.end()) return *it;
  return std::nullopt;
}

std::optional<Value> AppStateStore::stored(const std::string& key) const {
  std::lock_guard lock(m_mutex);
  loadLocked();
  if (auto it = m_values.find(key); it != m_values.end()) return *it;
  return std::nullopt;
}

void AppStateStore::set(const std::string& key, const Value& value) {
  std::lock_guard lock(m_mutex);
  loadLocked();
  m_values[key] = value;
  m_dirty = true;
  scheduleFlushLocked();
}

void AppStateStore::remove(const std::string& key) {
  std::lock_guard lock(m_mutex);
  loadLocked();
  if (m_values.erase(key) > 0) {
    m_dirty = true;
    scheduleFlushLocked();
  }
}

void AppStateStore::registerDefaults(const Value& defaults) {
  if (!defaults.is_object()) return;
  std::lock_guard lock(m_mutex);
  for (auto it = defaults.begin(); it != defaults.end(); ++it) m_defaults[it.key()] = it.value();
}

bool AppStateStore::flush(std::string* error) {
  std::lock_guard writing(m_writeMutex);
  std::string text;
  {
    std::lock_guard lock(m_mutex);
    loadLocked();
    // Invalid UTF-8 is replaced in the output; the default handling would throw.
    text = m_values.dump(1, '\t', false, nlohmann::detail::error_handler_t::replace);
    // Cleared under the same lock as the snapshot, so a set() during the write marks the store
    // dirty again.
    m_dirty = false;
  }
  std::string why;
  if (!files::writeAtomically(m_path, text, &why)) {
    logLine("App state not stored: " + why);
    std::lock_guard lock(m_mutex);
    // The values are still unsaved, so a later flush or the destructor tries again.
    m_dirty = true;
    if (error) *error = why;
    return false;
  }
  return true;
}

void AppStateStore::scheduleFlushLocked() {
  // Changes made while a flush is arranged share it: ten within the delay lead to one write.
  if (m_flushScheduled) return;
  m_flushScheduled = true;
  std::weak_ptr<const void> life = lifeToken();
  performOnMain([this, life] {
    // The store may be gone by the time the main thread gets here.
    if (life.expired()) return;
    Scheduler::main().performAfter(this, "autoFlush", kAutoFlushDelay, [this] {
      {
        std::lock_guard lock(m_mutex);
        m_flushScheduled = false;
        if (!m_dirty) return;
      }
      // Called after the lock is released, because flush() takes m_mutex itself.
      flush();
    });
  });
}

void AppStateStore::reloadFromDisk() {
  std::lock_guard lock(m_mutex);
  m_loaded = false;
  m_dirty = false;
  m_defaults = Value::object();
  loadLocked();
}

}  // namespace yarvo::platform
