/*
 * Runs the main settings table: general switches, a button that flushes the server's cache, and
 * the list of additional servers with an entry row at its end. A moved switch goes to doSwitch,
 * which either hands the value to the row's details class, after a password query if the row wants
 * one, or stores and announces it directly. The information and disclosure buttons open help pages
 * and detail screens. Server rows are read from additionalServers() each time they are needed, so
 * that list must change before the table is told to insert or delete a row.
 */
#include "settings/ui/screens/BVSettings.h"

#include <algorithm>

#include "browse/ui/BVTableCategories.h"
#include "platform/foundation/Log.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localized.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProximitySensor.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "server/appstate/YVAppState.h"
#include "server/YVServer.h"
#include "settings/ui/screens/SettingsDetailsClasses.h"
#include "settings/ui/screens/SettingsPages.h"
#include "settings/ui/screens/SettingsSwitchCell.h"
#include "settings/ui/screens/SettingsTables.h"
#include "shell/ControllerHandle.h"

namespace yarvo {

using namespace platform::ui;

namespace {

constexpr const char* kGeneralCell = "SCellGen";
constexpr const char* kFlushCell = "SCellFlush";
constexpr const char* kServerCell = "SCellServer";

}  // namespace

BVSettings::BVSettings(const std::string& rootTitle, const Value&) : BVFundament(TableViewStyle::Grouped) {
  createRightBarButton();
  setTitle(rootTitle.empty() ? YVAppState::globalDictString("SETTINGS", "Settings") : rootTitle);
  setDefaultTexts();
  // The screen keeps its own list, trimmed below to what the device supports. Row counts, cell
  // filling and rowOfCell index this list, so it should be settled before the table asks for rows.
  m_general = generalTable();
  if (!Device::isPhone()) _removeKeyFromGeneral("pauseOnCall");
  // A device tells whether it has a proximity sensor only by monitoring
  // coming on when asked.
  if (!ProximitySensor::isMonitoringEnabled()) {
    ProximitySensor::setMonitoringEnabled(true);
    if (ProximitySensor::isMonitoringEnabled()) {
      // Monitoring was off before the trial, so it is put back. If it was already on, the sensor
      // is known to exist and the trial is skipped.
      ProximitySensor::setMonitoringEnabled(false);
    } else {
      _removeKeyFromGeneral("useProximitySensing");
    }
  }
}

std::shared_ptr<BVSettings> BVSettings::initWithRootTitle(const std::string& rootTitle, const Value& command) {
  return std::make_shared<BVSettings>(rootTitle, command);
}

BVSettings::~BVSettings() = default;

// Removes the first row with the key, and does nothing if there is none. Later rows move up by
// one, and pointers handed out by rowOfCell no longer hold afterwards.
void BVSettings::_removeKeyFromGeneral(const std::string& key) {
  const auto it = std::find_if(m_general.begin(), m_general.end(), [&](const SettingsRow& r) { return r.key == key; });
  if (it != m_general.end()) m_general.erase(it);
}

// Applies the two settings that act on this device at once, then announces the key whatever it
// was. It does not store the value; doSwitch calls storeSwitch first.
void BVSettings::executeSettingsKey(const std::string& key, int value) {
  if (key == "preventSleep") {
    if (auto* app = Application::shared()) app->setIdleTimerDisabled(value != 0);
  } else if (key == "useProximitySensing") {
    ProximitySensor::setMonitoringEnabled(value != 0);
  }
  announceSetting(this, key, value);
}

// --- switches ---

const SettingsRow* BVSettings::rowOfCell(TableViewCell* cell) {
  // The pointer returned leads into m_general and holds only while that list is unchanged. The
  // section check matters because row 0 of the server section would otherwise pass for the first
  // general setting.
  TableView* table = isViewLoaded() ? tableView() : nullptr;
  if (!cell || !table) return nullptr;
  const auto indexPath = table->indexPathForCell(cell);
  if (!indexPath || indexPath->section != kGeneralSection) return nullptr;
  if (indexPath->row < 0 || indexPath->row >= static_cast<int>(m_general.size())) return nullptr;
  return &m_general[static_cast<size_t>(indexPath->row)];
}

// By the time this runs the switch has already moved on screen; what remains is to make the
// setting follow, or to move the switch back if a password is refused.
void BVSettings::doSwitch(Control* sender) {
  auto* control = dynamic_cast<Switch*>(sender);
  auto* cell = dynamic_cast<SettingsSwitchCell*>(cellForSubview(sender));
  const SettingsRow* row = rowOfCell(cell);
  // rowOfCell gives null for a null cell, so past this line cell is known to be set as well.
  if (!control || !row) return;
  const bool on = control->isOn();
  const SettingsDetailsClass* details = SettingsDetailsClasses::find(row->detailsClass);
  if (details && row->usePassword && details->queryPassword) {
    // The query's own actions carry what it waits for; the password query
    // is one at a time for the whole class (a replaced one is refused).
    PendingSwitch pending{row->detailsClass, cell->weak_from_this(), on};
    details->queryPassword(
        this, [this, pending] { _doSwitchKey(pending); }, [this, pending] { _cancelSwitchKey(pending); });
    return;
  }
  if (details && details->executeSettingWithValue) {
    // Holds a reference to this screen during the call, so it survives even if the details class
    // makes its owner let go of it.
    auto keep = shared_from_this();
    details->executeSettingWithValue(on, *this);
  } else {
    // The plain path: the value is stored before it is announced, so a listener that reads the
    // setting back finds the new one.
    storeSwitch(row->key, on);
    executeSettingsKey(row->key, on ? 1 : 0);
  }
  cell->updateAccessibility(on);
}

// Runs when the password was accepted. The setting is applied even if the cell has gone by then;
// only the accessibility update depends on the cell.
void BVSettings::_doSwitchKey(const PendingSwitch& pending) {
  auto keep = shared_from_this();
  const SettingsDetailsClass* details = SettingsDetailsClasses::find(pending.detailsClass);
  if (details && details->executeSettingWithValue) details->executeSettingWithValue(pending.position, *this);
  if (auto* cell = dynamic_cast<SettingsSwitchCell*>(pending.cell.lock().get())) cell->updateAccessibility(pending.position);
}

void BVSettings::_cancelSwitchKey(const PendingSwitch& pending) {
  if (auto* cell = dynamic_cast<SettingsSwitchCell*>(pending.cell.lock().get())) {
    // Puts the switch back opposite to the requested position: a refused change to on (position
    // true) sets it to off. No stored value needs undoing, as none was written.
    cell->switchControl()->setOn(!pending.position, true);
  }
}

void BVSettings::_doOpenTarget(const std::string& detailsClass) {
  const SettingsDetailsClass* details = SettingsDetailsClasses::find(detailsClass);
  if (details && details->makeScreen) pushScreen(details->makeScreen());
}

// Opening a screen changes nothing before the password is accepted, so a refusal leaves nothing to
// undo.
void BVSettings::_cancelOpenTarget() {}

void BVSettings::accessoryButtonTapped(Control* sender) {
  const SettingsRow* row = rowOfCell(cellForSubview(sender));
  if (!row) return;
  settings::pushTextPage(*this, localizedString(row->text), localizedString(row->help), settings::lightBackground());
}

// Accepts a null screen and does nothing with it, so callers can pass on the result of a factory
// or of otherConfigMenu() unchecked.
void BVSettings::pushScreen(std::shared_ptr<ViewController> screen) {
  NavigationController* nav = navigationController();
  if (screen && nav) nav->pushViewController(std::move(screen), true);
}

// --- flush ---

void BVSettings::askFlush() {
  // The action is put in place before the sheet appears, so that it is there when the user
  // answers. The flush itself happens only in doFlush.
  setConfirmationAction([this](const Value&) { doFlush(); }, Value());
  auto sheet = std::make_shared<ActionSheet>(localizedString("Do you want to flush the cache?"),
                                             YVAppState::globalDictString("CANCEL", "CANCEL"), localizedString("OK"),
                                             std::vector<std::string>{});
  sheet->setDelegate(this);
  sheet->setActionSheetStyle(ActionSheetStyle::Automatic);
  sheet->showInView(*view());
}

void BVSettings::doFlush() {
  if (auto server = YVServer::currentServer()) server->flushCache();
}

// --- table ---

void BVSettings::loadView() {
  BVFundament::loadView();
  tableView()->setRowHeight(TableView::kDefaultRowHeight);
}

double BVSettings::tableWidth() { return tableView()->bounds().width(); }

int BVSettings::numberOfSectionsInTableView(TableView&) { return 3; }

int BVSettings::numberOfRowsInSection(TableView&, int section) {
  switch (section) {
    case kGeneralSection:
      return static_cast<int>(m_general.size());
    case kFlushSection:
      return 1;
    case kServersSection:
      // The extra row is the entry row. With two servers, rows 0 and 1 show them and row 2 takes a
      // new address; the other table methods rely on this position.
      return static_cast<int>(additionalServers().size()) + 1;
    default:
      return 0;
  }
}

std::string BVSettings::titleForHeaderInSection(TableView&, int section) {
  switch (section) {
    case kGeneralSection:
      return localizedString("General Settings");
    case kFlushSection:
      return localizedString("Use \"Flush Cache\" if the information in Yarvo gets out of sync with the server.");
    case kServersSection:
      return localizedString(
          "Additional Servers\nUse this to add servers that can not be found through the automatic server "
          "discovery, e.g. remote servers.");
    default:
      return {};
  }
}

std::shared_ptr<TableViewCell> BVSettings::cellForRowAtIndexPath(TableView& table, IndexPath indexPath) {
  // Each section has its own identifier because the cells carry different subviews. Sharing one
  // would let a flush cell come back for a server row without the entry field.
  const char* identifier = indexPath.section == kGeneralSection ? kGeneralCell
                           : indexPath.section == kFlushSection ? kFlushCell
                                                                : kServerCell;
  auto cell = settings::reusableCell(table, identifier,
                                     [this](const std::string& id) { return tableviewCellWithReuseIdentifier(id); });
  configureCell(*cell, indexPath);
  return cell;
}

// Makes what a cell of one kind keeps for life. Texts, visibility and the frames that depend on
// the table's width are left to configureCell, which also runs for reused cells.
std::shared_ptr<TableViewCell> BVSettings::tableviewCellWithReuseIdentifier(const std::string& identifier) {
  if (identifier == kGeneralCell) {
    return std::make_shared<SettingsSwitchCell>(identifier, SettingsSwitchCell::Style{14, false},
                                                ControlAction::make(this, "doSwitch:", &BVSettings::doSwitch),
                                                ControlAction::make(this, "accessoryButtonTapped:",
                                                                    &BVSettings::accessoryButtonTapped));
  }
  auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, identifier);
  cell->setBackgroundColor(Color::whiteColor());
  cell->setSelectionStyle(TableViewCellSelectionStyle::None);
  if (identifier == kFlushCell) {
    auto clear = std::make_shared<View>();
    clear->setBackgroundColor(Color::clear());
    cell->setBackgroundView(clear);
    cell->setBackgroundColor(Color::clear());
    auto button = std::make_shared<Button>();
    button->setTag(kFlushButtonTag);
    button->setBackgroundImage(Image::named("celbutton_red.png").stretchableImage(6, 0), ControlState::Normal);
    button->setBackgroundImage(Image::named("cellbutton_red.png").stretchableImage(6, 0), ControlState::Highlighted);
    button->setTitle(localizedString("Flush Cache"), ControlState::Normal);
    button->setTitleColor(Color::whiteColor(), ControlState::Normal);
    button->titleLabel()->setFont(Font::boldSystemFont(19));
    button->addTarget(ControlAction::make(this, "askFlush:", &BVSettings::askFlush), ControlEvent::TouchUpInside);
    cell->contentView()->addSubview(button);
    return cell;
  }
  // Server rows and the entry row share an identifier, so each such cell gets a field, and
  // configureCell hides it wherever a server is shown.
  auto field = std::make_shared<TextField>();
  field->setTag(kAddFieldTag);
  field->setBorderStyle(TextBorderStyle::None);
  settings::configureEntryField(*field, KeyboardType::URL, false);
  field->setDelegate(this);
  cell->contentView()->addSubview(field);
  return cell;
}

