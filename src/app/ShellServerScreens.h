#pragma once

#include <memory>

#include "server/ServerScreens.h"

namespace yarvo {

// The screens the server model asks for, made by the shell: modal server
// menus and the server configuration screen come from the registry
// ("BVMenu", the layout "YVServerConfig"); while they are not registered
// the request is logged and nothing is shown. Texts are the platform's
// localisation, the device model the platform's. Main thread only.
class ShellServerScreens final : public ServerScreens {
 public:
  bool presentsModalScreen() override;
  void presentModalServerMenu(const ServerMenuRequest& request) override;
  std::shared_ptr<ScreenHandle> makeServerConfigScreen(const std::shared_ptr<YVServer>& server) override;
  std::string localizedString(const std::string& englishKey) override;
  std::string deviceModel() override;
};

}  // namespace yarvo
