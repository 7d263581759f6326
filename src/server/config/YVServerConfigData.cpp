// The stored configuration of YVServer ("serverconfigs") and its
// Wake-on-LAN settings.
#include "platform/foundation/Log.h"
#include "server/MacAddressText.h"
#include "server/config/ServerConfigList.h"
#include "server/config/ServerConfigRecord.h"
#include "server/discovery/WakeOnLan.h"
#include "server/YVServer.h"
#include "server/YVServerEvents.h"

namespace yarvo {

void YVServer::loadConfigData() { _setConfigData(ServerConfigList::findRecord(MAC(), m_name, urlIdentity())); }

void YVServer::_setConfigData(const std::optional<Value>& stored) {
  const std::optional<std::string> legacyMAC = ServerConfigList::legacyWOLMAC();
  const ServerConfigRecord record = stored ? ServerConfigRecord::fromValue(*stored) : ServerConfigRecord{};
  // A record written under another discovered name is rewritten.
  const bool renamed = m_name && record.name && *m_name != *record.name;
  setConfiguredName(record.nameToConfigure());
  m_WOLPort = record.portToWake();
  setWOLMAC(record.WOLMAC);
  if (record.manualConfig) m_manualServerConfig = *record.manualConfig;
  if (record.useWOL) setUseWOL(*record.useWOL);
  if (legacyMAC && (legacyMAC == MAC() || legacyMAC == m_WOLMAC)) {
    // The one application-wide wake MAC of older versions belongs to this
    // server: it moves into the server's record.
    ServerConfigList::removeLegacyWOLMAC();
    setUseWOL(m_useWOL | WakeOnLan::kEnabled);
    storeConfigData();
  } else if (renamed) {
    storeConfigData();
  }
}

void YVServer::storeConfigData() { _replaceConfigData(ServerConfigList::findRecord(MAC(), m_name, urlIdentity())); }

void YVServer::_replaceConfigData(const std::optional<Value>& oldRecord) {
  ServerConfigRecord record;
  record.name = m_name;
  record.MAC = MAC();
  record.URL = urlIdentity();
  record.configuredName = m_configuredName;
  record.useWOL = m_useWOL;
  record.WOLPort = m_WOLPort;
  record.WOLMAC = WOLMAC();
  record.manualConfig = m_manualServerConfig;
  ServerConfigList::replaceRecord(oldRecord, record);
}

std::optional<std::string> YVServer::WOLMAC() { return m_WOLMAC ? m_WOLMAC : MAC(); }

void YVServer::setWOLMAC(const std::optional<std::string>& mac) {
  std::optional<std::string> canonical = mac ? canonicalMACText(*mac) : std::nullopt;
  if (canonical && canonical == MAC()) canonical.reset();
  m_WOLMAC = std::move(canonical);
}

void YVServer::setUseWOL(uint32_t flags) {
  if (flags == m_useWOL) return;
  m_useWOL = flags;
  launchNotifications(YVServerEvents::kServerNameChangedBit);
  doWOL(false);
}

bool YVServer::doWOL(bool force) {
  // The flags first, so a server not configured for waking looks up
  // neither its MAC nor its address.
  if (!WakeOnLan::flagsAllowSending(m_useWOL, force) || m_WOLPort < 1 || m_WOLPort > 65535) return false;
  const auto wakeMAC = WOLMAC();
  const auto sent = WakeOnLan::send(m_useWOL, force, wakeMAC, ip(), static_cast<uint16_t>(m_WOLPort));
  if (!sent) platform::logLine("Wake-on-LAN for " + name() + ": " + sent.reason());
  return sent.ok();
}

}  // namespace yarvo
