/*
 * Lays out a label over a slider, fills the slider's range and position from the item, and turns a
 * release of the slider into an action. drawItem decides which Value describes the slider, the
 * item itself or its first loop row, and records that in m_sliderFlags. doSliderChange relies on
 * those flags to look up the action and to store the new value in the same place. drawItem must
 * therefore have run for the current item before a release is handled.
 */
#include "menus/ui/SBCellSlider.h"

#include <cmath>

#include "browse/ui/BVBase.h"
#include "nowplaying/NPUISlider.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace yarvo {

using namespace platform::ui;

namespace {

constexpr double kSliderHeight = 22;

// A number or numeric text as a float; 0 for anything else.
float floatOf(const Value* value) {
  if (!value) return 0;
  if (value->is_number()) return value->get<float>();
  // strtof reads the leading number and ignores what follows, so "12.5" gives 12.5 and text that
  // starts with no number gives 0.
  if (value->is_string()) return std::strtof(value->get<std::string>().c_str(), nullptr);
  return 0;
}

}  // namespace

std::shared_ptr<SBCellSlider> SBCellSlider::produceCell() { return std::make_shared<SBCellSlider>(kIdentifier); }

double SBCellSlider::cellHeightForItem(const Value&, const YVBaseList*, BVBase&) { return kCellHeight; }

SBCellSlider::SBCellSlider(const std::string& reuseIdentifier) : SBCellBase(reuseIdentifier) {
  const double h = kCellHeight;
  m_textLabel = std::make_shared<Label>(Rect(11, 4, 298, h / 2 - 4));
  m_textLabel->setFont(bigBoldFont());
  m_textLabel->setMinimumFontSize(15);
  m_textLabel->setAdjustsFontSizeToFitWidth(true);
  m_textLabel->setTextAlignment(TextAlignment::Left);
  m_textLabel->setLineBreakMode(LineBreakMode::MiddleTruncation);
  contentView()->addSubview(m_textLabel);
  m_slider = std::make_shared<NPUISlider>(Rect(25, h / 2 + 4, 270, kSliderHeight));
  m_slider->setTag(kSliderTag);
  // Sent once when the finger leaves, wherever it is let go.
  m_slider->addTarget(ControlAction::make(this, "doSliderChange:", [this](Control*, const Event*) { doSliderChange(); }),
                      ControlEvent::TouchUpInside | ControlEvent::TouchUpOutside);
  contentView()->addSubview(m_slider);
  contentView()->bringSubviewToFront(m_slider.get());
  setSelectionStyle(TableViewCellSelectionStyle::None);
}

SBCellSlider::~SBCellSlider() = default;

void SBCellSlider::drawItem(const Value& item, const YVBaseList* list, BVBase& menu) {
  makeStatesForItem(item, list, menu);
  setAccessoryView(nullptr);
  setAccessoryType(TableViewCellAccessoryType::None);
  const Value& row = m_elements.dataset;
  // The item's own "slider" key wins; the loop row is considered just when the item has none. With
  // neither, source stays null and the range and value are all 0.
  m_sliderFlags.isSlider = row.is_object() && row.contains("slider");
  m_sliderFlags.hasSlider = !m_sliderFlags.isSlider && m_flags.hasLoop && m_elements.loopItem.is_object() &&
                            m_elements.loopItem.contains("slider");
  const Value* source = m_sliderFlags.isSlider ? &row : m_sliderFlags.hasSlider ? &m_elements.loopItem : nullptr;
  m_minValue = source ? floatOf(numericalForKey(*source, "min")) : 0;
  m_maxValue = source ? floatOf(numericalForKey(*source, "max")) : 0;
  const Value* initial = source ? numericalForKey(*source, "initial") : nullptr;
  // A row without "initial" starts at its minimum, not at 0.
  m_currentValue = initial ? floatOf(initial) : m_minValue;
  // The range goes in before the value, so the value is set against this row's limits and not
  // those left from the row the cell showed before.
  m_slider->setMaximumValue(m_maxValue);
  m_slider->setMinimumValue(m_minValue);
  m_slider->setValue(m_currentValue);

  const double width = tableWidth(menu);
  // An item that is itself the slider gets it centred in the row, at (89 - 22) / 2 = 33.5.
  // Otherwise it sits in the lower half, at 89 / 2 + 4 = 48.5.
  const double y = m_sliderFlags.isSlider ? (kCellHeight - kSliderHeight) / 2 : kCellHeight / 2 + 4;
  m_slider->setFrame(Rect(25, y, std::max(0.0, width - 50), kSliderHeight));
  double labelWidth = width - 22;
  if (m_flags.hasItems) {
    labelWidth -= 15;
  } else if (m_flags.hasIndex) {
    labelWidth -= 9;
  }
  m_textLabel->setFrame(Rect(11, 4, std::max(0.0, labelWidth), kCellHeight / 2 - 4));
  m_textLabel->setBackgroundColor(menu.bvBackgroundColor());
  m_textLabel->setTextColor(menu.bvTextColor());
  m_textLabel->setText(labelOf(row).value_or(""));
  textLabel()->setText("");
  setBackgroundColor(menu.bvBackgroundColor());
}

void SBCellSlider::doSliderChange() {
  BVBase* screen = menu();
  if (!screen || !m_elements.dataset.is_object()) return;
  const double value = m_slider->value();
  TableView* table = tableView();
  // The index path belongs to the row as a whole, so it is passed on just when the item itself is
  // the slider; a loop row's action is looked up without one.
  const auto indexPath = m_sliderFlags.isSlider && table ? table->indexPathForCell(this) : std::nullopt;
  const Value data = m_sliderFlags.isSlider ? m_elements.dataset : m_elements.loopItem;
  Value action = screen->findAction("do", data, indexPath);
  const Value* params = dictionaryForKey(action, "params");
  if (!action.is_object() || !params) return;
  Value parameters = *params;
  const auto name = stringForKey(parameters, "valtag");
  if (!name) {
    // No name to send the value under: nothing is sent.
    platform::logLine("The slider's action names no \"valtag\"; nothing sent");
    return;
  }
  // "valtag" is removed before the value is added, so a value whose name is itself "valtag" would
  // survive. Params of {"valtag": "volume", "cmd": "set"} with the slider at 42.8 go out as
  // {"cmd": "set", "volume": 42}; the fraction is cut, not rounded.
  parameters.erase("valtag");
  parameters[*name] = static_cast<int64_t>(std::trunc(value));
  action["params"] = std::move(parameters);
  screen->doAction(action, m_elements.dataset, true);

  m_currentValue = static_cast<float>(value);
  // Writes the value where drawItem reads "initial" from: on the row itself, or on the first entry
  // of its "item_loop". It runs on the cell's dataset and on the row from itemToComplete, so
  // drawing from either starts at the new position; loopItem is updated separately.
  auto keep = [&](Value& row) {
    Value* target = &row;
    if (!m_sliderFlags.isSlider) {
      Value* loop = arrayForKey(row, "item_loop");
      target = loop ? dictionaryAtIndex(*loop, 0) : nullptr;
    }
    if (target && target->is_object()) (*target)["initial"] = value;
  };
  keep(m_elements.dataset);
  if (m_sliderFlags.hasSlider) m_elements.loopItem["initial"] = value;
  if (Value* row = itemToComplete()) keep(*row);
}

std::string SBCellSlider::accessibilityLabel() const {
  return platform::formatText("%s. %2.0f", labelOrEmpty(dataset()).c_str(), m_slider->value());
}

void SBCellSlider::colourOwnViews(const Color& background) { m_textLabel->setBackgroundColor(background); }

}  // namespace yarvo
