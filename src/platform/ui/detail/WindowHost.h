#pragma once

// The desktop window that shows a ui::Window. Private to src/platform/ui.

#include <QWidget>

namespace yarvo::platform::ui {

class Window;

namespace detail {

// Paints the window's view tree and turns mouse, keyboard and window-state
// events into the window's input and the application's life cycle. Owned
// by its Window, which it never outlives in use (forget() cuts the link).
class WindowHost final : public QWidget {
 public:
  explicit WindowHost(Window* window);
  ~WindowHost() override;

  // The host that is this object, or null: looked up among the live hosts,
  // never cast, since not every object the desktop asks about has type
  // information (the web engine's have none).
  static WindowHost* fromObject(const QObject* object);

  void forget() { m_window = nullptr; }
  Window* window() const { return m_window; }
  // Takes the window's size in points times the desktop zoom.
  void resizeToWindow();
  double zoom() const { return m_zoom; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  bool focusNextPrevChild(bool next) override;
  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  Window* m_window;
  double m_zoom = 1;
};

}  // namespace detail
}  // namespace yarvo::platform::ui
