/*
 * Makes the installation's identifier on the first call, keeps it in the app-state store and
 * answers the stored one from then on.
 */
#include "platform/foundation/DeviceIdentity.h"

#include <QSysInfo>
#include <QUuid>

#include <mutex>

#include "platform/foundation/AppStateStore.h"

namespace yarvo::platform {

namespace {
constexpr const char* kIdentifierKey = "YarvoDeviceIdentifier";
}

std::string makeUuidText() {
  return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();
}

std::string deviceName() {
  const std::string name = QSysInfo::machineHostName().toStdString();
  return name.empty() ? std::string("Yarvo") : name;
}

std::string deviceIdentifier() {
  static std::mutex m;
  // Held across lookup and store, so two threads on a first start cannot each make an identifier.
  std::lock_guard lock(m);
  auto& store = AppStateStore::standard();
  // A value that is missing, not a string or empty is replaced by a new one.
  if (auto stored = store.stored(kIdentifierKey); stored && stored->is_string() &&
                                                   !stored->get_ref<const std::string&>().empty()) {
    return stored->get<std::string>();
  }
  const std::string fresh = makeUuidText();
  store.set(kIdentifierKey, fresh);
  store.flush();
  return fresh;
}

}  // namespace yarvo::platform
