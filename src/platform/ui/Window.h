#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/RemoteControlEvent.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace yarvo::platform::ui {

class GestureRecognizer;
class ViewController;

// A change of the interface orientation, as observers see it: WillRotate
// before anything moves, WillAnimate inside the animation block in which
// the window's subviews take their new frames, DidRotate once the
// animation is over.
struct OrientationChange {
  enum class Phase { WillRotate, WillAnimate, DidRotate };
  Phase phase;
  InterfaceOrientation from;
  InterfaceOrientation to;
  double duration;
};

// The root of a view tree and its desktop window. A window is as large as
// the device's screen in its orientation (320 x 480 points for the phone,
// turned to 480 x 320 in landscape). Once made key and visible it shows in
// a desktop window; before that (and in tests) it exists without one and
// can still take input and be rendered to images.
//
// Input: the mouse stands in for a finger. A left press is a touch that
// begins in the view hit at that point, a drag moves it, the release ends
// it; the touch belongs to its first view throughout. The gesture
// recognisers of that view and of its ancestors see each phase first and
// may take the touch (GestureRecognizer). A press on the status bar where
// no view lies under it scrolls the screen's scroll view to its top
// (ScrollView). Keys and typed text
// go to the first responder. Ctrl+Left and Ctrl+Right turn the device.
// Tests feed the same paths through the inject functions.
//
// The status bar is a strip drawn over the top 20 points while the
// application shows it (Application::setStatusBarHidden).
//
// Main thread only.
class Window : public View {
 public:
  static std::shared_ptr<Window> create();
  ~Window() override;

  // Shows the window on the desktop and makes it the key window.
  void makeKeyAndVisible();
  bool isKeyWindow() const;
  // Whether a desktop window shows it.
  bool isVisible() const;
  void close();

  // The root view controller's view fills the application frame and
  // resizes with the window; the controller decides rotation.
  void setRootViewController(std::shared_ptr<ViewController> controller);
  ViewController* rootViewController() const { return m_rootViewController.get(); }

  // --- orientation ---
  InterfaceOrientation interfaceOrientation() const { return m_orientation; }
  // Turns the interface when the root view controller allows it (or
  // always, with force): the window takes the screen size of the new
  // orientation, its subviews resize by their masks (animated in 0.3 s when
  // asked), observers and the root controller are told. Answers whether
  // it turned.
  bool setInterfaceOrientation(InterfaceOrientation orientation, bool animated, bool force = false);
  using ObserverId = uint64_t;
  ObserverId addOrientationObserver(const Trackable* observer, std::function<void(const OrientationChange&)> fn);
  void removeOrientationObserver(ObserverId id);

  // --- input (the desktop window and tests) ---
  // A touch phase at a point in window coordinates; the mouse is one touch.
  void injectTouch(TouchPhase phase, Point point);
  // A press and release at the point.
  void injectTap(Point point);
  void injectKey(const KeyEvent& key);
  void injectText(const std::string& text);
  void injectScroll(Point point, double dx, double dy);
  // Ends a touch in progress as cancelled (the desktop took the mouse).
  void cancelTouches();

  // --- remote control ---
  // A command of the desktop's media controls (Application delivers them
  // to the key window); the handler the application installs takes it.
  void remoteControlReceivedWithEvent(const RemoteControlEvent& event);
  void setRemoteControlHandler(std::function<void(const RemoteControlEvent&)> handler);

  // --- first responder ---
  Responder* firstResponder() const;
  // Makes responder (or nobody, for null) the first responder; false when
  // the current one refuses to resign.
  bool makeFirstResponder(Responder* responder);
  Window* responderWindow() const override { return const_cast<Window*>(this); }

  // --- drawing ---
  // Lays out what needs it and draws the whole window, status bar included.
  void render(DrawContext& context);
  // The window as an image; a scale of 0 means the screen's.
  Image snapshot(double scale = 0);
  // Asks the desktop window to repaint soon (views call it).
  void requestRedraw();

  // The window that receives input first; null when none is key.
  static Window* keyWindow();

  // The desktop window's accessibility root (used by the bridge).
  void* platformAccessibilityHost();
  // The desktop window (a QWidget) when one was made, else null; views that
  // embed a desktop widget of their own (the web view) place it there.
  void* platformWindowHostIfMade() const;
  // Called after each full render (the desktop window's repaint or a
  // snapshot), once every view has drawn; held weakly by the observer.
  ObserverId addRenderObserver(const Trackable* observer, std::function<void()> fn);
  void removeRenderObserver(ObserverId id);

 private:
  Window();
  friend class View;
  friend class GestureRecognizer;
  static Event eventFor(const Touch& touch);
  void deliverToView(Touch& touch, TouchPhase phase);
  void feedRecognizers(const Touch& touch, TouchPhase phase);
  void deliverHeldBegan();
  void releaseHeldTouchIfFree();
  void gestureRecognized(GestureRecognizer& recognizer);
  void gestureFailed(GestureRecognizer& recognizer);
  void finishRouting();
  bool handleStatusBarTap(Point point);
  void viewLeavingWindow(View* view);
  void viewHidden(View* view);
  void drawStatusBar(DrawContext& context);
  bool handleRotationKey(const KeyEvent& key);

  struct Impl;
  std::unique_ptr<Impl> m_impl;
  std::shared_ptr<ViewController> m_rootViewController;
  std::function<void(const RemoteControlEvent&)> m_remoteControlHandler;
  InterfaceOrientation m_orientation = InterfaceOrientation::Portrait;
};

}  // namespace yarvo::platform::ui
