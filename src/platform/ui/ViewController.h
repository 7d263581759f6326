#pragma once

#include <memory>
#include <string>

#include "platform/ui/Responder.h"
#include "platform/ui/Screen.h"

namespace yarvo::platform::ui {

class View;

// A screen: owns one root view, made on first use (loadView, then
// viewDidLoad), and hears about appearing, disappearing and rotating. The
// containers (window, navigation and tab controllers, modal presentation)
// make the appearance and rotation calls and set the parent and presenting
// links. Controllers are made with std::make_shared. Main thread.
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
  virtual void setTitle(const std::string& title) { m_title = title; }

  // The container that holds this controller, and the controller that
  // presented it modally; both held weakly, null when none.
  ViewController* parentViewController() const;
  void setParentViewController(ViewController* parent);
  ViewController* presentingViewController() const;
  void setPresentingViewController(ViewController* presenter);
  // Asks the presenting controller (else the parent) to take this
  // controller's modal screen away; does nothing when there is neither.
  virtual void dismissModalViewControllerAnimated(bool animated);
  // Called on the presenter by dismissModalViewControllerAnimated; the
  // modal presentation of the containers implements it.
  virtual void dismissPresentedViewController(ViewController& presented, bool animated);

  Responder* nextResponder() const override;
  Window* responderWindow() const override;

 private:
  std::shared_ptr<View> m_view;
  std::string m_title;
  ViewController* m_parent = nullptr;
  std::weak_ptr<const void> m_parentLife;
  ViewController* m_presenting = nullptr;
  std::weak_ptr<const void> m_presentingLife;
};

}  // namespace yarvo::platform::ui
