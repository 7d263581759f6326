/*
 * Connects a Qt widget to the Window it shows: painting goes out through a scaled painter, and
 * mouse, wheel, key and text events come in as injected input. The window works in points and the
 * widget in pixels, so drawing multiplies by m_zoom and incoming positions are divided by it;
 * resizeToWindow sets that factor together with the widget's size. Focus, visibility and closing
 * go to the shared Application instead, when there is one. Once the link to the window is cut,
 * painting and input do nothing.
 */
#include "platform/ui/detail/WindowHost.h"

#include <QCloseEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/DrawContextImpl.h"
#include "platform/ui/detail/QtConvert.h"

namespace yarvo::platform::ui::detail {

namespace {

KeyEvent keyEventFrom(const QKeyEvent* e) {
  KeyEvent k;
  k.shift = e->modifiers() & Qt::ShiftModifier;
  k.control = e->modifiers() & Qt::ControlModifier;
  k.alt = e->modifiers() & Qt::AltModifier;
  using Key = KeyEvent::Key;
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      k.key = Key::Return;
      return k;
    case Qt::Key_Escape:
      k.key = Key::Escape;
      return k;
    case Qt::Key_Backspace:
      k.key = Key::Backspace;
      return k;
    case Qt::Key_Delete:
      k.key = Key::Delete;
      return k;
    case Qt::Key_Tab:
      k.key = Key::Tab;
      return k;
    case Qt::Key_Backtab:
      k.key = Key::Backtab;
      return k;
    case Qt::Key_Left:
      k.key = Key::Left;
      return k;
    case Qt::Key_Right:
      k.key = Key::Right;
      return k;
    case Qt::Key_Up:
      k.key = Key::Up;
      return k;
    case Qt::Key_Down:
      k.key = Key::Down;
      return k;
    case Qt::Key_Home:
      k.key = Key::Home;
      return k;
    case Qt::Key_End:
      k.key = Key::End;
      return k;
    case Qt::Key_PageUp:
      k.key = Key::PageUp;
      return k;
    case Qt::Key_PageDown:
      k.key = Key::PageDown;
      return k;
    default:
      break;
  }
  // This comes before the text test below. Ctrl+C gives "c", and Ctrl+Shift+C gives "c" too, with
  // the shift flag telling them apart.
  if (k.control && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z) {
    // With Ctrl the desktop reports a control character; shortcuts want
    // the letter.
    k.key = Key::Character;
    k.text = std::string(1, static_cast<char>('a' + (e->key() - Qt::Key_A)));
    return k;
  }
  // A key without printable text, such as Shift alone, keeps the default key value and carries
  // just its modifiers.
  const QString text = e->text();
  if (!text.isEmpty() && text.at(0).isPrint()) {
    k.key = Key::Character;
    k.text = str(text);
  }
  return k;
}

}  // namespace

namespace {
// The constructor adds to this list and the destructor removes from it, so fromObject can answer
// with living hosts only.
std::vector<WindowHost*>& liveHosts() {
  static std::vector<WindowHost*> hosts;
  return hosts;
}
}  // namespace

WindowHost* WindowHost::fromObject(const QObject* object) {
  for (WindowHost* host : liveHosts()) {
    // Compares addresses after converting the host, so the unknown object is never dereferenced.
    // Null matches no host.
    if (static_cast<const QObject*>(host) == object) return host;
  }
  return nullptr;
}

WindowHost::~WindowHost() { std::erase(liveHosts(), this); }

WindowHost::WindowHost(Window* window) : m_window(window) {
  liveHosts().push_back(this);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  setFocusPolicy(Qt::StrongFocus);
  setWindowTitle(QStringLiteral("Yarvo"));
  resizeToWindow();
}

void WindowHost::resizeToWindow() {
  if (!m_window) return;
  // The zoom is stored here so that painting and input use the same factor as the size. A window
  // of 320 x 480 points at zoom 1.5 becomes a fixed 480 x 720.
  m_zoom = Screen::main().windowZoom();
  const Size s = m_window->bounds().size;
  setFixedSize(static_cast<int>(std::lround(s.width * m_zoom)), static_cast<int>(std::lround(s.height * m_zoom)));
}

