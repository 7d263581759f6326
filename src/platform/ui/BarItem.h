#pragma once

#include <string>

#include "platform/foundation/Observable.h"
#include "platform/ui/Image.h"

namespace yarvo::platform::ui {

// What a bar shows for one entry: a title, an image, a tag, whether it is
// enabled, and what the screen reader says. Items are shared (std::
// make_shared) between their owner and the bars that show them; a change
// is announced under the key "item" to the bars (Observable), which show
// it at once. Main thread only.
class BarItem : public Observable {
 public:
  BarItem() = default;
  ~BarItem() override = default;

  const std::string& title() const { return m_title; }
  void setTitle(const std::string& title);
  const Image& image() const { return m_image; }
  void setImage(const Image& image);
  int tag() const { return m_tag; }
  void setTag(int tag) { m_tag = tag; }
  bool isEnabled() const { return m_enabled; }
  void setEnabled(bool enabled);
  // The title unless set.
  std::string accessibilityLabel() const { return m_accessibilityLabel.empty() ? m_title : m_accessibilityLabel; }
  void setAccessibilityLabel(const std::string& label);

 protected:
  // Tells the bars showing the item to show it anew.
  void changed();

 private:
  std::string m_title;
  Image m_image;
  int m_tag = 0;
  bool m_enabled = true;
  std::string m_accessibilityLabel;
  int m_revision = 0;
};

}  // namespace yarvo::platform::ui
