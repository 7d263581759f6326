#pragma once

#include <climits>
#include <memory>
#include <optional>
#include <string>

#include "browse/ui/BVFundament.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Color.h"
#include "settings/BVSPlaybackSettingsBase.h"
#include "settings/ui/YVPickerDelegate.h"

namespace yarvo {

namespace platform::ui {
class Control;
class ViewController;
}  // namespace platform::ui

class YVOptionsInput;

// The built-in player's settings ("Player Settings"): the bitrate limits
// on WiFi and on a cellular network, each picked from the fixed rates
// with an options field. A desktop is never on a cellular network, so the
// player takes the WiFi limit; both rows stay. Dark inside one of Now
// Playing's pages, light elsewhere. Main thread only.
class BVSPlaybackSettings final : public BVFundament, public BVSPlaybackSettingsBase, public YVPickerDelegate {
 public:
  enum Section { kSwitchSection = 0, kRateSection = 1 };
  static constexpr int kOptionsFieldTag = -2;
  static constexpr int kNoRow = INT_MAX;

  // --- class operations ---
  // The "Enable Playback" row's switch: stored and announced, then
  // announced once more (the server acts on the second).
  static void executeSettingWithValue(bool value, platform::ui::ViewController& settings);
  // The details class "BVSPlaybackSettings" in the settings screens' registry.
  static void registerDetailsClass();

  // initWithRootTitle:andCommand: (the title defaults to the string
  // table's "PLAYER_SETTINGS"; the command is ignored).
  BVSPlaybackSettings(const std::string& rootTitle, const Value& command);
  ~BVSPlaybackSettings() override;

  int pickerRow() const { return m_pickerRow; }

  // --- colours ---
  platform::ui::Color bvBackgroundColor() const;
  platform::ui::Color bvTextColor() const;
  platform::ui::Color bvShadowColor() const;
  bool bvHasShadow() const;

  // A rate row's information button: its help page.
  void accessoryButtonTapped(platform::ui::Control* sender);
  // The margin of the header text for a table of the width.
  static double headerMargin(double tableWidth);

  // --- table ---
  void loadView() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  int numberOfSectionsInTableView(platform::ui::TableView& table) override;
  int numberOfRowsInSection(platform::ui::TableView& table, int section) override;
  std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView& table, int section) override;
  double heightForHeaderInSection(platform::ui::TableView& table, int section) override;
  std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                     platform::ui::IndexPath indexPath) override;
  std::optional<platform::ui::IndexPath> willSelectRowAtIndexPath(platform::ui::TableView& table,
                                                                  platform::ui::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;
  void didRotateFromInterfaceOrientation(platform::ui::InterfaceOrientation from) override;

  // A rate was picked: stored under the row's key and announced.
  bool textFieldShouldReturn(platform::ui::TextField& field) override;

  // The screen opens no picker of its own; its rows' fields do.
  bool YVPickerShouldReturn(YVPicker& picker) override;
  void YVPickerWillHide(YVPicker& picker) override;

 private:
  void configureCell(platform::ui::TableViewCell& cell, platform::ui::IndexPath indexPath);
  const SettingsRow* rowOfCell(platform::ui::TableViewCell* cell);
  std::shared_ptr<platform::ui::View> makeHeader(const std::string& text, double width);

  int m_pickerRow = kNoRow;
  YVPicker* m_myPicker = nullptr;
  bool m_left = false;
};

}  // namespace yarvo
