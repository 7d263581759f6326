/*
 * Runs the party mode settings screen and the password prompt that guards it. The screen works on
 * a copy of the password and on a list of hidden item ids; the ids are written to storage at once,
 * while the password waits until leave(). Table rows are derived from that list, so storage, list
 * and table have to change in that order. The prompt is one shared object for the whole class, and
 * its answers reach the caller on a later turn of the main loop, provided that the caller still
 * exists.
 */
#include "settings/ui/screens/BVSPartyMode.h"

#include <algorithm>

#include "browse/ui/BVTableCategories.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/Localized.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "server/ModelContext.h"
#include "server/appstate/YVAppState.h"
#include "settings/BVSettingsBase.h"
#include "settings/ui/YVOptionsPicker.h"
#include "settings/ui/screens/SettingsDetailsClasses.h"
#include "settings/ui/screens/SettingsPages.h"
#include "settings/ui/screens/SettingsSwitchCell.h"
#include "settings/ui/screens/SettingsTables.h"
#include "settings/ui/screens/YVAlertPrompt.h"
#include "shell/YVShell.h"
#include "shell/YVTabBarInterface.h"

namespace yarvo {

using namespace platform::ui;

namespace {

// Reuse identifiers, one for each section; tableviewCellWithReuseIdentifier builds the matching
// kind of cell from them.
constexpr const char* kSwitchCell = "CPMCellGen";
constexpr const char* kPasswordCell = "CPMPassword";
constexpr const char* kMenuCell = "CPMCellMenu";

// A callback for a later turn of the main loop, dropped once its target is gone.
struct Pending {
  // An empty token counts as expired, so a call made without a target is dropped and never run.
  std::weak_ptr<const void> life;
  std::function<void()> fn;
};

// The target is checked twice, now and again when the turn comes, because it may be destroyed in
// between. The lambda holds its own copy of the call, so the caller may clear or overwrite the
// original right away.
void performSoon(const Pending& call) {
  if (!call.fn || call.life.expired()) return;
  platform::Scheduler::main().after(0, [call] {
    if (!call.life.expired()) call.fn();
  });
}

// The prompt's delegate and the one open query of the class.
class PasswordQuery final : public AlertViewDelegate, public platform::Trackable {
 public:
  static PasswordQuery& shared() {
    // Created on first use and never deleted, so it stays valid during shutdown too.
    static auto* query = new PasswordQuery;
    return *query;
  }

  void open(const platform::Trackable* target, std::function<void()> action, std::function<void()> errorAction) {
    // A replaced query is refused, so that what waited for it goes back.
    if (m_prompt) {
      // The old error action is scheduled before m_error is overwritten below. The delegate is
      // then removed before the dismissal, so the old prompt cannot report its closing as an
      // answer to the new query.
      performSoon(m_error);
      m_prompt->setDelegate<PasswordQuery>(nullptr);
      m_prompt->dismissWithClickedButtonIndex(m_prompt->cancelButtonIndex(), false);
    }
    // Both actions share the target's life token. With a null target the prompt still opens, but
    // neither action will run.
    const std::weak_ptr<const void> life = target ? target->lifeToken() : std::weak_ptr<const void>();
    m_action = {life, std::move(action)};
    m_error = {life, std::move(errorAction)};
    m_prompt = YVAlertPrompt::initWithTitle(YVAppState::globalDictString("SETUP_AUTHORIZE", "Password Protection"),
                                            "", this, YVAppState::globalDictString("CANCEL", "Cancel"),
                                            YVAppState::globalDictString("CONTROLPANEL_OK", "OK"));
    m_prompt->show();
  }

  bool isShown() const { return m_prompt != nullptr; }

  void alertViewWillDismissWithButtonIndex(AlertView& alert, int index) override {
    // Ignores any alert other than the query that is open now.
    if (&alert != m_prompt.get()) return;
    const auto password = BVSPartyModeBase::storedPassword();
    // The password is read from storage at the moment of the answer, and the match is exact, so
    // case and spaces count. If no password is stored any more, OK is refused as well.
    const bool right = index != alert.cancelButtonIndex() && password && m_prompt->enteredText() == *password;
    // The chosen call is copied out before the members are cleared. The entered text has been read
    // by then too, since the reset gives up this object's hold on the prompt. After the reset
    // isShown() is false and a new query can open without replacing anything.
    const Pending chosen = right ? m_action : m_error;
    m_prompt.reset();
    m_action = {};
    m_error = {};
    performSoon(chosen);
  }