void WindowHost::paintEvent(QPaintEvent*) {
  if (!m_window) return;
  QPainter p(this);
  // Filled before the scaling, because rect() is already in widget pixels.
  p.fillRect(rect(), Qt::black);
  p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
  p.scale(m_zoom, m_zoom);
  // The context draws through a pointer to the painter, so the painter is declared first and
  // destroyed last.
  DrawContext ctx(std::make_unique<DrawContext::Impl>(&p));
  m_window->render(ctx);
}

namespace {
// The inverse of the scaling in paintEvent: pixel 300 at zoom 1.5 is point 200.
Point toPoints(const QPointF& pos, double zoom) { return {pos.x() / zoom, pos.y() / zoom}; }
}  // namespace

void WindowHost::mousePressEvent(QMouseEvent* e) {
  if (!m_window || e->button() != Qt::LeftButton) return;
  m_window->injectTouch(TouchPhase::Began, toPoints(e->position(), m_zoom));
}

void WindowHost::mouseDoubleClickEvent(QMouseEvent* e) {
  // The desktop folds the second press of a double click into this event;
  // it is a press like any other.
  mousePressEvent(e);
}

void WindowHost::mouseMoveEvent(QMouseEvent* e) {
  // A move event names no button of its own, so the held buttons are tested. Moves without the
  // left button held are not touches.
  if (!m_window || !(e->buttons() & Qt::LeftButton)) return;
  m_window->injectTouch(TouchPhase::Moved, toPoints(e->position(), m_zoom));
}

void WindowHost::mouseReleaseEvent(QMouseEvent* e) {
  if (!m_window || e->button() != Qt::LeftButton) return;
  m_window->injectTouch(TouchPhase::Ended, toPoints(e->position(), m_zoom));
}

void WindowHost::wheelEvent(QWheelEvent* e) {
  if (!m_window) return;
  // The pixel distance is used when the device reports one; otherwise it is null and the wheel
  // angle stands in.
  QPointF delta = e->pixelDelta();
  // A wheel step (15 degrees, 120 units) scrolls 30 points.
  if (delta.isNull()) delta = QPointF(e->angleDelta()) / 4.0;
  // The sign is turned round and pixels become points: a pixel delta of -45 at zoom 1.5 scrolls by
  // +30.
  m_window->injectScroll(toPoints(e->position(), m_zoom), -delta.x() / m_zoom, -delta.y() / m_zoom);
}

void WindowHost::keyPressEvent(QKeyEvent* e) {
  if (m_window) m_window->injectKey(keyEventFrom(e));
}

void WindowHost::inputMethodEvent(QInputMethodEvent* e) {
  // Only committed text is passed on; text still being composed is not.
  if (m_window && !e->commitString().isEmpty()) m_window->injectText(str(e->commitString()));
}

QVariant WindowHost::inputMethodQuery(Qt::InputMethodQuery query) const {
  // Answering from the attribute lets the input method be switched on and off through it; the
  // constructor starts with it off.
  if (query == Qt::ImEnabled) return testAttribute(Qt::WA_InputMethodEnabled);
  return QWidget::inputMethodQuery(query);
}

// Returning false tells Qt that no focus move took place, so Tab and Backtab go on to
// keyPressEvent.
bool WindowHost::focusNextPrevChild(bool) { return false; }  // Tab is a key like the others

void WindowHost::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  auto* app = Application::shared();
  if (!app || !m_window) return;
  if (e->type() == QEvent::ActivationChange) {
    // The focus leaving suspends nothing; a touch in progress ends.
    app->windowFocusChanged(isActiveWindow());
    // The release may go to another window once this one is inactive, which would leave the touch
    // open.
    if (!isActiveWindow()) m_window->cancelTouches();
  } else if (e->type() == QEvent::WindowStateChange) {
    // The state is a set of flags, so the minimized bit is tested alone. Show and hide events
    // report visibility as well, so the same value can arrive more than once.
    app->windowVisibilityChanged(!(windowState() & Qt::WindowMinimized));
  }
}

void WindowHost::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (auto* app = Application::shared()) app->windowVisibilityChanged(true);
}

void WindowHost::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  if (auto* app = Application::shared()) app->windowVisibilityChanged(false);
}

void WindowHost::closeEvent(QCloseEvent* e) {
  e->accept();
  // Closing the widget ends the application. Qt hides an accepted window after this handler
  // returns, so terminate is called before that hide.
  if (auto* app = Application::shared()) app->terminate();
}

}  // namespace yarvo::platform::ui::detail
