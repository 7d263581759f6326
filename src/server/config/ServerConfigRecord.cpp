/*
 * Converts one stored server entry between its dictionary form and a struct of optional fields,
 * using the same keys both ways. Each field is read on its own, so one unusable value leaves the
 * others intact, and writing emits the fields that are set. nameToConfigure and portToWake supply
 * the fallbacks once a record is read.
 */
#include "server/config/ServerConfigRecord.h"

#include "platform/foundation/ValueAccess.h"
#include "server/MacAddressText.h"
#include "server/discovery/WakeOnLan.h"

namespace yarvo {

namespace {

std::optional<std::string> macText(const Value& entry, const char* key) {
  auto text = stringForKey(entry, key);
  if (!text) return std::nullopt;
  // Text that does not parse as a MAC is kept as stored rather than dropped.
  return canonicalMACText(*text).value_or(*text);
}

bool isNumberOrText(const Value* value) { return value && (value->is_number() || value->is_string()); }

}  // namespace

ServerConfigRecord ServerConfigRecord::fromValue(const Value& entry) {
  ServerConfigRecord record;
  if (!entry.is_object()) return record;
  record.name = stringForKey(entry, "name");
  record.MAC = macText(entry, "MAC");
  record.URL = stringForKey(entry, "URL");
  record.configuredName = stringForKey(entry, "configuredName");
  // The kind is checked before converting, so a missing or unsuitable value stays empty instead of
  // becoming a number; portToWake needs that to apply its default.
  if (isNumberOrText(nonNullObjextForKey(entry, "useWOL")))
    record.useWOL = static_cast<uint32_t>(intForKey(entry, "useWOL"));
  if (isNumberOrText(nonNullObjextForKey(entry, "WOLPort"))) record.WOLPort = intForKey(entry, "WOLPort");
  record.WOLMAC = macText(entry, "WOLMAC");
  if (const Value* manual = nonNullObjextForKey(entry, "manualConfig")) record.manualConfig = boolOf(manual);
  return record;
}

Value ServerConfigRecord::toValue() const {
  Value out = Value::object();
  if (name) out["name"] = *name;
  if (MAC) out["MAC"] = *MAC;
  if (URL) out["URL"] = *URL;
  if (configuredName) out["configuredName"] = *configuredName;
  if (useWOL) out["useWOL"] = *useWOL;
  if (WOLPort) out["WOLPort"] = *WOLPort;
  if (WOLMAC) out["WOLMAC"] = *WOLMAC;
  if (manualConfig) out["manualConfig"] = *manualConfig;
  return out;
}

std::optional<std::string> ServerConfigRecord::nameToConfigure() const { return configuredName ? configuredName : name; }

int32_t ServerConfigRecord::portToWake() const { return WOLPort.value_or(WakeOnLan::kDefaultPort); }

}  // namespace yarvo