 private:
  std::shared_ptr<YVAlertPrompt> m_prompt;
  Pending m_action;
  Pending m_error;
};

}  // namespace

// --- class operations ---

void BVSPartyMode::queryPasswordForTarget(const platform::Trackable* target, std::function<void()> action,
                                          std::function<void()> errorAction) {
  // With no password there is nothing to ask, so the error action is not used. The action still
  // waits for the next turn, which gives callers the same order of events with and without a
  // prompt.
  if (!storedPassword()) {
    if (target && action) performSoon({target->lifeToken(), std::move(action)});
    return;
  }
  PasswordQuery::shared().open(target, std::move(action), std::move(errorAction));
}

bool BVSPartyMode::isPromptShown() { return PasswordQuery::shared().isShown(); }

// The mode is switched first, then the navigation goes back, and the key is announced last, as 1
// or 0. A settings screen outside any navigation just skips the middle step.
void BVSPartyMode::executeSettingWithValue(bool value, ViewController& settings) {
  enablePartyMode(value);
  if (NavigationController* nav = settings.navigationController()) nav->popToRootViewControllerAnimated(true);
  executeSettingsKey("partyModeEnabled", value ? 1 : 0);
}

void BVSPartyMode::registerDetailsClass() {
  SettingsDetailsClass details;
  details.executeSettingWithValue = &BVSPartyMode::executeSettingWithValue;
  // The empty title makes the constructor take its default from the string table.
  details.makeScreen = [] { return std::make_shared<BVSPartyMode>(std::string(), Value()); };
  details.queryPassword = &BVSPartyMode::queryPasswordForTarget;
  SettingsDetailsClasses::registerClass("BVSPartyMode", std::move(details));
}

// --- the screen ---

BVSPartyMode::BVSPartyMode(const std::string& rootTitle, const Value&) : BVFundament(TableViewStyle::Grouped) {
  createRightBarButton();
  setTitle(rootTitle.empty() ? YVAppState::globalDictString("PARTY_MODE", "Party Mode") : rootTitle);
  // A working copy: edits stay here until leave() compares them with what is stored.
  m_password = storedPassword();
  const Value stored = _ignoreItems();
  const Value eligible = _allMenuItems();
  if (stored.is_object()) {
    for (const auto& [id, entry] : stored.items()) {
      // Stored ids that are not eligible now are left out of the list but remain in storage. With
      // A and B stored and B and C eligible, the screen lists just B.
      if (eligible.contains(id)) m_myIgnoredItems.push_back(id);
    }
  }
}

// The pointer is cleared and the delegate removed before the picker is dismissed, so the picker
// cannot call back into a screen being destroyed. leave() then covers a screen that goes away
// without viewWillDisappear having done the storing.
BVSPartyMode::~BVSPartyMode() {
  if (YVOptionsPicker* picker = m_picker) {
    m_picker = nullptr;
    picker->clearDelegate();
    picker->dismissMe();
  }
  leave();
}

void BVSPartyMode::viewDidLoad() {
  BVFundament::viewDidLoad();
  // Lets the "Add Menu" row be tapped while the table is in editing mode.
  tableView()->setAllowsSelectionDuringEditing(true);
}

void BVSPartyMode::viewWillDisappear(bool animated) {
  BVFundament::viewWillDisappear(animated);
  // A help page pushed over the screen does not end its edits.
  if (settings::isLeavingNavigation(*this)) leave();
}

// Reached from viewWillDisappear and from the destructor; m_left makes the second call do nothing.
void BVSPartyMode::leave() {
  if (m_left) return;
  m_left = true;
  // A changed password takes precedence: it is stored, with no password written as an empty
  // string, and party mode goes off. The refresh for changed menu items is scheduled when the
  // password is unchanged.
  if (passwordDiffers(m_password)) {
    storePassword(m_password.value_or(""));
    enablePartyMode(false);
  } else if (m_enforceReload) {
    // The callback captures nothing from the screen, so it may run after the screen is gone.
    ModelContext::instance().performAfter("_launchServerNotification", kRefreshDelay, [] { _launchServerNotification(); });
  }
  YVAppState::storeAppData();
}

double BVSPartyMode::tableWidth() { return tableView()->bounds().width(); }

int BVSPartyMode::numberOfSectionsInTableView(TableView&) { return 3; }

int BVSPartyMode::numberOfRowsInSection(TableView&, int section) {
  switch (section) {
    case kSwitchSection:
      return static_cast<int>(partyTable().size());
    case kPasswordSection:
      return 1;
    case kItemsSection:
      // The extra row is "Add Menu", and it comes last. With two hidden items the rows are 0 and 1
      // for the items and 2 for adding; the editing and selection methods below rely on this.
      return static_cast<int>(m_myIgnoredItems.size()) + 1;
    default:
      return 0;
  }
}

std::string BVSPartyMode::titleForHeaderInSection(TableView&, int section) {
  switch (section) {
    case kSwitchSection:
      return localizedString("General Settings");
    case kPasswordSection:
      return localizedString(
          "Password\nIf you enter a password here you will need to provide this password to enable or disable "
          "party mode");
    case kItemsSection:
      return localizedString("Here you can specify menu items that will not be shown when party mode is enabled");
    default:
      return {};
  }
}

std::shared_ptr<TableViewCell> BVSPartyMode::cellForRowAtIndexPath(TableView& table, IndexPath indexPath) {
  const char* identifier = indexPath.section == kSwitchSection     ? kSwitchCell
                           : indexPath.section == kPasswordSection ? kPasswordCell
                                                                   : kMenuCell;
  auto cell = settings::reusableCell(table, identifier,
                                     [this](const std::string& id) { return tableviewCellWithReuseIdentifier(id); });
  // New and reused cells both pass through here, so configureCell must set whatever can differ
  // between rows.
  configureCell(*cell, indexPath);
  return cell;
}

std::shared_ptr<TableViewCell> BVSPartyMode::tableviewCellWithReuseIdentifier(const std::string& identifier) {
  if (identifier == kSwitchCell) {
    auto cell = std::make_shared<SettingsSwitchCell>(
        identifier, SettingsSwitchCell::Style{12, true}, ControlAction::make(this, "doSwitch:", &BVSPartyMode::doSwitch),
        ControlAction::make(this, "accessoryButtonTapped:", &BVSPartyMode::accessoryButtonTapped));
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    return cell;
  }
  auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, identifier);
  cell->setBackgroundColor(Color::whiteColor());
  if (identifier == kPasswordCell) {
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    auto field = std::make_shared<TextField>();
    // configureCell finds the field again by this tag, and the text field callbacks use it to tell
    // the password field from others.
    field->setTag(kPasswordFieldTag);
    field->setBorderStyle(TextBorderStyle::None);
    settings::configureEntryField(*field, KeyboardType::Default, true);
    field->setDelegate(this);
    cell->contentView()->addSubview(field);
  }
  return cell;
}

