/*
 * Builds the views of a switch row once and refills them for each row the cell is used for. The
 * constructor fixes the looks and connects the actions; fill sets what depends on the row or the
 * table's width. The title is kept so that updateAccessibility can rebuild the spoken label when
 * only the switch has moved.
 */
#include "settings/ui/screens/SettingsSwitchCell.h"

#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Localized.h"
#include "server/appstate/YVAppState.h"

namespace yarvo {

using namespace platform::ui;

SettingsSwitchCell::SettingsSwitchCell(const std::string& identifier, const Style& style, ControlAction switched,
                                       ControlAction info)
    : TableViewCell(TableViewCellStyle::Default, identifier), m_style(style) {
  setBackgroundColor(Color::whiteColor());
  m_switch = std::make_shared<Switch>(Rect({0, 0}, Switch::kSize));
  m_switch->setTag(kSwitchTag);
  m_switch->addTarget(std::move(switched), ControlEvent::ValueChanged);
  contentView()->addSubview(m_switch);

  m_title = std::make_shared<Label>();
  m_title->setTag(kTitleTag);
  m_title->setFont(Font::boldSystemFont(style.fontSize));
  m_title->setTextColor(Color::black());
  m_title->setHighlightedTextColor(Color::whiteColor());
  m_title->setBackgroundColor(Color::clear());
  if (style.wraps) {
    m_title->setNumberOfLines(0);
    m_title->setLineBreakMode(LineBreakMode::WordWrap);
  } else {
    m_title->setNumberOfLines(1);
    m_title->setLineBreakMode(LineBreakMode::MiddleTruncation);
    // A title wider than its room shrinks before it is cut.
    m_title->setAdjustsFontSizeToFitWidth(true);
    m_title->setMinimumFontSize(kMinimumFontSize);
  }
  contentView()->addSubview(m_title);

  // Not added to the content view: it shows only while fill has made it the editing accessory, and
  // the member keeps it for later rows.
  m_info = std::make_shared<Button>();
  m_info->setImage(Image::named("infoDisclosure.png"), ControlState::Normal);
  m_info->setFrame(Rect(0, 0, 29, 31));
  m_info->addTarget(std::move(info), ControlEvent::TouchUpInside);
}

// The frames follow the table's width at each fill (a turn of the device
// fills the cells again), not the content view's resizing.
void SettingsSwitchCell::fill(const std::string& title, bool on, bool hasDetails, double tableWidth,
                              double rowHeight) {
  m_titleText = title;
  m_title->setText(title);
  const double titleHeight = m_style.wraps ? rowHeight - 1 : 26;
  // In a table 320 wide the title runs from 10 to 158, just where the switch begins (320 - 162). A
  // row 44 high puts a 26 high title at y 9.
  m_title->setFrame(Rect(10, std::floor((rowHeight - titleHeight) / 2), tableWidth - kTitleRoom, titleHeight));
  m_switch->setFrame(Rect(tableWidth - kSwitchFromRight, std::floor((rowHeight - Switch::kSize.height) / 2),
                          Switch::kSize.width, Switch::kSize.height));
  m_switch->setOn(on);
  // Each branch sets both the accessory view and its type, because a reused cell still carries the
  // choice made for its former row.
  if (hasDetails) {
    setEditingAccessoryView(nullptr);
    setEditingAccessoryType(TableViewCellAccessoryType::DetailDisclosureButton);
  } else {
    setEditingAccessoryType(TableViewCellAccessoryType::None);
    setEditingAccessoryView(m_info);
  }
  m_info->setAccessibilityLabel(informationLabel(title));
  updateAccessibility(on);
}

void SettingsSwitchCell::updateAccessibility(bool on) { setAccessibilityLabel(switchLabel(m_titleText, on)); }

std::string SettingsSwitchCell::switchLabel(const std::string& title, bool on) {
  const std::string state = on ? YVAppState::globalDictString("ON", "On") : YVAppState::globalDictString("OFF", "Off");
  // The title "Alarm" with the switch on is spoken as "Alarm. On" with the default texts.
  return fillPlaceholders("%@. %@", {title, state});
}

std::string SettingsSwitchCell::informationLabel(const std::string& title) {
  return fillPlaceholders(YVAppState::globalDictString("INFORMATION_SPECIFIC_PLAYER", "%@ Information"), {title});
}

}  // namespace yarvo
