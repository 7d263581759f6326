#pragma once

#include <string>

#include "platform/foundation/Trackable.h"
#include "platform/ui/AlertView.h"

namespace yarvo {

// The prompt to rate the application: counts the launches of one version
// and asks once, on the sixteenth, unless it asked within the last
// 10,000,000 s. "Rate it!" opens the store page, an address of the
// services settings ("store", "rating"); without one there is no prompt.
// The state lives under "YarvoRatingQuestion". Main thread only.
class RatingPrompt final : public platform::Trackable, public platform::ui::AlertViewDelegate {
 public:
  static constexpr int kAskAtCount = 15;
  static constexpr double kAskAgainAfter = 10000000;

  // One launch: updates the counter (now: seconds since the epoch) and
  // shows the alert when it is time; answers whether it showed it.
  bool ratingCheck(double now);
  // The store page's address, or empty.
  static std::string storeAddress();

  void alertViewClickedButtonAtIndex(platform::ui::AlertView& alert, int index) override;
};

}  // namespace yarvo