// Also called after a rotation for cells already on screen, so it has to work repeatedly on the
// same cell.
void BVSPartyMode::configureCell(TableViewCell& cell, IndexPath indexPath) {
  const double width = tableWidth();
  if (indexPath.section == kSwitchSection) {
    auto* general = dynamic_cast<SettingsSwitchCell*>(&cell);
    if (!general || indexPath.row >= static_cast<int>(partyTable().size())) return;
    const SettingsRow& row = partyTable()[static_cast<size_t>(indexPath.row)];
    general->fill(localizedString(row.text), BVSettingsBase::switchIsOn(row.key), false, width,
                  tableView()->rowHeight());
    return;
  }
  if (indexPath.section == kPasswordSection) {
    if (auto* field = dynamic_cast<TextField*>(cell.contentView()->viewWithTag(kPasswordFieldTag))) {
      // Centres the 26 high field in the row: a row height of 44 gives y = 9. A table 320 wide
      // gives a field 280 wide, from 17 to 297.
      field->setFrame(Rect(17, (tableView()->rowHeight() - 26) / 2, width - 40, 26));
      field->setPlaceholder(YVAppState::globalDictString("SETUP_PASSWORD", "Password"));
      // Text being typed is left alone; m_password does not have it yet, and a refill would
      // overwrite it.
      if (!field->isEditing()) field->setText(m_password.value_or(""));
    }
    return;
  }
  if (indexPath.row >= static_cast<int>(m_myIgnoredItems.size())) {
    // The "Add Menu" row and the item rows share one identifier, so both branches set the
    // selection style to undo what a reused cell had.
    cell.setSelectionStyle(TableViewCellSelectionStyle::Blue);
    cell.textLabel()->setText(localizedString("Add Menu"));
    return;
  }
  cell.setSelectionStyle(TableViewCellSelectionStyle::None);
  const std::string& id = m_myIgnoredItems[static_cast<size_t>(indexPath.row)];
  Value stored = _ignoreItems();
  if (!stored.is_object()) stored = Value::object();
  Value entry = stored.contains(id) ? stored[id] : Value::object();
  const Value eligible = _allMenuItems();
  if (eligible.contains(id)) {
    // The item as the menus name it now.
    entry = eligible[id];
    // Filling a row also writes: the stored entry is brought up to date with the current menu
    // item. An item that is not eligible keeps its stored entry and is shown with that text.
    stored[id] = entry;
    _writeIgnoreItems(stored);
  }
  const std::string text =
      stringForKey(entry, "homeMenuText").value_or(stringForKey(entry, "text").value_or(std::string()));
  cell.textLabel()->setText(text);
}

