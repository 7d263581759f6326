#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browse/ui/BVFundament.h"
#include "platform/foundation/Value.h"
#include "settings/BVSPartyModeBase.h"
#include "settings/ui/YVPickerDelegate.h"

namespace yarvo {

namespace platform {
class Trackable;
}
namespace platform::ui {
class Control;
class ViewController;
}  // namespace platform::ui

class YVOptionsPicker;

// Party mode's password query and its screen. The screen (the settings
// screen's "Party Mode" detail, opened only after the password) holds the
// three party switches, the password field and the menu items party mode
// hides; a changed password is stored, and party mode switched off, as the
// screen is left. Main thread only.
class BVSPartyMode final : public BVFundament, public BVSPartyModeBase, public YVPickerDelegate {
 public:
  enum Section { kSwitchSection = 0, kPasswordSection = 1, kItemsSection = 2 };
  static constexpr int kPasswordFieldTag = -2;

  // --- class operations ---
  // Without a stored password: the action, on the next turn of the main
  // loop, while the target lives. With one: the password prompt, whose OK
  // with the exact password runs the action and whose Cancel (or a wrong
  // password) runs the error action, each on the next turn. One query is
  // open at a time: a new one replaces it, and the replaced query's error
  // action runs, so whatever waited for it goes back.
  static void queryPasswordForTarget(const platform::Trackable* target, std::function<void()> action,
                                     std::function<void()> errorAction);
  // The "Party Mode" row's switch: party mode on or off, the settings
  // screen's navigation back to its root, and the announcement.
  static void executeSettingWithValue(bool value, platform::ui::ViewController& settings);
  // The details class "BVSPartyMode" in the settings screens' registry.
  static void registerDetailsClass();
  // Whether a prompt is showing (tests).
  static bool isPromptShown();

  // initWithRootTitle:andCommand: (the title defaults to the string
  // table's "PARTY_MODE"; the command is ignored).
  BVSPartyMode(const std::string& rootTitle, const Value& command);
  ~BVSPartyMode() override;

  const std::optional<std::string>& password() const { return m_password; }
  void setPassword(const std::optional<std::string>& password) { m_password = password; }
  bool enforceReload() const { return m_enforceReload; }
  // The hidden items shown, by id.
  const std::vector<std::string>& myIgnoredItems() const { return m_myIgnoredItems; }
  // The picker open now, or null.
  YVOptionsPicker* picker() const { return m_picker; }

  void doSwitch(platform::ui::Control* sender);
  void accessoryButtonTapped(platform::ui::Control* sender);
  // "Add Menu": the picker of the items that could still be hidden.
  void addMenuItem();

  // --- table ---
  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  int numberOfSectionsInTableView(platform::ui::TableView& table) override;
  int numberOfRowsInSection(platform::ui::TableView& table, int section) override;
  std::string titleForHeaderInSection(platform::ui::TableView& table, int section) override;
  std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                     platform::ui::IndexPath indexPath) override;
  platform::ui::TableViewCellEditingStyle editingStyleForRowAtIndexPath(platform::ui::TableView& table,
                                                                       platform::ui::IndexPath indexPath) override;
  bool shouldIndentWhileEditingRowAtIndexPath(platform::ui::TableView& table,
                                              platform::ui::IndexPath indexPath) override;
  std::optional<platform::ui::IndexPath> willSelectRowAtIndexPath(platform::ui::TableView& table,
                                                                  platform::ui::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;
  void commitEditingStyle(platform::ui::TableView& table, platform::ui::TableViewCellEditingStyle style,
                          platform::ui::IndexPath indexPath) override;
  void didRotateFromInterfaceOrientation(platform::ui::InterfaceOrientation from) override;

  // --- the password field ---
  bool textFieldShouldReturn(platform::ui::TextField& field) override;
  void textFieldDidEndEditing(platform::ui::TextField& field) override;

  // --- the "Add Menu" picker ---
  bool YVPickerShouldReturn(YVPicker& picker) override;
  void YVPickerWillHide(YVPicker& picker) override;

 private:
  std::shared_ptr<platform::ui::TableViewCell> tableviewCellWithReuseIdentifier(const std::string& identifier);
  void configureCell(platform::ui::TableViewCell& cell, platform::ui::IndexPath indexPath);
  // The field's text becomes the password shown.
  void takePassword(platform::ui::TextField& field);
  // What leaving the screen stores; once.
  void leave();
  double tableWidth();

  std::optional<std::string> m_password;
  bool m_enforceReload = false;
  std::vector<std::string> m_myIgnoredItems;
  YVOptionsPicker* m_picker = nullptr;  // owns itself
  bool m_left = false;
};

}  // namespace yarvo