// Fills a cell for its row and must set both sides of each difference, since a server cell may
// return as the entry row and the other way round.
void BVSettings::configureCell(TableViewCell& cell, IndexPath indexPath) {
  const double width = tableWidth();
  if (indexPath.section == kGeneralSection) {
    auto* general = dynamic_cast<SettingsSwitchCell*>(&cell);
    if (!general || indexPath.row >= static_cast<int>(m_general.size())) return;
    const SettingsRow& row = m_general[static_cast<size_t>(indexPath.row)];
    // The third argument is true for rows that name a details class, the same rows that have a
    // screen or action to look up.
    general->fill(localizedString(row.text), switchIsOn(row.key), !row.detailsClass.empty(), width,
                  tableView()->rowHeight());
    return;
  }
  if (indexPath.section == kFlushSection) {
    if (View* button = cell.contentView()->viewWithTag(kFlushButtonTag)) {
      // The button takes its width from the table: at 320 it is 302 wide, starting one point left
      // of the content's edge.
      button->setFrame(Rect(-1, 0, width - 18, TableView::kDefaultRowHeight));
    }
    return;
  }
  auto* field = dynamic_cast<TextField*>(cell.contentView()->viewWithTag(kAddFieldTag));
  const auto servers = additionalServers();
  if (indexPath.row < static_cast<int>(servers.size())) {
    cell.textLabel()->setText(servers[static_cast<size_t>(indexPath.row)]);
    cell.setEditingAccessoryType(TableViewCellAccessoryType::DetailDisclosureButton);
    if (field) field->setHidden(true);
    return;
  }
  cell.textLabel()->setText("");
  cell.setEditingAccessoryType(TableViewCellAccessoryType::None);
  if (field) {
    field->setHidden(false);
    // Centres the 26-point field in the row and leaves 95 points of the width free, so a table 320
    // wide gives a field of 225.
    field->setFrame(Rect(17, (TableView::kDefaultRowHeight - 26) / 2, width - 95, 26));
    field->setPlaceholder(localizedString("add new Server"));
  }
}