TableViewCellEditingStyle BVSPartyMode::editingStyleForRowAtIndexPath(TableView&, IndexPath indexPath) {
  if (indexPath.section != kItemsSection) return TableViewCellEditingStyle::None;
  return indexPath.row < static_cast<int>(m_myIgnoredItems.size()) ? TableViewCellEditingStyle::Delete
                                                                   : TableViewCellEditingStyle::Insert;
}

bool BVSPartyMode::shouldIndentWhileEditingRowAtIndexPath(TableView&, IndexPath indexPath) {
  return indexPath.section == kItemsSection;
}

// Returning no index path refuses the selection, so of all rows just "Add Menu" can be selected.
std::optional<IndexPath> BVSPartyMode::willSelectRowAtIndexPath(TableView&, IndexPath indexPath) {
  if (indexPath.section == kItemsSection && indexPath.row == static_cast<int>(m_myIgnoredItems.size())) {
    return indexPath;
  }
  return std::nullopt;
}

void BVSPartyMode::didSelectRowAtIndexPath(TableView& table, IndexPath indexPath) {
  if (indexPath.section != kItemsSection || indexPath.row != static_cast<int>(m_myIgnoredItems.size())) return;
  table.deselectRowAtIndexPath(indexPath, true);
  addMenuItem();
}

void BVSPartyMode::commitEditingStyle(TableView& table, TableViewCellEditingStyle style, IndexPath indexPath) {
  if (indexPath.section != kItemsSection) return;
  const int count = static_cast<int>(m_myIgnoredItems.size());
  // The insert control on the last row does the same as tapping that row.
  if (style == TableViewCellEditingStyle::Insert && indexPath.row == count) {
    addMenuItem();
    return;
  }
  if (style != TableViewCellEditingStyle::Delete || indexPath.row >= count) return;
  // A copy, because the list element it comes from is erased below.
  const std::string id = m_myIgnoredItems[static_cast<size_t>(indexPath.row)];
  Value stored = _ignoreItems();
  if (stored.is_object()) {
    stored.erase(id);
    _writeIgnoreItems(stored);
  }
  // The list shrinks before the table is told, since the table's row count comes from the list and
  // has to agree with the deletion. The flag makes leave() schedule the refresh.
  m_myIgnoredItems.erase(m_myIgnoredItems.begin() + indexPath.row);
  m_enforceReload = true;
  table.deleteRowsAtIndexPaths({indexPath}, TableViewRowAnimation::Right);
}

// Offers the eligible items that are not in the list, each under the same title its row would
// have; items without a title are skipped. Nothing opens while a picker is already up or when no
// candidate is left.
void BVSPartyMode::addMenuItem() {
  if (m_picker) return;
  Value candidates = Value::object();
  const Value eligible = _allMenuItems();
  for (const auto& [id, entry] : eligible.items()) {
    if (std::find(m_myIgnoredItems.begin(), m_myIgnoredItems.end(), id) != m_myIgnoredItems.end()) continue;
    auto title = stringForKey(entry, "homeMenuText");
    if (!title) title = stringForKey(entry, "text");
    if (title) candidates[id] = *title;
  }
  if (candidates.empty()) return;
  YVOptionsPicker* picker = YVOptionsPicker::initWithDictionary(candidates);
  picker->setDelegate(this);
  picker->view()->layoutIfNeeded();
  // Over the whole screen area: the tab bar controller's view.
  View* host = nullptr;
  if (YVShell* shell = YVShell::appDelegate(); shell && shell->tabBarController()) {
    host = shell->tabBarController()->containerController().view();
  } else if (Window* window = Window::keyWindow()) {
    host = window->rootViewController() ? window->rootViewController()->view() : window;
  }
  if (host) host->addSubview(picker->viewShared());
  m_picker = picker;
}

