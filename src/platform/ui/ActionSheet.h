#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ButtonDialog.h"

namespace yarvo::platform::ui {

class ActionSheet;
class Label;
class TabBar;
class Toolbar;

class ActionSheetDelegate {
 public:
  virtual ~ActionSheetDelegate() = default;
  virtual void willPresentActionSheet(ActionSheet& sheet) { (void)sheet; }
  virtual void didPresentActionSheet(ActionSheet& sheet) { (void)sheet; }
  // A button was tapped (not for a dismissal from code).
  virtual void actionSheetClickedButtonAtIndex(ActionSheet& sheet, int index) {
    (void)sheet;
    (void)index;
  }
  virtual void actionSheetWillDismissWithButtonIndex(ActionSheet& sheet, int index) {
    (void)sheet;
    (void)index;
  }
  virtual void actionSheetDidDismissWithButtonIndex(ActionSheet& sheet, int index) {
    (void)sheet;
    (void)index;
  }
};

enum class ActionSheetStyle { Automatic = -1, Default = 0, BlackTranslucent = 1, BlackOpaque = 2 };

// A choice that slides up from the bottom of the window: an optional
// title, then the destructive button (red, index 0 when given), the other
// buttons in order, and the cancel button last (at the bottom, set apart).
// The automatic style is dark over a black bar (a tab bar or a black
// toolbar) and light otherwise. See ButtonDialog for life and dismissal.
// Main thread.
class ActionSheet : public ButtonDialog {
 public:
  static constexpr double kSlideSeconds = 0.3;

  ActionSheet(const std::string& title, const std::string& cancelButtonTitle, const std::string& destructiveButtonTitle,
              const std::vector<std::string>& otherButtonTitles);
  ~ActionSheet() override;

  template <class D>
    requires std::derived_from<D, ActionSheetDelegate> && std::derived_from<D, Trackable>
  void setDelegate(D* delegate) {
    m_delegate = delegate;
    m_delegateLife = delegate ? static_cast<const Trackable*>(delegate)->lifeToken() : std::weak_ptr<const void>();
  }
  ActionSheetDelegate* delegate() const { return m_delegateLife.expired() ? nullptr : m_delegate; }

  const std::string& title() const { return m_title; }
  void setTitle(const std::string& title);
  int destructiveButtonIndex() const { return destructiveIndex(); }
  ActionSheetStyle actionSheetStyle() const { return m_style; }
  void setActionSheetStyle(ActionSheetStyle style);

  // Over the window of the view (the key window when it has none); the
  // view decides nothing else. Nothing without a window.
  void showInView(View& view);
  void showFromTabBar(TabBar& bar);
  void showFromToolbar(Toolbar& bar);

  void layoutSubviews() override;
  void drawRect(DrawContext& context, const Rect& rect) override;

 protected:
  void notifyWillPresent() override;
  void notifyDidPresent() override;
  void notifyClicked(int index) override;
  void notifyWillDismiss(int index) override;
  void notifyDidDismiss(int index) override;
  void animateOut() override;

 private:
  void showOver(View* anchor, bool dark);
  bool m_dark = false;
  std::string m_title;
  ActionSheetStyle m_style = ActionSheetStyle::Automatic;
  std::shared_ptr<Label> m_titleLabel;
  ActionSheetDelegate* m_delegate = nullptr;
  std::weak_ptr<const void> m_delegateLife;
};

}  // namespace yarvo::platform::ui
