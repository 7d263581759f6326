/*
 * Builds the entries of a navigation bar or toolbar from a title, an image, a system item or a
 * custom view, and runs their action on a tap. The system constructor turns the enum into two
 * texts: a title for the worded items and a spoken label for the icons, with neither for the two
 * spaces. The setters here store the value and call changed(), through which the bars hear of it;
 * perform() is the way from a tap to the stored action.
 */
#include "platform/ui/BarButtonItem.h"

#include "platform/ui/Localized.h"
#include "platform/ui/View.h"

namespace yarvo::platform::ui {

namespace {

std::string systemTitle(BarButtonSystemItem s) {
  switch (s) {
    case BarButtonSystemItem::Done:
      return localizedString("Done");
    case BarButtonSystemItem::Cancel:
      return localizedString("Cancel");
    case BarButtonSystemItem::Edit:
      return localizedString("Edit");
    case BarButtonSystemItem::Save:
      return localizedString("Save");
    // Icons and both spaces have no title and end up here.
    default:
      return {};
  }
}

// What the reader says for the items drawn as icons.
std::string systemLabel(BarButtonSystemItem s) {
  switch (s) {
    case BarButtonSystemItem::Add:
      return localizedString("Add");
    case BarButtonSystemItem::Compose:
      return localizedString("Compose");
    case BarButtonSystemItem::Reply:
      return localizedString("Reply");
    case BarButtonSystemItem::Action:
      return localizedString("Share");
    case BarButtonSystemItem::Organize:
      return localizedString("Organize");
    case BarButtonSystemItem::Bookmarks:
      return localizedString("Bookmarks");
    case BarButtonSystemItem::Search:
      return localizedString("Search");
    case BarButtonSystemItem::Refresh:
      return localizedString("Refresh");
    case BarButtonSystemItem::Stop:
      return localizedString("Stop");
    case BarButtonSystemItem::Camera:
      return localizedString("Camera");
    case BarButtonSystemItem::Trash:
      return localizedString("Delete");
    case BarButtonSystemItem::Play:
      return localizedString("Play");
    case BarButtonSystemItem::Pause:
      return localizedString("Pause");
    case BarButtonSystemItem::Rewind:
      return localizedString("Rewind");
    case BarButtonSystemItem::FastForward:
      return localizedString("Fast Forward");
    default:
      return {};
  }
}

}  // namespace

BarButtonItem::BarButtonItem(const std::string& title, BarButtonItemStyle style, ControlAction action)
    : m_style(style), m_action(std::move(action)) {
  setTitle(title);
}

BarButtonItem::BarButtonItem(const Image& image, BarButtonItemStyle style, ControlAction action)
    : m_style(style), m_action(std::move(action)) {
  setImage(image);
}

BarButtonItem::BarButtonItem(BarButtonSystemItem system, ControlAction action)
    : m_style(system == BarButtonSystemItem::Done ? BarButtonItemStyle::Done : BarButtonItemStyle::Bordered),
      m_system(system),
      m_action(std::move(action)) {
  // For an icon or a space this is the empty string, equal to the initial title, so setTitle()
  // returns without announcing a change.
  setTitle(systemTitle(system));
  const std::string label = systemLabel(system);
  // Done has no label of its own here, so accessibilityLabel() falls back to its title; Trash has
  // no title and is read as the localized "Delete".
  if (!label.empty()) setAccessibilityLabel(label);
}

BarButtonItem::BarButtonItem(std::shared_ptr<View> customView) : m_customView(std::move(customView)) {}

void BarButtonItem::setStyle(BarButtonItemStyle style) {
  if (style == m_style) return;
  m_style = style;
  changed();
}

void BarButtonItem::setWidth(double width) {
  // Unlike setStyle(), this announces a change even when the width stays the same.
  m_width = width;
  changed();
}

void BarButtonItem::setCustomView(std::shared_ptr<View> view) {
  m_customView = std::move(view);
  changed();
}

void BarButtonItem::perform(Control* sender, const Event* event) {
  if (!isEnabled()) return;
  // The lock is held until the action returns, so what the token refers to outlives the call even
  // if the action lets go of it.
  auto keep = lifeToken().lock();
  m_action(sender, event);
}

}  // namespace yarvo::platform::ui
