#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Result.h"
#include "platform/foundation/Value.h"

namespace yarvo {

class YVLocalAudioController;

// Where a change of the device's own player's volume comes from.
enum class OwnVolumeSource {
  LocalCommand,  // a volume command of this application (a slider, a step)
  ServerStatus,  // the player's status as its server reported it
};
class YVPasswordDialog;
class YVServer;

// A screen made for the model by the shell; the model only hands it on.
class ScreenHandle {
 public:
  virtual ~ScreenHandle() = default;
};

// A server-menu screen (the menu screen with a title, a command, window
// fields, a menu id and a sort order) with application-made items on its
// first page.
struct ServerMenuRequest {
  std::string title;
  Value command;       // {"cmd": [words], "params": {...}}
  Value windowFields;  // null for none
  Value menuId;        // null for none
  uint32_t sortOrder = 0;
  Value customItems = Value::array();
};

// Everything the model asks of the layers above it: the screens it
// presents, the built-in player, the main menu, the sleep state, the
// settings' start-up and the localised texts. The application implements
// it once (src/app) and gives it to the model context; tests give a
// double; a program without screens gives HeadlessModelShell. Where the
// shell has no screen (yet) for a request it answers so, with a reason:
// the model never falls back to a default of its own. Main thread only.
class ModelShell {
 public:
  virtual ~ModelShell() = default;

  // --- screens ---
  // Whether a modal screen is shown over the main tab bar controller now.
  virtual bool presentsModalScreen() = 0;
  // Builds the menu screen, marks it modal and presents it, animated,
  // inside a navigation controller with an opaque bar tinted RGB 23, 59,
  // 102, over the main tab bar controller.
  virtual Result<void> presentModalServerMenu(const ServerMenuRequest& request) = 0;
  // A new configuration screen for the server (the layout
  // "YVServerConfig").
  virtual Result<std::shared_ptr<ScreenHandle>> makeServerConfigScreen(const std::shared_ptr<YVServer>& server) = 0;
  // The server-password dialog to configure, already scheduled to be
  // shown; a failure while none can be shown now (another modal screen is
  // up, or a password dialog is pending already).
  virtual Result<std::shared_ptr<YVPasswordDialog>> showPasswordQuest() = 0;
  // The string table changed: Now Playing re-initialises its texts.
  virtual void stringTableChanged() = 0;

  // --- the main menu ---
  // Adds the built-in main-menu items of every flag bit of the mask; with a
  // server item (else null), in place of that item, keeping its title and
  // weight.
  virtual void initYarvoMenuItems(uint32_t mask, const Value& originalItem) = 0;
  virtual void removeYarvoMenuItems(uint32_t mask) = 0;
  // Marks the tab icon of a menu id to be rebuilt at the next main-menu
  // build.
  virtual void invalidateMenu4Key(const Value& menuId) = 0;
  // The live menu table (id to item), for the party mode's hidden items;
  // an empty dictionary while there is none.
  virtual Value menuItemTable() = 0;

  // --- the device ---
  // The process's one built-in player controller; null where there is
  // none.
  virtual std::shared_ptr<YVLocalAudioController> sharedNetPlayerController() = 0;
  // The device's own player's volume changed, 0 to 1, for the source
  // given: the application's music volume follows it, and the change the
  // system then announces is the model's own, never a user's (Now Playing
  // must not take it for a button press).
  virtual void ownPlayerVolumeChanged(double volume, OwnVolumeSource source) = 0;
  // The localised resource text of an English key; the key itself when
  // there is no translation.
  virtual std::string localizedString(const std::string& englishKey) = 0;
  // The device model text, as the device names itself to its user.
  virtual std::string deviceModel() = 0;

  // --- the application's life ---
  // True while the application sleeps or only finishes list loads: no new
  // running task is registered then.
  virtual bool shouldBeSleeping() = 0;
  // A running task was registered (the shell keeps the application alive);
  // the last one was withdrawn.
  virtual void runningTaskAdded() = 0;
  virtual void allRunningTasksEnded() = 0;

  // --- settings at start-up ---
  // Announces every stored setting, then registers the settings' defaults
  // (both while the app data reloads).
  virtual void notifyAllSettingsKeys() = 0;
  virtual void setSettingsDefaults() = 0;
};

// The shell of a program without screens (tools, benchmarks): no screen,
// dialog or built-in player is available, texts stay the English keys, the
// menu table is empty, the application never sleeps and nothing else is
// done. A tool may answer some of it otherwise.
class HeadlessModelShell : public ModelShell {
 public:
  bool presentsModalScreen() override { return false; }
  Result<void> presentModalServerMenu(const ServerMenuRequest& request) override;
  Result<std::shared_ptr<ScreenHandle>> makeServerConfigScreen(const std::shared_ptr<YVServer>& server) override;
  Result<std::shared_ptr<YVPasswordDialog>> showPasswordQuest() override;
  void stringTableChanged() override {}
  void initYarvoMenuItems(uint32_t, const Value&) override {}
  void removeYarvoMenuItems(uint32_t) override {}
  void invalidateMenu4Key(const Value&) override {}
  Value menuItemTable() override { return Value::object(); }
  std::shared_ptr<YVLocalAudioController> sharedNetPlayerController() override { return nullptr; }
  void ownPlayerVolumeChanged(double, OwnVolumeSource) override {}
  std::string localizedString(const std::string& englishKey) override { return englishKey; }
  std::string deviceModel() override { return "Computer"; }
  bool shouldBeSleeping() override { return false; }
  void runningTaskAdded() override {}
  void allRunningTasksEnded() override {}
  void notifyAllSettingsKeys() override {}
  void setSettingsDefaults() override {}
};

}  // namespace yarvo
