#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/BarItem.h"
#include "platform/ui/Control.h"

namespace yarvo::platform::ui {

class View;

enum class BarButtonItemStyle { Plain, Bordered, Done };

// The platform's own items: titled buttons (Done, Cancel, Edit, Save),
// drawn icons, and the two spaces of a toolbar (a fixed space of its
// width, a flexible space that shares the room left over).
enum class BarButtonSystemItem {
  Done,
  Cancel,
  Edit,
  Save,
  Add,
  FlexibleSpace,
  FixedSpace,
  Compose,
  Reply,
  Action,
  Organize,
  Bookmarks,
  Search,
  Refresh,
  Stop,
  Camera,
  Trash,
  Play,
  Pause,
  Rewind,
  FastForward,
};

// A button of a navigation bar or a toolbar: a title or an image in a
// style, a system item, or a custom view of the owner's (shown as it is;
// it does its own touch handling). A tap runs the action with the button
// view as sender. Main thread only.
class BarButtonItem : public BarItem {
 public:
  BarButtonItem(const std::string& title, BarButtonItemStyle style, ControlAction action = {});
  BarButtonItem(const Image& image, BarButtonItemStyle style, ControlAction action = {});
  BarButtonItem(BarButtonSystemItem system, ControlAction action = {});
  explicit BarButtonItem(std::shared_ptr<View> customView);

  BarButtonItemStyle style() const { return m_style; }
  void setStyle(BarButtonItemStyle style);
  std::optional<BarButtonSystemItem> systemItem() const { return m_system; }
  bool isFlexibleSpace() const { return m_system == BarButtonSystemItem::FlexibleSpace; }
  bool isFixedSpace() const { return m_system == BarButtonSystemItem::FixedSpace; }
  // A fixed width (the width of a fixed space); 0 lets the bar size it.
  double width() const { return m_width; }
  void setWidth(double width);
  View* customView() const { return m_customView.get(); }
  std::shared_ptr<View> customViewShared() const { return m_customView; }
  void setCustomView(std::shared_ptr<View> view);
  const ControlAction& action() const { return m_action; }
  void setAction(ControlAction action) { m_action = std::move(action); }
  // Runs the action (a tap on the item); nothing while disabled.
  void perform(Control* sender, const Event* event = nullptr);

 private:
  BarButtonItemStyle m_style = BarButtonItemStyle::Plain;
  std::optional<BarButtonSystemItem> m_system;
  double m_width = 0;
  std::shared_ptr<View> m_customView;
  ControlAction m_action;
};

}  // namespace yarvo::platform::ui
