#pragma once

#include <string_view>

namespace yarvo {

// Whether an address text names the cloud music service, by the service
// domains of its settings (CloudServiceSettings). A domain that is not
// configured matches nothing. Any thread.
class CloudServiceHosts final {
 public:
  // The service's current or older domain, or a test domain.
  static bool isCloudService(std::string_view text);
  // The service's current or older domain only.
  static bool isServiceDomain(std::string_view text);
  // One of the two test-instance domains.
  static bool isTestCloud(std::string_view text);

  CloudServiceHosts() = delete;
};

}  // namespace yarvo
