#pragma once

#include <string>

#include "platform/foundation/Trackable.h"
#include "platform/ui/Touch.h"

namespace yarvo::platform::ui {

class Window;

// A key from the desktop keyboard.
struct KeyEvent {
  enum class Key {
    Character,  // text holds what the key types
    Return,
    Escape,
    Backspace,
    Delete,
    Tab,
    Backtab,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    Other,
  };
  Key key = Key::Other;
  std::string text;  // UTF-8; empty for keys that type nothing
  bool shift = false;
  bool control = false;
  bool alt = false;
};

// Something that can receive input: views, view controllers and windows.
// Input a responder does not take goes to its next responder (a view's
// view controller, else its superview). The first responder of a window
// receives keys and typed text. Main thread.
class Responder : public Trackable {
 public:
  Responder() = default;
  Responder(const Responder&) = delete;
  Responder& operator=(const Responder&) = delete;
  ~Responder() override = default;

  virtual Responder* nextResponder() const { return nullptr; }

  // Touches: the default passes them to the next responder.
  virtual void touchesBegan(const Touches& touches, const Event& event);
  virtual void touchesMoved(const Touches& touches, const Event& event);
  virtual void touchesEnded(const Touches& touches, const Event& event);
  virtual void touchesCancelled(const Touches& touches, const Event& event);

  // Keys and text go to the first responder, then up the chain until one
  // answers true.
  virtual bool keyDown(const KeyEvent& key);
  virtual bool insertText(const std::string& text);
  // A scroll wheel or touchpad turn over the responder, in points.
  virtual bool scrollWheel(double dx, double dy);

  virtual bool canBecomeFirstResponder() const { return false; }
  virtual bool canResignFirstResponder() const { return true; }
  // Asks the responder's window to make this the first responder; false
  // when it cannot become one, has no window, or the current one refuses
  // to resign.
  virtual bool becomeFirstResponder();
  // True when this is no longer the first responder afterwards.
  virtual bool resignFirstResponder();
  bool isFirstResponder() const;

  // The window the responder is in, or null.
  virtual Window* responderWindow() const { return nullptr; }

 protected:
  // Told by the window after the change.
  virtual void didBecomeFirstResponder() {}
  virtual void didResignFirstResponder() {}

 private:
  friend class Window;
};

}  // namespace yarvo::platform::ui
