#pragma once

#include <functional>
#include <memory>

#include "server/ModelShell.h"

namespace yarvo {

// The application's answers to the model (its ModelShell), given to the
// model context at start-up: the server model's screens come from the
// screen registry (modal server menus from "BVMenu", the configuration
// screen from the layout "YVServerConfig") and the password dialog from the
// application delegate; while one is not there the answer says so. Now
// Playing hears of the string table and of the model's own volume changes,
// the main menu of the built-in items, the settings of the start-up;
// the running tasks go to the delegate's sleep state, the menu table is
// the menu model's. Texts are the platform's localisation, the device
// model the platform's. Main thread only.
class AppModelShell final : public ModelShell {
 public:
  // What tests give in place of the application's own.
  struct Seams {
    // Null: the one NetPlayerController.
    std::shared_ptr<YVLocalAudioController> builtinPlayer;
    // Null: the menu model's table.
    std::function<Value()> menuTable;
  };

  explicit AppModelShell(Seams seams = {});
  ~AppModelShell() override;

  bool presentsModalScreen() override;
  Result<void> presentModalServerMenu(const ServerMenuRequest& request) override;
  Result<std::shared_ptr<ScreenHandle>> makeServerConfigScreen(const std::shared_ptr<YVServer>& server) override;
  Result<std::shared_ptr<YVPasswordDialog>> showPasswordQuest() override;
  void stringTableChanged() override;

  void initYarvoMenuItems(uint32_t mask, const Value& originalItem) override;
  void removeYarvoMenuItems(uint32_t mask) override;
  void invalidateMenu4Key(const Value& menuId) override;
  Value menuItemTable() override;

  std::shared_ptr<YVLocalAudioController> sharedNetPlayerController() override;
  void ownPlayerVolumeChanged(double volume, OwnVolumeSource source) override;
  std::string localizedString(const std::string& englishKey) override;
  std::string deviceModel() override;

  bool shouldBeSleeping() override;
  void runningTaskAdded() override;
  void allRunningTasksEnded() override;

  void notifyAllSettingsKeys() override;
  void setSettingsDefaults() override;

 private:
  std::shared_ptr<YVLocalAudioController> m_localAudio;
  std::function<Value()> m_menuTable;
};

}  // namespace yarvo