TableViewCellEditingStyle BVSettings::editingStyleForRowAtIndexPath(TableView&, IndexPath indexPath) {
  if (indexPath.section != kServersSection) return TableViewCellEditingStyle::None;
  // Rows below the server count can be deleted; the one after them inserts. commitEditingStyle
  // makes the same split.
  return indexPath.row < static_cast<int>(additionalServers().size()) ? TableViewCellEditingStyle::Delete
                                                                      : TableViewCellEditingStyle::Insert;
}

bool BVSettings::shouldIndentWhileEditingRowAtIndexPath(TableView&, IndexPath indexPath) {
  return indexPath.section == kServersSection;
}

std::optional<IndexPath> BVSettings::willSelectRowAtIndexPath(TableView&, IndexPath) {
  // Rows act through their controls; a tap on the row itself selects nothing.
  return std::nullopt;
}

// Handles the disclosure button in two sections: a general row opens its details screen, after a
// password query if needed, and a server row opens that server's own settings. The entry row is
// past the end of the server list and is ignored.
void BVSettings::accessoryButtonTappedForRowWithIndexPath(TableView&, IndexPath indexPath) {
  if (indexPath.section == kGeneralSection) {
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(m_general.size())) return;
    const SettingsRow& row = m_general[static_cast<size_t>(indexPath.row)];
    const SettingsDetailsClass* details = SettingsDetailsClasses::find(row.detailsClass);
    if (!details || !details->makeScreen) return;
    if (!row.usePassword || !details->queryPassword) {
      pushScreen(details->makeScreen());
      return;
    }
    // The name is copied into the callback, which looks the class up again, so the answer does not
    // depend on the row or the details pointer still being valid.
    const std::string detailsClass = row.detailsClass;
    details->queryPassword(
        this, [this, detailsClass] { _doOpenTarget(detailsClass); }, [this] { _cancelOpenTarget(); });
    return;
  }
  if (indexPath.section != kServersSection) return;
  const auto servers = additionalServers();
  if (indexPath.row < 0 || indexPath.row >= static_cast<int>(servers.size())) return;
  auto server = YVServer::findServer(servers[static_cast<size_t>(indexPath.row)]);
  if (!server) return;
  // A local server answers its settings screen; the cloud service opens
  // its own set-up and answers none.
  pushScreen(ControllerHandle::controllerOf(server->otherConfigMenu()));
}

