/*
 * Shows a table of bitrate limits, one row per entry of bitrateTable(), and stores the rate picked
 * for a row under that row's key. A tap on a row loads the current value into a hidden options
 * field in its cell and gives the field focus; when the field returns, the picked label is turned
 * back into a rate, stored, and a reload is scheduled. Callbacks work out their row from the cell
 * at the moment they run, through rowOfCell. The flag m_left ties viewWillDisappear to the
 * destructor, so app data saved on leaving is not saved again on destruction.
 */
#include "settings/ui/screens/BVSPlaybackSettings.h"

#include <cmath>

#include "browse/ui/BVTableCategories.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localized.h"
#include "platform/ui/TableView.h"
#include "server/appstate/YVAppState.h"
#include "settings/ui/YVOptionsInput.h"
#include "settings/ui/screens/SettingsDetailsClasses.h"
#include "settings/ui/screens/SettingsPages.h"
#include "settings/ui/screens/SettingsSwitchCell.h"
#include "settings/ui/screens/SettingsTables.h"

namespace yarvo {

using namespace platform::ui;

namespace {

constexpr const char* kRateCell = "CPMCellLimit";
constexpr double kHeaderFontSize = 18;

}  // namespace

// --- class operations ---

void BVSPlaybackSettings::executeSettingWithValue(bool value, ViewController&) {
  enablePlayback(value);
  executeSettingsKey("enablePlayback", value ? 1 : 0);
}

// Registers the two hooks BVSettings looks up by class name: the switch's action and the factory
// for this screen. The factory passes an empty title, which makes the constructor fall back to the
// string table.
void BVSPlaybackSettings::registerDetailsClass() {
  SettingsDetailsClass details;
  details.executeSettingWithValue = &BVSPlaybackSettings::executeSettingWithValue;
  details.makeScreen = [] { return std::make_shared<BVSPlaybackSettings>(std::string(), Value()); };
  SettingsDetailsClasses::registerClass("BVSPlaybackSettings", std::move(details));
}

// --- the screen ---

BVSPlaybackSettings::BVSPlaybackSettings(const std::string& rootTitle, const Value&)
    : BVFundament(TableViewStyle::Grouped) {
  createRightBarButton();
  setTitle(rootTitle.empty() ? YVAppState::globalDictString("PLAYER_SETTINGS", "Player Settings") : rootTitle);
  setDefaultTexts();
}

BVSPlaybackSettings::~BVSPlaybackSettings() {
  // Covers a screen destroyed without having been seen leaving its navigation; otherwise
  // viewWillDisappear has already stored the data.
  if (!m_left) YVAppState::storeAppData();
}

Color BVSPlaybackSettings::bvBackgroundColor() const {
  return settings::isInNowPlayingPage(*this) ? Color::rgb255(23, 59, 102) : settings::lightBackground();
}

Color BVSPlaybackSettings::bvTextColor() const {
  return settings::isInNowPlayingPage(*this) ? Color::whiteColor() : Color::rgb255(76, 86, 108);
}

Color BVSPlaybackSettings::bvShadowColor() const {
  return settings::isInNowPlayingPage(*this) ? Color::darkGray() : Color::whiteColor();
}

bool BVSPlaybackSettings::bvHasShadow() const { return settings::isInNowPlayingPage(*this); }

// Gives a 10-point margin at a width of 320 and adds a tenth of the width beyond that: 768 gives
// 44.8 + 10, rounded to 55.
double BVSPlaybackSettings::headerMargin(double tableWidth) { return std::round((tableWidth - 320) * 0.1 + 10); }

void BVSPlaybackSettings::loadView() {
  BVFundament::loadView();
  tableView()->setBackgroundColor(bvBackgroundColor());
  // The information button is an editing accessory and the rates open by a tap on the row, so rows
  // must stay selectable while the table is in editing mode.
  tableView()->setAllowsSelectionDuringEditing(true);
}

void BVSPlaybackSettings::viewWillAppear(bool animated) {
  // The style follows the navigation the screen is in now.
  tableView()->setBackgroundColor(bvBackgroundColor());
  BVFundament::viewWillAppear(animated);
}

void BVSPlaybackSettings::viewWillDisappear(bool animated) {
  BVFundament::viewWillDisappear(animated);
  // Being covered by another page is not leaving, so nothing is stored then. Setting m_left first
  // keeps this block and the destructor from storing a second time.
  if (!m_left && settings::isLeavingNavigation(*this)) {
    m_left = true;
    YVAppState::storeAppData();
  }
}

int BVSPlaybackSettings::numberOfSectionsInTableView(TableView&) { return 2; }

// The switch section is counted by the table but stays empty, so the rates keep section index 1,
// as kRateSection expects.
int BVSPlaybackSettings::numberOfRowsInSection(TableView&, int section) {
  return section == kRateSection ? static_cast<int>(bitrateTable().size()) : 0;
}

std::shared_ptr<View> BVSPlaybackSettings::makeHeader(const std::string& text, double width) {
  const double margin = headerMargin(width);
  const Font font = Font::boldSystemFont(kHeaderFontSize);
  const double textWidth = width - 2 * margin;
  // The height is measured at the same width, font and wrapping the label uses below, and rounded
  // up so a fractional height does not cut the last line. Empty text counts as 0, which leaves a
  // header of 15.
  const double textHeight = text.empty() ? 0 : std::ceil(font.sizeOfText(text, Size{textWidth, 0}, LineBreakMode::WordWrap).height);
  // The 15 extra points are the 5 above the label and 10 below it.
  auto header = std::make_shared<View>(Rect(0, 0, width, textHeight + 15));
  header->setBackgroundColor(bvBackgroundColor());
  header->setOpaque(true);
  auto label = std::make_shared<Label>(Rect(margin, 5, textWidth, textHeight));
  label->setText(text);
  label->setFont(font);
  label->setNumberOfLines(0);
  label->setLineBreakMode(LineBreakMode::WordWrap);
  label->setTextColor(bvTextColor());
  label->setShadowColor(bvShadowColor());
  label->setShadowOffset(Size{0, 1});
  label->setBackgroundColor(bvBackgroundColor());
  label->setOpaque(true);
  header->addSubview(label);
  return header;
}

std::shared_ptr<View> BVSPlaybackSettings::viewForHeaderInSection(TableView& table, int section) {
  if (section != kRateSection) return nullptr;
  return makeHeader(YVAppState::globalDictString("SETUP_MAXBITRATE", "Bitrate Limiting"), table.bounds().width());
}

double BVSPlaybackSettings::heightForHeaderInSection(TableView& table, int section) {
  if (section != kRateSection) return 0;
  // Builds the whole header just to read its height, so the height reported cannot drift from the
  // view that is shown. A change in makeHeader carries over by itself.
  return viewForHeaderInSection(table, section)->frame().height();
}

std::shared_ptr<TableViewCell> BVSPlaybackSettings::cellForRowAtIndexPath(TableView& table, IndexPath indexPath) {
  auto cell = table.dequeueReusableCellWithIdentifier(kRateCell);
  if (!cell) {
    cell = std::make_shared<TableViewCell>(TableViewCellStyle::Value1, kRateCell);
    cell->setBackgroundColor(Color::whiteColor());
    auto info = std::make_shared<Button>(Rect(0, 0, 29, 31));
    info->setImage(Image::named("infoDisclosure.png"), ControlState::Normal);
    // The button is made once per cell and knows no row. Since a reused cell may serve another row
    // later, accessoryButtonTapped looks the row up when it is pressed.
    info->addTarget(ControlAction::make(this, "accessoryButtonTapped:", &BVSPlaybackSettings::accessoryButtonTapped),
                    ControlEvent::TouchUpInside);
    cell->setEditingAccessoryView(info);
  }
  configureCell(*cell, indexPath);
  return cell;
}

// Fills a new or reused cell for its row. Texts are set on each call, while the options field is
// added just once and then travels with the cell.
void BVSPlaybackSettings::configureCell(TableViewCell& cell, IndexPath indexPath) {
  if (indexPath.section != kRateSection || indexPath.row >= static_cast<int>(bitrateTable().size())) return;
  const SettingsRow& row = bitrateTable()[static_cast<size_t>(indexPath.row)];
  const std::string label = labelForRate(int32Of(YVAppState::getAppStateForKey(row.key)));
  cell.textLabel()->setText(localizedString(row.text));
  cell.detailTextLabel()->setText(label);
  if (View* info = cell.editingAccessoryView()) {
    info->setAccessibilityLabel(SettingsSwitchCell::informationLabel(localizedString(row.text)));
  }
  // Without this check each refill would stack another field in the cell. A field kept from an
  // earlier row may hold an old label, which is why didSelectRowAtIndexPath sets the text again
  // before using it.
  if (!cell.contentView()->viewWithTag(kOptionsFieldTag)) {
    auto field = std::make_shared<YVOptionsInput>(Rect());
    field->setTag(kOptionsFieldTag);
    field->setHidden(true);
    field->setDelegate(this);
    field->setText(label);
    Value options = Value::array();
    for (const std::string& text : sortedLabels()) options.push_back(text);
    field->setOptions(options);
    cell.contentView()->addSubview(field);
  }
}

// Maps a cell to its table entry by asking the table where the cell is now. The answer is null
// when the view is not loaded, the cell is null or not in the table, or the position lies outside
// the rate rows, so callers must check it.
const SettingsRow* BVSPlaybackSettings::rowOfCell(TableViewCell* cell) {
  TableView* table = isViewLoaded() ? tableView() : nullptr;
  const auto indexPath = cell && table ? table->indexPathForCell(cell) : std::nullopt;
  if (!indexPath || indexPath->section != kRateSection || indexPath->row < 0 ||
      indexPath->row >= static_cast<int>(bitrateTable().size()))
    return nullptr;
  return &bitrateTable()[static_cast<size_t>(indexPath->row)];
}

std::optional<IndexPath> BVSPlaybackSettings::willSelectRowAtIndexPath(TableView&, IndexPath indexPath) {
  if (indexPath.section != kRateSection) return std::nullopt;
  return indexPath;
}

void BVSPlaybackSettings::didSelectRowAtIndexPath(TableView& table, IndexPath indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  TableViewCell* cell = table.cellForRowAtIndexPath(indexPath);
  const SettingsRow* row = rowOfCell(cell);
  auto* field = cell ? dynamic_cast<YVOptionsInput*>(cell->contentView()->viewWithTag(kOptionsFieldTag)) : nullptr;
  if (!row || !field) return;
  // The stored rate is read afresh before the field takes focus, so the options open on the
  // current value and not on the one from when the cell was made.
  field->setText(labelForRate(int32Of(YVAppState::getAppStateForKey(row->key))));
  field->becomeFirstResponder();
}

bool BVSPlaybackSettings::textFieldShouldReturn(TextField& field) {
  // Row and rate are taken before the field gives up focus, so whatever that sets off cannot
  // change what gets stored. Text that matches no known rate still closes the field but stores
  // nothing.
  const SettingsRow* row = rowOfCell(cellForSubview(&field));
  const auto rate = rateForLabel(field.text());
  if (field.isFirstResponder()) field.resignFirstResponder();
  if (!row || !rate) return true;
  storeRate(row->key, *rate);
  // The reload waits for a later turn of the main scheduler, because rebuilding the cells here
  // would happen while one of their fields is still in its callback. A newer request under the
  // same name replaces one still waiting.
  platform::Scheduler::main().performAfterCancellingPrevious(this, "reloadData", 0, [this] {
    if (isViewLoaded()) tableView()->reloadData();
  });
  return true;
}

void BVSPlaybackSettings::accessoryButtonTapped(Control* sender) {
  const SettingsRow* row = rowOfCell(cellForSubview(sender));
  if (!row) return;
  settings::pushTextPage(*this, localizedString(row->text), row->help, settings::lightBackground());
}

bool BVSPlaybackSettings::YVPickerShouldReturn(YVPicker&) { return true; }

void BVSPlaybackSettings::YVPickerWillHide(YVPicker& picker) {
  if (&picker == m_myPicker) m_myPicker = nullptr;
}

void BVSPlaybackSettings::didRotateFromInterfaceOrientation(InterfaceOrientation from) {
  BVFundament::didRotateFromInterfaceOrientation(from);
  if (!isViewLoaded()) return;
  // Refills the cells on screen in place, without a reload, so their options fields stay where
  // they are.
  settings::refillVisibleCells(*tableView(), [this](TableViewCell& cell, IndexPath ip) { configureCell(cell, ip); });
}

}  // namespace yarvo
