#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browse/ui/BVFundament.h"
#include "platform/foundation/Value.h"
#include "settings/BVSettingsBase.h"
#include "settings/SettingsRow.h"

namespace yarvo {

namespace platform::ui {
class Control;
class TextField;
}  // namespace platform::ui

// The application's settings screen (the main menu's "Yarvo Settings"): the
// general switches, a Flush Cache button and the user's additional
// servers, in a grouped table. A plain switch is stored as "0"/"1" and
// announced at once; a row with a details class hands its switch to that
// class (after the party-mode password where the row asks for it) and opens
// its screen from the detail disclosure. Main thread only.
class BVSettings final : public BVFundament, public BVSettingsBase {
 public:
  enum Section { kGeneralSection = 0, kFlushSection = 1, kServersSection = 2 };
  static constexpr int kAddFieldTag = -2;
  static constexpr int kFlushButtonTag = -5;

  // initWithRootTitle:andCommand: (the command is ignored; the title
  // defaults to the string table's "SETTINGS").
  BVSettings(const std::string& rootTitle, const Value& command);
  static std::shared_ptr<BVSettings> initWithRootTitle(const std::string& rootTitle, const Value& command);
  ~BVSettings() override;

  // The screen's rows of the general table (those this device can use).
  const std::vector<SettingsRow>& general() const { return m_general; }
  // Takes the first row with the key out of this screen's rows.
  void _removeKeyFromGeneral(const std::string& key);

  // Applies "preventSleep" (the screen saver is kept away while on) and
  // "useProximitySensing" at once, then announces the key with this screen
  // as poster.
  void executeSettingsKey(const std::string& key, int value);

  // --- actions ---
  void doSwitch(platform::ui::Control* sender);
  // A row's information button: its help page.
  void accessoryButtonTapped(platform::ui::Control* sender);
  void askFlush();
  // The current server's library caches go invalid (nothing without one).
  void doFlush();

  // --- table ---
  void loadView() override;
  int numberOfSectionsInTableView(platform::ui::TableView& table) override;
  int numberOfRowsInSection(platform::ui::TableView& table, int section) override;
  std::string titleForHeaderInSection(platform::ui::TableView& table, int section) override;
  std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                     platform::ui::IndexPath indexPath) override;
  std::shared_ptr<platform::ui::TableViewCell> tableviewCellWithReuseIdentifier(const std::string& identifier);
  void configureCell(platform::ui::TableViewCell& cell, platform::ui::IndexPath indexPath);
  platform::ui::TableViewCellEditingStyle editingStyleForRowAtIndexPath(platform::ui::TableView& table,
                                                                       platform::ui::IndexPath indexPath) override;
  bool shouldIndentWhileEditingRowAtIndexPath(platform::ui::TableView& table,
                                              platform::ui::IndexPath indexPath) override;
  std::optional<platform::ui::IndexPath> willSelectRowAtIndexPath(platform::ui::TableView& table,
                                                                  platform::ui::IndexPath indexPath) override;
  void accessoryButtonTappedForRowWithIndexPath(platform::ui::TableView& table,
                                                platform::ui::IndexPath indexPath) override;
  void commitEditingStyle(platform::ui::TableView& table, platform::ui::TableViewCellEditingStyle style,
                          platform::ui::IndexPath indexPath) override;
  void didRotateFromInterfaceOrientation(platform::ui::InterfaceOrientation from) override;

  // --- the add field ---
  bool textFieldShouldReturn(platform::ui::TextField& field) override;
  void textFieldDidEndEditing(platform::ui::TextField& field) override;

 private:
  // The switch change waiting for the party-mode password.
  struct PendingSwitch {
    std::string detailsClass;
    std::weak_ptr<platform::ui::View> cell;
    bool position = false;
  };
  void _doSwitchKey(const PendingSwitch& pending);
  void _cancelSwitchKey(const PendingSwitch& pending);
  void _doOpenTarget(const std::string& detailsClass);
  void _cancelOpenTarget();
  // The row of a general-section cell, or null.
  const SettingsRow* rowOfCell(platform::ui::TableViewCell* cell);
  void pushScreen(std::shared_ptr<platform::ui::ViewController> screen);
  // The add field's text becomes an additional server (once).
  void addServerFromField();
  platform::ui::TextField* addField();
  double tableWidth();

  std::vector<SettingsRow> m_general;
};

}  // namespace yarvo
