#pragma once

#include <memory>
#include <string>

#include "browse/ui/SBCellBase.h"
#include "platform/ui/TextField.h"

namespace yarvo {

class YVTimeInput;

namespace platform::ui {
class Label;
}

// The text-entry row: the item's label above a field for its "input"
// ("time" edits a time of day through the time picker, "ip" an address;
// "_kbType" "email" the e-mail keyboard, "password" secure entry). The
// entered text is kept in the input's "initialText"; Return runs the row,
// which sends the item's action with it. Main thread only.
class SBCellInput final : public SBCellBase, public platform::ui::TextFieldDelegate {
 public:
  static constexpr const char* kIdentifier = "SBCellInput";
  static constexpr double kCellHeight = 76;
  static constexpr int kFieldTag = -3;

  static std::shared_ptr<SBCellInput> produceCell();
  static double cellHeightForItem(const Value& item, const YVBaseList* list, BVBase& menu);

  explicit SBCellInput(const std::string& reuseIdentifier = kIdentifier);
  ~SBCellInput() override;

  void drawItem(const Value& item, const YVBaseList* list, BVBase& menu) override;
  void setImage(const platform::ui::Image& image) override;
  // Keeps the field's text in the item's input ("time": its seconds after
  // midnight); nothing while the screen reloads its data.
  void processEntry(platform::ui::TextField& field);
  std::string accessibilityLabel() const override;

  void textFieldDidBeginEditing(platform::ui::TextField& field) override;
  void textFieldDidEndEditing(platform::ui::TextField& field) override;
  bool textFieldShouldReturn(platform::ui::TextField& field) override;

  double cellHeight() const override { return kCellHeight; }
  std::string cellIdentifier() const override { return kIdentifier; }

  platform::ui::Label* label() const { return m_textLabel.get(); }
  YVTimeInput* textField() const { return m_textField.get(); }
  const Value& inputElement() const { return m_inputElement; }
  const std::string& inputStyle() const { return m_inputStyle; }

 protected:
  void colourOwnViews(const platform::ui::Color& background) override;

 private:
  std::shared_ptr<platform::ui::Label> m_textLabel;
  std::shared_ptr<YVTimeInput> m_textField;
  Value m_inputElement;
  std::string m_inputStyle;
};

}  // namespace yarvo
