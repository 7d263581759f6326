#include "server/appstate/YVAppState.h"

#include <mutex>

#include "platform/foundation/AppStateStore.h"
#include "platform/foundation/DeviceIdentity.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/ValueAccess.h"
#include "server/ModelContext.h"

namespace yarvo {

namespace {

constexpr const char* kStringCacheFile = "YVCacheDict";
constexpr const char* kLegacyStateFile = "YVCacheApp";
constexpr const char* kPluginTokens =
    "PLUGIN_PODCAST,PLAYLIST_INFO,PLUGIN_ALBUMREVIEW,PLUGIN_ALBUMCREDITS,PLUGIN_BIOGRAPHY";
constexpr const char* kNoMAC = "00:00:00:00:00:00";

ModelContext::AppStateMemory& memory() { return ModelContext::instance().appStateMemory(); }

Value& stringTable() { return ModelContext::instance().stringTable(); }

platform::AppStateStore& appStore() { return ModelContext::instance().appStateStore(); }

std::optional<std::string> documentsPath(const std::string& fileName) {
  const std::string dir = platform::paths::documentsDir();
  if (!platform::files::ensureDirectory(dir)) {
    platform::logLine("Documents directory not found!");
    return std::nullopt;
  }
  if (!platform::paths::isPlainFileName(fileName)) {
    platform::logLine("Refused data file name outside the documents directory");
    return std::nullopt;
  }
  return platform::paths::join(dir, fileName);
}

}  // namespace

void YVAppState::addAppState(const Value& value, const Value& key, bool andStore) {
  if (value.is_null() || value.is_discarded()) return;
  if (key.is_number()) {
    std::lock_guard lock(memory().mutex);
    memory().numberKeys[key.get<double>()] = value;
    return;
  }
  if (!key.is_string()) return;
  auto& store = appStore();
  store.set(key.get<std::string>(), value);
  if (andStore) store.flush();
}

void YVAppState::addAppState(const Value& value, const Value& key) { addAppState(value, key, false); }

bool YVAppState::switchIsOn(const Value& key) {
  const Value value = getAppStateForKey(key);
  return boolOf(&value);
}

Value YVAppState::getAppStateForKey(const Value& key) {
  if (key.is_number()) {
    std::lock_guard lock(memory().mutex);
    auto it = memory().numberKeys.find(key.get<double>());
    return it == memory().numberKeys.end() ? Value() : it->second;
  }
  if (!key.is_string()) return Value();
  return appStore().get(key.get<std::string>()).value_or(Value());
}

void YVAppState::removeAppStateForKey(const Value& key, bool andStore) {
  if (key.is_number()) {
    std::lock_guard lock(memory().mutex);
    memory().numberKeys.erase(key.get<double>());
    return;
  }
  if (!key.is_string()) return;
  auto& store = appStore();
  store.remove(key.get<std::string>());
  if (andStore) store.flush();
}

void YVAppState::removeAppStateForKey(const Value& key) { removeAppStateForKey(key, false); }

void YVAppState::registerDefaults(const Value& defaults) {
  appStore().registerDefaults(defaults);
}

bool YVAppState::storeAppStates() { return appStore().flush(); }

std::string YVAppState::UUID() {
  std::lock_guard lock(memory().mutex);
  if (memory().uuid.empty()) {
    std::string id = platform::deviceIdentifier();
    std::erase(id, '-');
    memory().uuid = id;
  }
  return memory().uuid;
}

std::string YVAppState::MAC() {
  {
    std::lock_guard lock(memory().mutex);
    if (memory().macLoaded) return memory().mac;
  }
  const Value stored = getAppStateForKey("MAC");
  std::lock_guard lock(memory().mutex);
  if (!memory().macLoaded) {
    memory().mac = stored.is_string() && !stored.get_ref<const std::string&>().empty()
                       ? platform::toLowerAscii(stored.get<std::string>())
                       : std::string(kNoMAC);
    memory().macLoaded = true;
  }
  return memory().mac;
}

void YVAppState::setMAC(const std::string& mac) {
  const std::string lower = platform::toLowerAscii(mac);
  {
    std::lock_guard lock(memory().mutex);
    memory().mac = lower;
    memory().macLoaded = true;
  }
  addAppState(lower, "MAC");
}

bool YVAppState::writeApplicationData(const std::string& data, const std::string& fileName) {
  auto path = documentsPath(fileName);
  if (!path) return false;
  std::string why;
  if (!platform::files::writeAtomically(*path, data, &why)) {
    platform::logLine("Data file not written: " + why);
    return false;
  }
  return true;
}

std::optional<std::string> YVAppState::applicationDataFromFile(const std::string& fileName) {
  auto path = documentsPath(fileName);
  if (!path) return std::nullopt;
  return platform::files::read(*path);
}

std::optional<std::string> YVAppState::reloadApplicationData(const std::string& fileName) {
  auto path = documentsPath(fileName);
  if (!path || !platform::files::exists(*path)) return std::nullopt;
  auto bytes = platform::files::read(*path);
  if (!bytes) platform::logLine("Data file not returned.");
  return bytes;
}

void YVAppState::deleteApplicationDataFile(const std::string& fileName) {
  if (auto path = documentsPath(fileName)) platform::files::remove(*path);
}

bool YVAppState::storeAppData() {
  const bool stored = storeAppStates();
  const std::string bytes = toJsonText(stringTable());
  const bool written = writeApplicationData(bytes, kStringCacheFile);
  return stored && written;
}

bool YVAppState::reloadAppData() {
  setStartupVolume(-1.0);

  if (auto legacy = reloadApplicationData(kLegacyStateFile); legacy) {
    const Value state = parseJson(*legacy);
    if (state.is_object()) {
      for (auto it = state.begin(); it != state.end(); ++it) addAppState(it.value(), Value(it.key()));
      deleteApplicationDataFile(kLegacyStateFile);
    } else {
      platform::logLine("Legacy state file could not be read; left in place");
    }
  }

  ModelShell& shell = ModelContext::instance().shell();
  shell.notifyAllSettingsKeys();
  shell.setSettingsDefaults();

  auto cached = reloadApplicationData(kStringCacheFile);
  if (!cached) return false;
  const Value table = parseJson(*cached);
  if (!table.is_object()) {
    platform::logLine("Plist not returned, error: the string table cache is not a dictionary");
    return false;
  }
  Value& target = stringTable();
  for (auto it = table.begin(); it != table.end(); ++it) target[it.key()] = it.value();
  return true;
}

std::string YVAppState::globalDictString(const std::string& token, const std::string& defaultText) {
  const Value& table = stringTable();
  auto it = table.find(token);
  if (it != table.end() && it->is_string() && !it->get_ref<const std::string&>().empty()) {
    return it->get<std::string>();
  }
  return defaultText;
}

void YVAppState::removeGlobalDictStrings(const std::vector<std::string>& tokens) {
  for (const auto& t : tokens) stringTable().erase(t);
}

void YVAppState::removeGlobalDictString(const std::string& token) { stringTable().erase(token); }

const Value& YVAppState::globalDict() { return stringTable(); }

std::string YVAppState::deviceLanguageCode() {
  const auto langs = platform::locale::preferredLanguages();
  if (langs.empty() || langs.front().empty()) return "EN";
  std::string code = platform::toUpperAscii(langs.front());
  if (code.size() > 2) code.resize(2);
  return code;
}

void YVAppState::parseTXT2GlobalDict4CurrentLanguage() {
  const std::string language = deviceLanguageCode();
  auto path = platform::resources::path("strings.txt");
  if (!path) return;
  auto parsed = dictionaryFromTabSeparatedFile(*path);
  if (!parsed || !parsed->is_object()) return;
  Value& table = stringTable();
  for (auto it = parsed->begin(); it != parsed->end(); ++it) {
    if (const Value* text = nonNullObjextForKey(it.value(), language)) table[it.key()] = *text;
  }
}

void YVAppState::addGlobalDictComet(const Value& reply) {
  if (const Value* data = dictionaryForKey(reply, "data")) addGlobalDict(*data);
}

void YVAppState::addGlobalDict(const Value& dict) {
  if (!dict.is_object()) return;
  Value& table = stringTable();
  for (auto it = dict.begin(); it != dict.end(); ++it) {
    if (!it.value().is_null()) table[it.key()] = it.value();
  }
  ModelContext::instance().shell().stringTableChanged();
}

std::vector<std::string> YVAppState::pluginStringTokens() {
  std::vector<std::string> out;
  std::string_view all = kPluginTokens;
  while (!all.empty()) {
    const auto comma = all.find(',');
    out.emplace_back(all.substr(0, comma));
    if (comma == std::string_view::npos) break;
    all.remove_prefix(comma + 1);
  }
  return out;
}

Value YVAppState::pluginStringsCommand() { return Value::array({"getstring", kPluginTokens}); }

bool YVAppState::doesMultitask() { return ModelContext::instance().doesMultitask(); }
void YVAppState::setDoesMultitask(bool multitasks) { ModelContext::instance().setDoesMultitask(multitasks); }

double YVAppState::startupVolume() { return ModelContext::instance().startupVolume(); }
void YVAppState::setStartupVolume(double volume) { ModelContext::instance().setStartupVolume(volume); }


}  // namespace yarvo
