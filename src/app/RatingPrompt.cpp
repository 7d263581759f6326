/*
 * Counts launches in a stored dictionary and, when the count reaches its mark, shows an alert
 * whose answer comes back through the delegate method. The counter starts over whenever the
 * application version differs from the stored one.
 */
#include "app/RatingPrompt.h"

#include "platform/foundation/AppInfo.h"
#include "platform/foundation/ServiceSettings.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/Application.h"
#include "platform/ui/Localized.h"
#include "server/appstate/YVAppState.h"

namespace yarvo {

namespace {
constexpr const char* kStateKey = "YarvoRatingQuestion";
}  // namespace

std::string RatingPrompt::storeAddress() { return platform::services::setting("store", "rating").value_or(""); }

bool RatingPrompt::ratingCheck(double now) {
  const Value stored = YVAppState::getAppStateForKey(kStateKey);
  Value state = stored.is_object() ? stored : Value::object();
  const std::string version = platform::applicationVersion();
  bool show = false;
  if (stringForKey(state, "lastStartVersion") == version) {
    const int32_t n = intForKey(state, "startCount");
    const Value* askDate = numForKey(state, "askDate");
    // True while less than 10,000,000 s have passed: asked at 1,000,000 and now 9,000,000 gives
    // -8,000,000, which is above -10,000,000. A date ahead of now also counts as recent.
    const bool recentlyAsked = askDate && askDate->is_number() && askDate->get<double>() - now > -kAskAgainAfter;
    state["startCount"] = n + 1;
    // The first launch of a version stores 0, so 15 is reached on the sixteenth. The count then
    // moves on, so a prompt held back here is not made up for later in that version.
    if (n + 1 == kAskAtCount && !recentlyAsked && !storeAddress().empty()) {
      state["askDate"] = now;
      show = true;
    }
  } else {
    state["startCount"] = 0;
    state["lastStartVersion"] = version;
  }
  YVAppState::addAppState(state, kStateKey);
  if (show) {
    using platform::ui::localizedString;
    auto alert = std::make_shared<platform::ui::AlertView>(
        localizedString("Please Rate Yarvo"),
        localizedString("Do you like Yarvo?\nThen please rate it or leave a review in the App Store"),
        localizedString("No, Thank You!"), std::vector<std::string>{localizedString("Rate it!")});
    alert->setDelegate(this);
    alert->show();
  }
  return show;
}

void RatingPrompt::alertViewClickedButtonAtIndex(platform::ui::AlertView&, int index) {
  // Index 1 is "Rate it!"; any other answer opens nothing.
  if (index != 1) return;
  const std::string address = storeAddress();
  if (auto* app = platform::ui::Application::shared(); app && !address.empty()) app->openURL(address);
}

}  // namespace yarvo
