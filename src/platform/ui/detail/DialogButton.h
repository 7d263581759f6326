#pragma once

// A button of an alert or an action sheet. Private to src/platform/ui.

#include <string>

#include "platform/ui/Control.h"

namespace yarvo::platform::ui {
class ButtonDialog;
}

namespace yarvo::platform::ui::detail {

class DialogButton final : public Control {
 public:
  enum class Kind { Normal, Cancel, Destructive };
  enum class Look { Alert, SheetLight, SheetDark };
  DialogButton(ButtonDialog* owner, int index, std::string title);
  int index() const { return m_index; }
  const std::string& title() const { return m_title; }
  void setKind(Kind kind);
  void setLook(Look look);
  void drawRect(DrawContext& context, const Rect& rect) override;
  bool isAccessibilityElement() const override { return true; }
  std::string accessibilityLabel() const override { return m_title; }
  uint64_t accessibilityTraits() const override;

 protected:
  void endTracking(const Touch* touch, const Event* event) override;

 private:
  ButtonDialog* m_owner;  // owns this button; it is its subview
  int m_index;
  std::string m_title;
  Kind m_kind = Kind::Normal;
  Look m_look = Look::Alert;
};

}  // namespace yarvo::platform::ui::detail