void BVSettings::commitEditingStyle(TableView& table, TableViewCellEditingStyle style, IndexPath indexPath) {
  if (indexPath.section != kServersSection) return;
  // Counted before anything changes, so it is also the index of the entry row that the insert case
  // compares with.
  const int count = static_cast<int>(additionalServers().size());
  if (style == TableViewCellEditingStyle::Insert && indexPath.row == count) {
    addServerFromField();
    return;
  }
  if (style != TableViewCellEditingStyle::Delete || indexPath.row >= count) return;
  // The server leaves the list first and the row is deleted only if that succeeded. The table's
  // row count comes from that list, so the two must agree when the deletion is carried out.
  if (removeAdditionalServer(static_cast<size_t>(indexPath.row))) {
    table.deleteRowsAtIndexPaths({indexPath}, TableViewRowAnimation::Right);
  }
}

TextField* BVSettings::addField() {
  TableView* table = isViewLoaded() ? tableView() : nullptr;
  if (!table) return nullptr;
  // The entry row's index equals the number of servers. If the table has no cell for it, the
  // result is null and addServerFromField does nothing.
  const IndexPath last{kServersSection, static_cast<int>(additionalServers().size())};
  TableViewCell* cell = table->cellForRowAtIndexPath(last);
  return cell ? dynamic_cast<TextField*>(cell->contentView()->viewWithTag(kAddFieldTag)) : nullptr;
}

