#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ViewController.h"
#include "settings/ui/YVPickerDelegate.h"

namespace yarvo {

namespace platform::ui {
class View;
}

// A picker that slides up from the bottom of the screen and is closed with
// its Done button: the base of the time and the options picker, which
// alone can be made (each knows its layout). Once made, a picker keeps
// itself alive: its maker keeps only a plain pointer, which it clears when
// it calls dismissMe or hears YVPickerWillHide; the picker takes its view
// off the screen and ends its own life 0.5 s after dismissMe. The maker
// puts the view into a superview. Main thread.
class YVPicker : public platform::ui::ViewController {
 public:
  static constexpr double kSlideSeconds = 0.3;
  static constexpr double kShowDelay = 0.5;
  static constexpr double kReleaseDelay = 0.5;

  ~YVPicker() override;

  // The name of the kind's layout.
  virtual std::string NIBName() const = 0;

  template <class D>
    requires std::derived_from<D, YVPickerDelegate> && std::derived_from<D, platform::Trackable>
  void setDelegate(D* delegate) {
    m_delegate = delegate;
    m_delegateLife = delegate ? static_cast<const platform::Trackable*>(delegate)->lifeToken()
                              : std::weak_ptr<const void>();
  }
  void clearDelegate() {
    m_delegate = nullptr;
    m_delegateLife.reset();
  }
  YVPickerDelegate* delegate() const { return m_delegateLife.expired() ? nullptr : m_delegate; }

  // Sends YVPickerDidShow (run 0.5 s after the picker was made).
  void initDone();
  // The Done button: asks the delegate's YVPickerShouldReturn.
  void doDone();
  // Tells the delegate YVPickerWillHide, slides the view out below the
  // window and lets the picker go 0.5 s later. A second call does nothing.
  void dismissMe();
  bool isDismissing() const { return m_dismissing; }

  // Pickers alive now (tests).
  static size_t livingCount();
  // The height of the key window (the whole screen without one).
  static double keyWindowHeight();

 protected:
  YVPicker() = default;
  // Keeps the picker alive, places the view with its top at the bottom of
  // an area of the given size and slides it up, then schedules initDone.
  void start(platform::ui::Size area);
  // Builds the layout: a Done bar over the picker's control.
  void buildLayout(std::shared_ptr<platform::ui::View> control);

 private:
  static std::vector<std::shared_ptr<YVPicker>>& living();
  void release();

  YVPickerDelegate* m_delegate = nullptr;
  std::weak_ptr<const void> m_delegateLife;
  bool m_dismissing = false;
};

}  // namespace yarvo
