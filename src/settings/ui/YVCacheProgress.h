#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/ProgressView.h"
#include "settings/ui/YVSlidingBanner.h"

namespace yarvo {

class YVCacheProgress;

// Told before the overlay slides away (the browse-list base forgets its
// overlay then).
class YVCacheProgressDelegate {
 public:
  virtual ~YVCacheProgressDelegate() = default;
  virtual void YVCacheProgressWillDismiss(YVCacheProgress& overlay) = 0;
};

// The "Synchronizing Cache..." strip that a browse list shows under its
// navigation bar while the library cache loads: a text and a progress bar,
// sliding in to a given height and out on dismissMe. The delegate is held
// weakly. Main thread.
class YVCacheProgress : public YVSlidingBanner {
 public:
  // Makes the overlay (alive until its release) and slides it in to the
  // vertical offset; without a text it reads "Synchronizing Cache...".
  static std::shared_ptr<YVCacheProgress> initWithString(const std::optional<std::string>& text, double offset);

  // 0 to 1.
  void setProgressValue(double progress);
  double progressValue() const;
  // Tells the delegate, then slides out and lets go 0.7 s later.
  void dismissMe();

  template <class D>
    requires std::derived_from<D, YVCacheProgressDelegate> && std::derived_from<D, platform::Trackable>
  void setDelegate(D* delegate) {
    m_delegate = delegate;
    m_delegateLife =
        delegate ? static_cast<const platform::Trackable*>(delegate)->lifeToken() : std::weak_ptr<const void>();
  }
  YVCacheProgressDelegate* delegate() const { return m_delegateLife.expired() ? nullptr : m_delegate; }

  platform::ui::Label* label() const { return m_label.get(); }
  platform::ui::ProgressView* progress() const { return m_progress.get(); }

  void loadView() override;
  bool shouldAutorotateToInterfaceOrientation(platform::ui::InterfaceOrientation) const override { return true; }

 private:
  std::shared_ptr<platform::ui::Label> m_label;
  std::shared_ptr<platform::ui::ProgressView> m_progress;
  YVCacheProgressDelegate* m_delegate = nullptr;
  std::weak_ptr<const void> m_delegateLife;
};

}  // namespace yarvo
