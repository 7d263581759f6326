#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/Touch.h"

namespace yarvo {

// What a BVTableView asks and tells its delegate (the table's screen).
// Every operation is optional: the defaults do nothing, and willSwipe lets
// every swipe through. Main thread.
class BVBaseDelegate {
 public:
  // The swipe directions.
  static constexpr int kSwipeRight = 8;
  static constexpr int kSwipeLeft = 4;

  virtual ~BVBaseDelegate() = default;
  // A touch began somewhere in the table.
  virtual void hitNotification(const platform::ui::Touches& touches, const platform::ui::Event& event) {
    (void)touches;
    (void)event;
  }
  // NO suppresses the swipe.
  virtual bool willSwipe(int direction, const platform::ui::Event& event) {
    (void)direction;
    (void)event;
    return true;
  }
  // Builds the navigation bar's right button.
  virtual void createRightBarButton() {}
  // A row was held for 0.75 s.
  virtual void directPlayWithIndexPath(platform::ui::IndexPath indexPath) { (void)indexPath; }
  // A swipe to the right: one screen back.
  virtual void backOut() {}
  // A swipe to the left: Now Playing.
  virtual void showNowPlaying() {}
};

}  // namespace yarvo
