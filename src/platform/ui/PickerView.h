#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Accessibility.h"
#include "platform/ui/View.h"

namespace yarvo::platform::ui {

class PickerView;

class PickerViewDataSource {
 public:
  virtual ~PickerViewDataSource() = default;
  virtual int numberOfComponentsInPickerView(PickerView& picker) = 0;
  virtual int numberOfRowsInComponent(PickerView& picker, int component) = 0;
};

class PickerViewDelegate {
 public:
  virtual ~PickerViewDelegate() = default;
  // Empty: the row shows nothing.
  virtual std::string titleForRow(PickerView& picker, int row, int component) {
    (void)picker;
    (void)row;
    (void)component;
    return {};
  }
  // Below 0: the components share the width equally.
  virtual double widthForComponent(PickerView& picker, int component) {
    (void)picker;
    (void)component;
    return -1;
  }
  // The user turned a wheel to a row (not sent for selectRow).
  virtual void didSelectRow(PickerView& picker, int row, int component) {
    (void)picker;
    (void)row;
    (void)component;
  }
};

// Wheels of rows side by side, one per component; the row under the
// selection band in the middle is the component's selected row. A drag
// turns a wheel, which settles on the nearest row when let go; a tap above
// or below the band turns it to the row tapped; the mouse wheel turns it a
// row at a time. The data source and delegate are read on the first
// layout and on reload, and held weakly. A component without rows selects
// row -1. 216 points high, as on the phone. Main thread.
class PickerView : public View {
 public:
  static constexpr double kHeight = 216;
  static constexpr double kRowHeight = 44;
  static constexpr double kSettleSeconds = 0.25;

  explicit PickerView(const Rect& frame = Rect(0, 0, 320, kHeight));
  ~PickerView() override;

  template <class D>
    requires std::derived_from<D, PickerViewDataSource> && std::derived_from<D, Trackable>
  void setDataSource(D* dataSource) {
    m_dataSource = dataSource;
    m_dataSourceLife = dataSource ? static_cast<const Trackable*>(dataSource)->lifeToken() : std::weak_ptr<const void>();
    reloadAllComponents();
  }
  template <class D>
    requires std::derived_from<D, PickerViewDelegate> && std::derived_from<D, Trackable>
  void setDelegate(D* delegate) {
    m_delegate = delegate;
    m_delegateLife = delegate ? static_cast<const Trackable*>(delegate)->lifeToken() : std::weak_ptr<const void>();
    setNeedsDisplay();
  }
  PickerViewDataSource* dataSource() const { return m_dataSourceLife.expired() ? nullptr : m_dataSource; }
  PickerViewDelegate* delegate() const { return m_delegateLife.expired() ? nullptr : m_delegate; }

  int numberOfComponents() const { return static_cast<int>(m_wheels.size()); }
  int numberOfRowsInComponent(int component) const;
  // Reads the counts anew; selections stay where they still fit.
  void reloadAllComponents();
  void reloadComponent(int component);
  int selectedRowInComponent(int component) const;
  // From code: no delegate call. A row out of range is clamped.
  void selectRow(int row, int component, bool animated);
  bool showsSelectionIndicator() const { return m_showsIndicator; }
  void setShowsSelectionIndicator(bool on);
  // The component's column in bounds coordinates.
  Rect rectForComponent(int component) const;
  // The title shown for a row.
  std::string titleForRow(int row, int component) const;

  void drawRect(DrawContext& context, const Rect& rect) override;
  void touchesBegan(const Touches& touches, const Event& event) override;
  void touchesMoved(const Touches& touches, const Event& event) override;
  void touchesEnded(const Touches& touches, const Event& event) override;
  void touchesCancelled(const Touches& touches, const Event& event) override;
  bool scrollWheel(double dx, double dy) override;
  bool isAccessibilityElement() const override { return false; }
  std::vector<const AccessibilityElement*> accessibilityElements() const override;

 private:
  struct Wheel {
    int rows = 0;
    int selected = -1;
    double position = 0;  // the row under the band, with a fraction while turning
    double animFrom = 0, animTo = 0, animStart = 0;
    bool animating = false;
    bool byUser = false;
  };
  int componentAt(Point p) const;
  void settle(int component, int row, bool animated, bool byUser);
  void tick();
  void arrive(int component);

  std::vector<Wheel> m_wheels;
  bool m_showsIndicator = true;
  int m_dragComponent = -1;
  double m_dragStartY = 0;
  double m_dragStartPosition = 0;
  bool m_dragMoved = false;
  PickerViewDataSource* m_dataSource = nullptr;
  std::weak_ptr<const void> m_dataSourceLife;
  PickerViewDelegate* m_delegate = nullptr;
  std::weak_ptr<const void> m_delegateLife;
  mutable std::vector<std::unique_ptr<AccessibilityElement>> m_elements;
};

}  // namespace yarvo::platform::ui
