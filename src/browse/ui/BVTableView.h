#pragma once

#include <cstdint>
#include <optional>
#include <set>

#include "platform/foundation/Value.h"
#include "platform/ui/TableView.h"

namespace yarvo {

class BVBaseDelegate;

// The table of the list screens: a touch held still for 0.75 s on a row
// calls the delegate's directPlayWithIndexPath (and the lift that follows
// selects nothing); a horizontal drag of 10 points or more with at most 5
// points of vertical drift swipes (right: back, left: Now Playing); a move
// of 3 points in either direction disarms the hold. The application's
// loading view (tag -4710) stays in front of the rows. The delegate is the
// table's delegate when it is a BVBaseDelegate. Main thread only.
class BVTableView : public platform::ui::TableView {
 public:
  static constexpr int kSpinnerTag = -4710;
  static constexpr double kHoldSeconds = 0.75;
  static constexpr double kUnhighlightSeconds = 0.3;
  static constexpr double kDisarmDistance = 3;
  static constexpr double kSwipeDistance = 10;
  static constexpr double kSwipeDrift = 5;

  explicit BVTableView(const platform::ui::Rect& frame = {},
                       platform::ui::TableViewStyle style = platform::ui::TableViewStyle::Plain);
  ~BVTableView() override;

  // An index path kept for the owner; the table does not read it.
  const std::optional<platform::ui::IndexPath>& selectedIndex() const { return m_selectedIndex; }
  void setSelectedIndex(std::optional<platform::ui::IndexPath> indexPath) { m_selectedIndex = indexPath; }
  // The loading view while it is a subview, else null.
  platform::ui::View* spinner() const { return m_spinner; }

  void didAddSubview(platform::ui::View* subview) override;
  void willRemoveSubview(platform::ui::View* subview) override;

  void touchesBegan(const platform::ui::Touches& touches, const platform::ui::Event& event) override;
  void touchesMoved(const platform::ui::Touches& touches, const platform::ui::Event& event) override;
  void touchesEnded(const platform::ui::Touches& touches, const platform::ui::Event& event) override;
  void touchesCancelled(const platform::ui::Touches& touches, const platform::ui::Event& event) override;

  // The hold fired: the row under the touch is held (no row: nothing is
  // asked, but the touch-up that follows is swallowed all the same).
  void directPlay(const Value& touchIds);
  void doUnhighlight(platform::ui::IndexPath indexPath);
  // direction 8 right, 4 left.
  void swipe(int direction, const platform::ui::Event& event);

 private:
  BVBaseDelegate* baseDelegate() const;
  static Value idsOf(const platform::ui::Touches& touches);
  // Takes the touches out of the fired holds; answers whether one was in.
  bool forgetFired(const platform::ui::Touches& touches);

  // Touches whose hold has fired, until they end.
  std::set<uint64_t> m_touchStore;
  platform::ui::View* m_spinner = nullptr;
  std::optional<platform::ui::IndexPath> m_selectedIndex;
  platform::ui::Point m_startTouchPosition;
  // The touches of the pending hold, and where they began.
  Value m_armed;
  platform::ui::Point m_armedAt;
};

}  // namespace yarvo
