#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace yarvo {

class YVServer;

// A screen made for the model by the shell; the model only hands it on.
class ScreenHandle {
 public:
  virtual ~ScreenHandle() = default;
};

// A server-menu screen (BVMenu initWithTitle:andCommand:andWindowFields:andId:andSortOrder:)
// with application-made items on its first page (BVMenu.addCustomItems:).
struct ServerMenuRequest {
  std::string title;
  Value command;       // {"cmd": [words], "params": {...}}
  Value windowFields;  // null for none
  Value menuId;        // null for none
  uint32_t sortOrder = 0;
  Value customItems = Value::array();
};

// What the server model needs of the screens of other subsystems: server
// menus presented modally (BVMenu, BVBase.setIsModal:), the server
// configuration screen (YVServerConfig), the localised resource texts and
// the device model. The shell installs the real one; the default answers
// English texts, presents nothing and makes no screens. Main thread only.
class ServerScreens {
 public:
  virtual ~ServerScreens() = default;

  // Whether the main tab bar controller presents a modal screen now.
  virtual bool presentsModalScreen() { return false; }
  // Builds the menu screen, marks it modal and presents it, animated,
  // inside a navigation controller with an opaque bar tinted RGB 23, 59,
  // 102, over the main tab bar controller.
  virtual void presentModalServerMenu(const ServerMenuRequest& request) { (void)request; }
  // A new configuration screen for the server, made from the layout
  // "YVServerConfig"; null where there are no screens.
  virtual std::shared_ptr<ScreenHandle> makeServerConfigScreen(const std::shared_ptr<YVServer>& server) {
    (void)server;
    return nullptr;
  }
  // The localised resource text of an English key; the key itself when
  // there is no translation.
  virtual std::string localizedString(const std::string& englishKey) { return englishKey; }
  // The device model text ("iPod touch", "iPad").
  virtual std::string deviceModel() { return "iPod touch"; }

  // The installed screens; a default one while none is installed.
  static ServerScreens& shared();
  // Null restores the default.
  static void install(std::shared_ptr<ServerScreens> screens);
};

}  // namespace yarvo