void BVSettings::addServerFromField() {
  TextField* field = addField();
  if (!field) return;
  // Ending the edit comes back here: whichever pass is first takes the
  // text, so an address is added once.
  const std::string address = field->text();
  // The text has to be cleared before focus is given up. The nested pass through
  // textFieldDidEndEditing then reads an empty text instead of the same address.
  field->setText("");
  if (field->isFirstResponder()) field->resignFirstResponder();
  if (!addAdditionalServer(address)) return;
  // The new address is taken to be last in the list. Going from two servers to three gives index
  // 2, where the entry row was, and the entry row moves on to 3.
  const int added = static_cast<int>(additionalServers().size()) - 1;
  tableView()->insertRowsAtIndexPaths({IndexPath{kServersSection, added}}, TableViewRowAnimation::Bottom);
  // Probing comes last, once the list and the table both contain the address.
  probeAdditionalServer(address);
}

bool BVSettings::textFieldShouldReturn(TextField& field) {
  if (field.tag() != kAddFieldTag) return BVFundament::textFieldShouldReturn(field);
  // The return key and the insert button share this path, so both add the address in the same way.
  // Other fields were already passed to the base class.
  addServerFromField();
  return false;
}

void BVSettings::textFieldDidEndEditing(TextField& field) {
  BVFundament::textFieldDidEndEditing(field);
  // An address is also taken when editing ends without the return key, for example when another
  // field gets focus.
  if (field.tag() == kAddFieldTag) addServerFromField();
}

void BVSettings::didRotateFromInterfaceOrientation(InterfaceOrientation from) {
  BVFundament::didRotateFromInterfaceOrientation(from);
  if (!isViewLoaded()) return;
  // The entry field, the flush button and the switch cells are laid out from the table's width, so
  // the visible ones are filled again after a rotation.
  settings::refillVisibleCells(*tableView(), [this](TableViewCell& cell, IndexPath ip) { configureCell(cell, ip); });
}

}  // namespace yarvo
