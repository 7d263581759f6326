#pragma once

#include <functional>
#include <string>

#include "platform/foundation/Trackable.h"

namespace yarvo::platform::ui {

enum class AnimationCurve { EaseInOut = 0, EaseIn = 1, EaseOut = 2, Linear = 3 };

// Named animation blocks. Between begin() and commit(), changes of a view's
// frame, centre and alpha are recorded instead of jumping: the view's
// getters answer the new values at once, while the screen moves from the
// shown values to the new ones over the duration, after the delay, along
// the curve. A newer animation of the same property of the same view takes
// over from what is shown at that moment.
//
// Time is the scheduler's clock, so tests drive animations with the
// virtual clock (Scheduler::advance). Main thread only.
class Animation {
 public:
  static void begin(const std::string& name);
  // Seconds; 0.2 unless set.
  static void setDuration(double seconds);
  static void setDelay(double seconds);
  static void setCurve(AnimationCurve curve);
  // Runs once the block's animations have ended, delay plus duration after
  // commit: finished is true, or false when newer animations took over
  // every property the block animated before it ended (then it runs at
  // that moment). Bound to target's life; a null target binds to nothing.
  static void setCompletion(const Trackable* target,
                            std::function<void(const std::string& name, bool finished)> completion);
  static void commit();

  // The same as one block: changes runs inside it.
  static void animate(double duration, double delay, AnimationCurve curve, const std::function<void()>& changes,
                      const Trackable* target = nullptr, std::function<void(bool finished)> completion = {});

  // With animations disabled, blocks apply their changes at once (their
  // completions still run, at once).
  static void setAnimationsEnabled(bool enabled);
  static bool animationsEnabled();

  static bool isInsideBlock();
  // Property animations on screen now (tests).
  static size_t runningCount();

  Animation() = delete;
};

}  // namespace yarvo::platform::ui
