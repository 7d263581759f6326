#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/PickerView.h"
#include "settings/ui/YVPicker.h"

namespace yarvo {

// The slide-up options picker (layout "OptionsPicker"): a Done bar over a
// one-column picker of either a list of texts (each both title and value)
// or a dictionary of key to title (shown by title, valued by key, in the
// dictionary's order). It slides up against the window's root screen (the
// tab bar controller) and follows it when the device turns. Main thread.
class YVOptionsPicker final : public YVPicker,
                              public platform::ui::PickerViewDataSource,
                              public platform::ui::PickerViewDelegate {
 public:
  // Make the picker (it keeps itself; see YVPicker). Entries show as the
  // null-safe accessors read them as text (a number as its digits; a null
  // as nothing).
  static YVOptionsPicker* initWithArray(const Value& array);
  static YVOptionsPicker* initWithDictionary(const Value& dictionary);
  ~YVOptionsPicker() override;

  std::string NIBName() const override { return "OptionsPicker"; }
  const Value& array() const { return m_array; }
  const Value& dict() const { return m_dict; }
  // The selected entry's value (the key in dictionary mode); nothing when
  // no row is selected.
  std::optional<std::string> value() const;
  // Selects the row whose title (not key) equals the value; nothing for
  // no value or one not found. No other screen selects a row: an options
  // picker opens on its first row.
  void setValue(const std::optional<std::string>& value, bool animated);
  void setValue(const std::optional<std::string>& value) { setValue(value, false); }
  // The selected row, -1 when none.
  int row() const;
  platform::ui::PickerView* picker() const { return m_picker.get(); }

  void loadView() override;
  bool shouldAutorotateToInterfaceOrientation(platform::ui::InterfaceOrientation) const override { return true; }

  int numberOfComponentsInPickerView(platform::ui::PickerView& picker) override;
  int numberOfRowsInComponent(platform::ui::PickerView& picker, int component) override;
  std::string titleForRow(platform::ui::PickerView& picker, int row, int component) override;

 private:
  static YVOptionsPicker* make(Value array, Value dictionary);
  // The bottom of the root screen's view and its width.
  static platform::ui::Rect hostArea();
  void placeAgain();

  Value m_array = Value::array();
  Value m_dict = Value::object();
  std::shared_ptr<platform::ui::PickerView> m_picker;
  uint64_t m_orientationObserver = 0;
};

}  // namespace yarvo
