#include "server/config/CloudServiceHosts.h"

#include <initializer_list>
#include <string>

#include "server/config/CloudServiceSettings.h"

namespace yarvo {

namespace {

bool containsAny(std::string_view text, std::initializer_list<const std::string*> domains) {
  for (const std::string* domain : domains) {
    if (!domain->empty() && text.find(*domain) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

bool CloudServiceHosts::isCloudService(std::string_view text) {
  const CloudServiceSettings settings = CloudServiceSettings::load();
  return containsAny(text, {&settings.domain, &settings.legacyDomain, &settings.testDomain,
                            &settings.testLegacyDomain});
}

bool CloudServiceHosts::isServiceDomain(std::string_view text) {
  const CloudServiceSettings settings = CloudServiceSettings::load();
  return containsAny(text, {&settings.domain, &settings.legacyDomain});
}

bool CloudServiceHosts::isTestCloud(std::string_view text) {
  const CloudServiceSettings settings = CloudServiceSettings::load();
  return containsAny(text, {&settings.testDomain, &settings.testLegacyDomain});
}

}  // namespace yarvo
