/*
 * Places a switch at the right edge with a label filling the space before it, and sends an action
 * when the switch is turned. drawItem sets the switch from the item's "checkbox"; doSwitch goes
 * the other way, and writes "checkbox" back after the action has been accepted. The control
 * changes first and the data follows, so a refused action has to be undone on the control and
 * leaves the stored state untouched.
 */
#include "menus/ui/SBCellSwitch.h"

#include "browse/ui/BVBase.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "server/appstate/YVAppState.h"

namespace yarvo {

using namespace platform::ui;

namespace {

constexpr double kSwitchWidth = 94;
constexpr double kSwitchHeight = 27;

bool isChecked(const Value& item) {
  const Value* checkbox = numericalForKey(item, "checkbox");
  if (!checkbox) return false;
  // Numbers are compared as doubles, so a fraction such as 0.5 counts as on instead of being cut
  // to 0. A missing "checkbox" means off.
  if (checkbox->is_number()) return checkbox->get<double>() != 0;
  return int32Of(*checkbox) != 0;
}

}  // namespace

std::shared_ptr<SBCellSwitch> SBCellSwitch::produceCell() { return std::make_shared<SBCellSwitch>(kIdentifier); }

double SBCellSwitch::cellHeightForItem(const Value&, const YVBaseList*, BVBase&) { return kCellHeight; }

SBCellSwitch::SBCellSwitch(const std::string& reuseIdentifier) : SBCellBase(reuseIdentifier) {
  const double h = kCellHeight;
  m_switch = std::make_shared<Switch>(Rect(220, (h - kSwitchHeight) / 2, kSwitchWidth, kSwitchHeight));
  m_switch->setTag(kSwitchTag);
  m_switch->addTarget(ControlAction::make(this, "doSwitch:", [this](Control*, const Event*) { doSwitch(); }),
                      ControlEvent::ValueChanged);
  // The constant width and height are just a proposal; the size the switch asks for decides its
  // final frame, here and again in drawItem.
  const Size fitted = m_switch->sizeThatFits(Size(kSwitchWidth, kSwitchHeight));
  m_switch->setFrame(Rect(frame().width() - 11 - fitted.width, (h - fitted.height) / 2, fitted.width, fitted.height));
  contentView()->addSubview(m_switch);
  m_textLabel = std::make_shared<Label>(Rect(11, 4, 215, h - 8));
  m_textLabel->setFont(bigBoldFont());
  m_textLabel->setMinimumFontSize(15);
  m_textLabel->setAdjustsFontSizeToFitWidth(true);
  m_textLabel->setTextAlignment(TextAlignment::Left);
  m_textLabel->setLineBreakMode(LineBreakMode::WordWrap);
  m_textLabel->setNumberOfLines(0);
  contentView()->addSubview(m_textLabel);
  setSelectionStyle(TableViewCellSelectionStyle::None);
}

SBCellSwitch::~SBCellSwitch() = default;

void SBCellSwitch::drawItem(const Value& item, const YVBaseList* list, BVBase& menu) {
  makeStatesForItem(item, list, menu);
  setAccessoryView(nullptr);
  setAccessoryType(TableViewCellAccessoryType::None);
  // The right margin grows from 11 to 26 when the list has an index, and by another 22 in a
  // context menu, so the switch stays clear of the edge.
  double right = m_flags.hasIndex ? 26 : 11;
  if (menu.isContextMenu()) right += 22;
  const double width = tableWidth(menu);
  const Size fitted = m_switch->sizeThatFits(Size(kSwitchWidth, kSwitchHeight));
  m_switch->setFrame(Rect(width - right - fitted.width, (kCellHeight - fitted.height) / 2, fitted.width, fitted.height));
  m_switch->setOn(isChecked(m_elements.dataset));
  // The label ends where the switch begins. In a table 320 wide, with a margin of 11 and a switch
  // 94 wide, the switch starts at 215 and the label runs from 11 for 204. The width is held at 0
  // or more for very narrow tables.
  m_textLabel->setFrame(Rect(11, 4, std::max(0.0, width - 11 - right - fitted.width), kCellHeight - 8));
  m_textLabel->setBackgroundColor(menu.bvBackgroundColor());
  m_textLabel->setTextColor(menu.bvTextColor());
  m_textLabel->setText(labelOf(m_elements.dataset).value_or(""));
  textLabel()->setText("");
  setBackgroundColor(menu.bvBackgroundColor());
}

void SBCellSwitch::doSwitch() {
  BVBase* screen = menu();
  if (!screen || !m_elements.dataset.is_object()) return;
  // The control has already moved when this runs, so isOn gives the state being asked for, not the
  // one stored in the dataset.
  const bool on = m_switch->isOn();
  TableView* table = tableView();
  const auto indexPath = table ? table->indexPathForCell(this) : std::nullopt;
  // A copy, so the lookup and the sending work on the same item even if the cell's dataset is
  // changed in between.
  const Value item = m_elements.dataset;
  const Value action = screen->findAction(on ? "on" : "off", item, indexPath);
  // A state the server was not told of is not shown.
  if (action.is_null() || screen->doAction(action, item, true) != 0) {
    platform::logLine(std::string("No \"") + (on ? "on" : "off") + "\" action sent for the switch row");
    m_switch->setOn(!on, true);
    return;
  }
  // The state is stored in the cell's dataset and in the row itemToComplete gives, if there is
  // one, so that drawing from either shows the switch as it was left.
  m_elements.dataset["checkbox"] = on ? 1 : 0;
  if (Value* row = itemToComplete(); row && row->is_object()) (*row)["checkbox"] = on ? 1 : 0;
}

std::string SBCellSwitch::accessibilityLabel() const {
  // Reads the control and not "checkbox", so the spoken state is the one on display.
  const std::string state = m_switch->isOn() ? YVAppState::globalDictString("ON", "On")
                                             : YVAppState::globalDictString("OFF", "Off");
  return labelOrEmpty(dataset()) + ". " + state;
}

void SBCellSwitch::colourOwnViews(const Color& background) { m_textLabel->setBackgroundColor(background); }

}  // namespace yarvo
