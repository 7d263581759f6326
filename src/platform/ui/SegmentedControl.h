#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Accessibility.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"

namespace yarvo::platform::ui {

enum class SegmentedControlStyle { Plain, Bordered, Bar };

// A row of segments, each a title or an image; a tap on an enabled segment
// selects it and sends ValueChanged (a momentary control shows the segment
// only while pressed and keeps no selection: its actions read the touched
// segment as the selected one while they run). Segments share the width
// equally unless given a width of their own. Each segment is an
// accessibility element of its own. Main thread.
class SegmentedControl : public Control {
 public:
  static constexpr int kNoSegment = -1;

  explicit SegmentedControl(const std::vector<std::string>& titles = {}, const Rect& frame = {});

  size_t numberOfSegments() const { return m_segments.size(); }
  void insertSegment(const std::string& title, size_t index);
  void insertSegment(const Image& image, size_t index);
  void removeSegment(size_t index);
  void removeAllSegments();
  void setTitle(const std::string& title, size_t segment);
  std::string titleForSegment(size_t segment) const;
  void setImage(const Image& image, size_t segment);
  Image imageForSegment(size_t segment) const;
  void setEnabled(bool enabled, size_t segment);
  bool isEnabledForSegment(size_t segment) const;
  // 0 shares the free width with the others.
  void setWidth(double width, size_t segment);
  double widthForSegment(size_t segment) const;

  int selectedSegmentIndex() const { return m_selected; }
  // No ValueChanged for a change made here.
  void setSelectedSegmentIndex(int index);
  bool isMomentary() const { return m_momentary; }
  void setMomentary(bool on) { m_momentary = on; }
  SegmentedControlStyle style() const { return m_style; }
  void setStyle(SegmentedControlStyle style);
  Color tintColor() const { return m_tint; }
  void setTintColor(const Color& color);

  // The segment's rectangle in bounds coordinates; the segment at a point,
  // or kNoSegment.
  Rect rectForSegment(size_t segment) const;
  int segmentAtPoint(Point point) const;

  using Control::setEnabled;
  void drawRect(DrawContext& context, const Rect& rect) override;
  bool isAccessibilityElement() const override { return false; }
  std::vector<const AccessibilityElement*> accessibilityElements() const override;

 protected:
  bool beginTracking(const Touch& touch, const Event& event) override;
  bool continueTracking(const Touch& touch, const Event& event) override;
  void endTracking(const Touch* touch, const Event* event) override;
  void cancelTracking(const Event* event) override;

 private:
  struct Segment {
    std::string title;
    Image image;
    bool enabled = true;
    double width = 0;
  };
  std::vector<Segment> m_segments;
  int m_selected = kNoSegment;
  int m_pressed = kNoSegment;
  bool m_momentary = false;
  SegmentedControlStyle m_style = SegmentedControlStyle::Plain;
  Color m_tint = Color::rgb255(23, 59, 102);
  mutable std::vector<std::unique_ptr<AccessibilityElement>> m_elements;
};

}  // namespace yarvo::platform::ui
