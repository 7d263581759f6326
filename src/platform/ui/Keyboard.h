#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/Geometry.h"

namespace yarvo::platform::ui {

// The on-screen keyboard's notifications, through the default
// notification center. The desktop types with its own keyboard, so no
// text field of this platform slides a keyboard in and nothing posts these
// for plain editing; views that stand in for a keyboard (the slide-up
// pickers) post them, so that screens move their content out of the way
// as they would for a keyboard. Main thread.
namespace keyboard {

inline const std::string kWillShowNotification = "KeyboardWillShowNotification";
inline const std::string kDidShowNotification = "KeyboardDidShowNotification";
inline const std::string kWillHideNotification = "KeyboardWillHideNotification";
inline const std::string kDidHideNotification = "KeyboardDidHideNotification";

// User-info keys: the animation's curve (an AnimationCurve as a number)
// and duration in seconds, the keyboard's centre before and after (points),
// its bounds, and its frames before and after (rectangles; window
// coordinates).
inline const std::string kAnimationCurveKey = "KeyboardAnimationCurveUserInfoKey";
inline const std::string kAnimationDurationKey = "KeyboardAnimationDurationUserInfoKey";
inline const std::string kCenterBeginKey = "KeyboardCenterBeginUserInfoKey";
inline const std::string kCenterEndKey = "KeyboardCenterEndUserInfoKey";
inline const std::string kBoundsKey = "KeyboardBoundsUserInfoKey";
inline const std::string kFrameBeginKey = "KeyboardFrameBeginUserInfoKey";
inline const std::string kFrameEndKey = "KeyboardFrameEndUserInfoKey";

// One notification's user info; absent entries are not written.
struct Info {
  std::optional<int> curve;
  std::optional<double> duration;
  std::optional<Point> centerBegin;
  std::optional<Point> centerEnd;
  std::optional<Rect> bounds;
  std::optional<Rect> frameBegin;
  std::optional<Rect> frameEnd;
  friend bool operator==(const Info&, const Info&) = default;
};

Value userInfo(const Info& info);
// Reads what it can; entries of the wrong shape stay absent.
Info infoFromUserInfo(const Value& userInfo);
// Posts the notification with the object as poster.
void post(const std::string& name, const void* object, const Info& info);

}  // namespace keyboard
}  // namespace yarvo::platform::ui
