#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/IndexPath.h"
#include "platform/ui/TextField.h"

namespace yarvo {

namespace platform::ui {
class TableView;
class TableViewCell;
}  // namespace platform::ui

// What the settings tables share about their rows.
namespace settings {

// A cell for the identifier: one given back for reuse, else a new one from
// the maker.
std::shared_ptr<platform::ui::TableViewCell> reusableCell(
    platform::ui::TableView& table, const std::string& identifier,
    const std::function<std::shared_ptr<platform::ui::TableViewCell>(const std::string&)>& make);

// Fills every visible cell again (after the device turned).
void refillVisibleCells(platform::ui::TableView& table,
                        const std::function<void(platform::ui::TableViewCell&, platform::ui::IndexPath)>& fill);

// An entry field of a settings screen: white, a clear button while
// editing, no autocorrection, no capitalisation, the keyboard, and the
// text hidden while typed when secure.
void configureEntryField(platform::ui::TextField& field, platform::ui::KeyboardType keyboard, bool secure);

}  // namespace settings
}  // namespace yarvo
