#pragma once

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableViewCell.h"

namespace yarvo {

// A switch row of a settings table (the general settings, party mode): a
// title label (tag -4) from x 10 to the switch, a switch (tag -3, 94 x 27)
// 162 points left of the table's right edge, and an information button
// (image "infoDisclosure.png") made once per cell for the editing
// accessory of rows with a help page. Its switch and button send to the
// actions the owner gives when the cell is made. Main thread.
class SettingsSwitchCell final : public platform::ui::TableViewCell {
 public:
  static constexpr int kSwitchTag = -3;
  static constexpr int kTitleTag = -4;
  static constexpr double kSwitchFromRight = 162;
  static constexpr double kTitleRoom = 172;
  static constexpr double kMinimumFontSize = 10;

  struct Style {
    double fontSize = 14;
    // One line, shrunk to fit down to 10 points, then truncated in the
    // middle, 26 high; else wrapped over the row.
    bool wraps = false;
  };

  SettingsSwitchCell(const std::string& identifier, const Style& style, platform::ui::ControlAction switched,
                     platform::ui::ControlAction info);

  platform::ui::Switch* switchControl() const { return m_switch.get(); }
  platform::ui::Label* titleLabel() const { return m_title.get(); }
  platform::ui::Button* infoButton() const { return m_info.get(); }

  // Fills the cell for a row of a table of the width: title, switch
  // position, accessibility texts, and as editing accessory the detail
  // disclosure (hasDetails) or the information button.
  void fill(const std::string& title, bool on, bool hasDetails, double tableWidth, double rowHeight);
  // The spoken label after the switch moved.
  void updateAccessibility(bool on);

  // "%@. %@" with the title and "On"/"Off" (the string table's ON and OFF).
  static std::string switchLabel(const std::string& title, bool on);
  // The string table's INFORMATION_SPECIFIC_PLAYER ("%@ Information").
  static std::string informationLabel(const std::string& title);

 private:
  Style m_style;
  std::string m_titleText;
  std::shared_ptr<platform::ui::Switch> m_switch;
  std::shared_ptr<platform::ui::Label> m_title;
  std::shared_ptr<platform::ui::Button> m_info;
};

}  // namespace yarvo
