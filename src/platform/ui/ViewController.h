#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Responder.h"
#include "platform/ui/Screen.h"

namespace yarvo::platform::ui {

class BarButtonItem;
class NavigationController;
class NavigationItem;
class TabBarController;
class TabBarItem;
class View;

// A screen: owns one root view, made on first use (loadView, then
// viewDidLoad), and hears about appearing, disappearing and rotating. The
// containers (window, navigation and tab controllers, modal presentation)
// make the appearance and rotation calls and set the parent and presenting
// links. Controllers are made with std::make_shared. Main thread.
//
// Modal presentation: presentModalViewController puts a screen over the
// whole window, sliding up from the bottom when animated (0.4 s). The
// screen is presented by the outermost container of this controller (or,
// when that presents one already, by the last screen it presents), which
// owns it until it is dismissed; the covered screen disappears (its view
// is hidden) until then.
class ViewController : public Responder, public std::enable_shared_from_this<ViewController> {
 public:
  ViewController();
  ~ViewController() override;

  // The root view, loaded on first use.
  View* view();
  std::shared_ptr<View> viewShared();
  bool isViewLoaded() const { return m_view != nullptr; }
  // Replaces the root view (null unloads it).
  void setView(std::shared_ptr<View> view);

  // Makes the root view; the default is a plain view of the application
  // frame's size.
  virtual void loadView();
  virtual void viewDidLoad() {}

  virtual void viewWillAppear(bool animated) { (void)animated; }
  virtual void viewDidAppear(bool animated) { (void)animated; }
  virtual void viewWillDisappear(bool animated) { (void)animated; }
  virtual void viewDidDisappear(bool animated) { (void)animated; }

  // Rotation: whether the screen allows an orientation (the default allows
  // portrait only), and the calls around a rotation.
  virtual bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) const;
  virtual void willRotateToInterfaceOrientation(InterfaceOrientation to, double duration) {
    (void)to;
    (void)duration;
  }
  virtual void willAnimateRotationToInterfaceOrientation(InterfaceOrientation to, double duration) {
    (void)to;
    (void)duration;
  }
  virtual void didRotateFromInterfaceOrientation(InterfaceOrientation from) { (void)from; }
  // The orientation of the window the view is in, else of the key window.
  InterfaceOrientation interfaceOrientation() const;

  const std::string& title() const { return m_title; }
  // Also the title of the navigation item and the tab bar item.
  virtual void setTitle(const std::string& title);

  // --- what the containers show for this screen ---
  // Made on first use, with the title.
  NavigationItem* navigationItem();
  std::shared_ptr<NavigationItem> navigationItemShared();
  // Made on first use, with the title and no image.
  TabBarItem* tabBarItem();
  std::shared_ptr<TabBarItem> tabBarItemShared();
  void setTabBarItem(std::shared_ptr<TabBarItem> item);
  const std::vector<std::shared_ptr<BarButtonItem>>& toolbarItems() const { return m_toolbarItems; }
  // Shown in the navigation controller's toolbar while this is its top.
  void setToolbarItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated = false);
  // While this screen is in a navigation stack shown by a tab bar
  // controller, the tab bar is hidden.
  bool hidesBottomBarWhenPushed() const { return m_hidesBottomBar; }
  void setHidesBottomBarWhenPushed(bool on) { m_hidesBottomBar = on; }
  // The nearest container of these kinds, or null.
  NavigationController* navigationController() const;
  TabBarController* tabBarController() const;
  // Whether the root view is in a window and shown (no hidden ancestor).
  bool isViewOnScreen() const;

  // --- editing ---
  bool isEditing() const { return m_editing; }
  virtual void setEditing(bool editing, bool animated);
  // The Edit button of the screen: "Edit" (bordered) while not editing,
  // "Done" (done style) while editing; a tap toggles setEditing, animated.
  std::shared_ptr<BarButtonItem> editButtonItem();

  // --- modal presentation ---
  // Presents the screen over the window (see above); a screen already
  // presented elsewhere is refused.
  void presentModalViewController(std::shared_ptr<ViewController> controller, bool animated);
  // The screen presented by this controller, or by its outermost
  // container, or null.
  ViewController* modalViewController() const;

  // The container that holds this controller, and the controller that
  // presented it modally (or presented its outermost container); both
  // held weakly, null when none.
  ViewController* parentViewController() const;
  void setParentViewController(ViewController* parent);
  ViewController* presentingViewController() const;
  void setPresentingViewController(ViewController* presenter);
  // Takes the modal screen this controller presents away; else asks the
  // presenting controller (else the parent) to take this controller's
  // modal screen away; does nothing when there is none of them.
  virtual void dismissModalViewControllerAnimated(bool animated);
  // Called on the presenter by dismissModalViewControllerAnimated: a
  // screen this controller presents (or one inside it) goes away, slid
  // down when animated, with the screens it presents itself.
  virtual void dismissPresentedViewController(ViewController& presented, bool animated);

  Responder* nextResponder() const override;
  Window* responderWindow() const override;

 private:
  void finishPresenting(std::shared_ptr<ViewController> presented, bool animated);
  void finishDismissing(std::shared_ptr<ViewController> presented, bool animated);

  std::shared_ptr<View> m_view;
  std::string m_title;
  std::shared_ptr<NavigationItem> m_navigationItem;
  std::shared_ptr<TabBarItem> m_tabBarItem;
  std::vector<std::shared_ptr<BarButtonItem>> m_toolbarItems;
  std::shared_ptr<BarButtonItem> m_editButton;
  std::shared_ptr<ViewController> m_modal;
  bool m_hidesBottomBar = false;
  bool m_editing = false;
  ViewController* m_parent = nullptr;
  std::weak_ptr<const void> m_parentLife;
  ViewController* m_presenting = nullptr;
  std::weak_ptr<const void> m_presentingLife;
};

}  // namespace yarvo::platform::ui