bool BVSPartyMode::YVPickerShouldReturn(YVPicker& picker) {
  auto* options = dynamic_cast<YVOptionsPicker*>(&picker);
  const auto chosen = options ? options->value() : std::nullopt;
  Value stored = _ignoreItems();
  if (!stored.is_object()) stored = Value::object();
  const Value eligible = _allMenuItems();
  // Checked again against current storage and menus, because either may have changed while the
  // picker was open. No choice, or one already stored, just closes the picker.
  if (chosen && !stored.contains(*chosen) && eligible.contains(*chosen)) {
    stored[*chosen] = eligible[*chosen];
    _writeIgnoreItems(stored);
    m_myIgnoredItems.push_back(*chosen);
    m_enforceReload = true;
    if (isViewLoaded()) {
      // The item is already in the list, so its row is size - 1. Adding a third item inserts row
      // 2, and "Add Menu" moves from 2 to 3.
      tableView()->insertRowsAtIndexPaths({IndexPath{kItemsSection, static_cast<int>(m_myIgnoredItems.size()) - 1}},
                                          TableViewRowAnimation::Bottom);
    }
  }
  picker.dismissMe();
  return true;
}

void BVSPartyMode::YVPickerWillHide(YVPicker& picker) {
  // Forgetting the picker lets addMenuItem open another one and keeps the destructor from touching
  // one that has closed.
  if (&picker == m_picker) m_picker = nullptr;
}

void BVSPartyMode::doSwitch(Control* sender) {
  auto* control = dynamic_cast<Switch*>(sender);
  auto* cell = dynamic_cast<SettingsSwitchCell*>(cellForSubview(sender));
  TableView* table = isViewLoaded() ? tableView() : nullptr;
  if (!control || !cell || !table) return;
  // The row is looked up from the cell at the moment of the tap, since cells are reused and do not
  // keep a fixed row.
  const auto indexPath = table->indexPathForCell(cell);
  if (!indexPath || indexPath->section != kSwitchSection ||
      indexPath->row >= static_cast<int>(partyTable().size()))
    return;
  const SettingsRow& row = partyTable()[static_cast<size_t>(indexPath->row)];
  const bool on = control->isOn();
  // The value is stored before the key is executed, so whatever reacts to the key can already read
  // the new setting.
  BVSettingsBase::storeSwitch(row.key, on);
  executeSettingsKey(row.key, on ? 1 : 0);
  cell->updateAccessibility(on);
}

void BVSPartyMode::accessoryButtonTapped(Control* sender) {
  TableViewCell* cell = cellForSubview(sender);
  TableView* table = isViewLoaded() ? tableView() : nullptr;
  // A button whose cell is not in the table yields no index path, and the tap is ignored.
  const auto indexPath = cell && table ? table->indexPathForCell(cell) : std::nullopt;
  if (!indexPath || indexPath->section != kSwitchSection || indexPath->row >= static_cast<int>(partyTable().size()))
    return;
  const SettingsRow& row = partyTable()[static_cast<size_t>(indexPath->row)];
  settings::pushTextPage(*this, localizedString(row.text), localizedString(row.help), settings::lightBackground());
}

void BVSPartyMode::takePassword(TextField& field) {
  if (field.isFirstResponder()) field.resignFirstResponder();
  // A missing password and an empty field count as equal, so visiting the field without typing
  // leaves m_password unset instead of turning it into an empty string.
  if (field.text() != m_password.value_or("")) m_password = field.text();
}

// Return ends the entry and takes the text; false is returned for the password field, and other
// fields go to the base class.
bool BVSPartyMode::textFieldShouldReturn(TextField& field) {
  if (field.tag() != kPasswordFieldTag) return BVFundament::textFieldShouldReturn(field);
  takePassword(field);
  return false;
}

void BVSPartyMode::textFieldDidEndEditing(TextField& field) {
  BVFundament::textFieldDidEndEditing(field);
  // Takes the text also when editing ends without Return, for example when the focus moves
  // elsewhere.
  if (field.tag() == kPasswordFieldTag) takePassword(field);
}

void BVSPartyMode::didRotateFromInterfaceOrientation(InterfaceOrientation from) {
  BVFundament::didRotateFromInterfaceOrientation(from);
  if (!isViewLoaded()) return;
  // The password field's frame and the switch rows are computed from the table width, so visible
  // cells are filled again for the new one.
  settings::refillVisibleCells(*tableView(), [this](TableViewCell& cell, IndexPath ip) { configureCell(cell, ip); });
}

}  // namespace yarvo
