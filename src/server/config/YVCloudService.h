#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "server/YVServer.h"

namespace yarvo {

// The cloud music service as one more server: a fixed base URL from the
// settings (CloudServiceSettings, with the scheme as configured), no local
// library and no built-in player stream, its own menu-item tables, signed
// requests where they carry account credentials, and the account
// registration menu when the service says a player must register. A test
// instance is supported the same way. It takes part in no current-server
// decision and applies no stored configuration.
//
// Threads: init, initTestCloud and the reach tests may be called from any
// thread (the registration runs on the main thread while the caller
// waits); everything else is main-thread only.
class YVCloudService final : public YVServer {
 public:
  // The text handed to a request's error action when it carries account
  // credentials but no signing keys are configured.
  static constexpr const char* kMissingSigningKeysError =
      "[CONN] Cannot sign the request: the music service's signing keys are not configured.";

  // The server registered under the service's base URL, else a new
  // registered service. Null when no usable base URL is configured.
  static std::shared_ptr<YVServer> init();
  static std::shared_ptr<YVServer> initTestCloud();

  // Whether the text contains one of the service's two domains (the test
  // instance's two for isTestCloud); false for anything but a text and for
  // domains that are not configured.
  static bool isCloudService(const Value& text);
  static bool isTestCloud(const Value& text);

  // The registered service (not the test instance), or null.
  static std::shared_ptr<YVCloudService> findCloudService();

  // Tests (blocking) whether the service's older domain can be reached;
  // null when not, else the service, created when needed.
  static std::shared_ptr<YVServer> reachableCloudService();
  static std::shared_ptr<YVServer> reachableTestCloudService();

  // The host players are told to connect to: the service URL's host while
  // the current server has typed context menus, else the older player
  // host (the test one for the test instance).
  std::string host() const override;

  // Signs parameters that carry "email" or "password". Without configured
  // signing keys the credentials are removed and the error text answered,
  // so no credential ever goes out unsigned. Signed values are never logged.
  Result<void> signParams(Value& params) override;

  // Opens the registration menu once, when the first status naming a
  // player that must register arrives while the service is current; then
  // the common handling.
  void updateServerCallback(const Value& status) override;
  // Presents the registration menu; while another modal screen is shown,
  // tries again every second.
  void launchSetupWindow();
  bool didStartSetup() const { return m_didStartSetup; }
  bool isTestInstance() const { return m_test; }

  // The built-in player is never started towards the service.
  void initAudioStream() override {}
  bool hasMyMusic() const override { return false; }

  // Its own ignore list, replacement flags and node texts, and no built-in
  // library views.
  const ServerMenuTables& menuTables() const override;
  bool hasOtherConfigMenu() const override { return false; }
  // Both open the registration menu; there is no configuration screen.
  std::shared_ptr<ScreenHandle> activeConfigMenu() override;
  std::shared_ptr<ScreenHandle> otherConfigMenu() override;

 private:
  YVCloudService(platform::net::URL baseURL, bool test, std::string playerHost);
  static std::shared_ptr<YVServer> create(bool test);
  static std::shared_ptr<YVServer> reachable(bool test);

  bool m_test;
  std::string m_playerHost;  // empty when not configured
  bool m_didStartSetup = false;
};

}  // namespace yarvo
