#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "server/ModelShell.h"
#include "server/players/YVLocalAudioController.h"
#include "server/connection/YVPasswordQuest.h"

namespace yarvo::test {

// The shell double every model test starts with (test::shell()): it records
// what the model asks of the shell and answers as the test sets it. By
// default it shows every screen asked for, has no password dialog and no
// built-in player, translates nothing and never sleeps.
class FakeModelShell final : public ModelShell {
 public:
  // --- screens ---
  bool modal = false;
  // false: the shell has no menu screen, or no configuration screen.
  bool hasServerMenu = true;
  bool hasConfigScreen = true;
  std::vector<ServerMenuRequest> presented;
  std::vector<std::shared_ptr<YVServer>> configScreensFor;
  // The dialog the shell shows; null (or none set) when none can be shown.
  std::function<std::shared_ptr<YVPasswordDialog>()> passwordDialog;
  int stringTableChanges = 0;

  bool presentsModalScreen() override { return modal; }
  Result<void> presentModalServerMenu(const ServerMenuRequest& request) override {
    if (!hasServerMenu) return Failure{"not available"};
    presented.push_back(request);
    return Result<void>::success();
  }
  Result<std::shared_ptr<ScreenHandle>> makeServerConfigScreen(const std::shared_ptr<YVServer>& server) override {
    if (!hasConfigScreen) return Failure{"not available"};
    configScreensFor.push_back(server);
    return std::make_shared<ScreenHandle>();
  }
  Result<std::shared_ptr<YVPasswordDialog>> showPasswordQuest() override {
    auto dialog = passwordDialog ? passwordDialog() : nullptr;
    if (!dialog) return Failure{"not available"};
    return dialog;
  }
  void stringTableChanged() override { ++stringTableChanges; }

  // --- the main menu ---
  std::vector<std::pair<uint32_t, Value>> addedMenuItems;
  std::vector<uint32_t> removedMenuItems;
  // "add <mask>" and "remove <mask>", in order.
  std::vector<std::string> menuItemCalls;
  std::vector<Value> invalidatedMenuKeys;
  Value menuTable = Value::object();

  // Called after the record of each initYarvoMenuItems (a test's own
  // built-in items).
  std::function<void(uint32_t mask, const Value& originalItem)> onInitYarvoMenuItems;

  void initYarvoMenuItems(uint32_t mask, const Value& originalItem) override {
    addedMenuItems.emplace_back(mask, originalItem);
    menuItemCalls.push_back("add " + std::to_string(mask));
    if (onInitYarvoMenuItems) onInitYarvoMenuItems(mask, originalItem);
  }
  void removeYarvoMenuItems(uint32_t mask) override {
    removedMenuItems.push_back(mask);
    menuItemCalls.push_back("remove " + std::to_string(mask));
  }
  void invalidateMenu4Key(const Value& menuId) override { invalidatedMenuKeys.push_back(menuId); }
  Value menuItemTable() override { return menuTable; }

  // --- the device ---
  std::shared_ptr<YVLocalAudioController> localAudio;
  int localAudioAsked = 0;
  // "<volume> command" or "<volume> status" for each change of the own
  // player's volume, in order.
  std::vector<std::string> volumeCalls;
  std::map<std::string, std::string> translations;
  std::string model = "Test Device";

  std::shared_ptr<YVLocalAudioController> sharedNetPlayerController() override {
    ++localAudioAsked;
    return localAudio;
  }
  void ownPlayerVolumeChanged(double volume, OwnVolumeSource source) override {
    volumeCalls.push_back(std::to_string(volume) +
                          (source == OwnVolumeSource::LocalCommand ? " command" : " status"));
  }
  std::string localizedString(const std::string& englishKey) override {
    const auto it = translations.find(englishKey);
    return it == translations.end() ? englishKey : it->second;
  }
  std::string deviceModel() override { return model; }

  // --- the application's life ---
  bool sleeping = false;
  int runningTasksAdded = 0;
  int runningTasksEnded = 0;
  // Where a test's own sleep state answers instead (each may be empty).
  std::function<bool()> sleepState;
  std::function<void()> onRunningTaskAdded;
  std::function<void()> onAllRunningTasksEnded;

  bool shouldBeSleeping() override { return sleepState ? sleepState() : sleeping; }
  void runningTaskAdded() override {
    ++runningTasksAdded;
    if (onRunningTaskAdded) onRunningTaskAdded();
  }
  void allRunningTasksEnded() override {
    ++runningTasksEnded;
    if (onAllRunningTasksEnded) onAllRunningTasksEnded();
  }

  // --- settings at start-up ---
  int settingsAnnounced = 0;
  int settingsDefaultsSet = 0;

  void notifyAllSettingsKeys() override { ++settingsAnnounced; }
  void setSettingsDefaults() override { ++settingsDefaultsSet; }
};

}  // namespace yarvo::test
