/*
 * Holds the small steps the settings tables share: getting a cell, filling the visible ones again
 * and giving entry fields one look.
 */
#include "settings/ui/screens/SettingsTables.h"

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace yarvo::settings {

using namespace platform::ui;

std::shared_ptr<TableViewCell> reusableCell(
    TableView& table, const std::string& identifier,
    const std::function<std::shared_ptr<TableViewCell>(const std::string&)>& make) {
  auto cell = table.dequeueReusableCellWithIdentifier(identifier);
  // A reused cell still shows its former row, so the caller has to fill the cell in either case.
  return cell ? cell : make(identifier);
}

void refillVisibleCells(TableView& table, const std::function<void(TableViewCell&, IndexPath)>& fill) {
  for (TableViewCell* cell : table.visibleCells()) {
    // A cell the table has no index path for is skipped.
    if (auto indexPath = table.indexPathForCell(cell)) fill(*cell, *indexPath);
  }
}

void configureEntryField(TextField& field, KeyboardType keyboard, bool secure) {
  field.setBackgroundColor(Color::whiteColor());
  field.setClearButtonMode(TextFieldViewMode::WhileEditing);
  field.setAutocorrection(false);
  field.setAutocapitalizationType(AutocapitalizationType::None);
  field.setKeyboardType(keyboard);
  field.setSecureTextEntry(secure);
}

}  // namespace yarvo::settings
