/*
 * Builds a header above a main view that holds the menu table and a navigation controller, and
 * puts the selected tab's controller into the latter as its root. Menu taps, calls with an index
 * and a new non-empty tab list all end in setSelectedIndex, which keeps the index, the content and
 * the marked row in step. The menu reads its rows from this object's tab list, so the list must
 * change before the table reloads. Frames are computed by layoutFor and applied after loading,
 * before appearing and during rotation. Appearance and rotation calls are passed by hand to both
 * children.
 */
#include "app/YVUINoTabBarController.h"

#include <algorithm>

#include "app/YVUISplitMenuMenuController.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

namespace yarvo {

using namespace platform::ui;

namespace {

const Color kMenuBackground = Color::rgb255(229, 238, 248);
const Color kBorder = Color::white(0.5, 0.5);
const Color kHeaderTint = Color::rgb255(23, 59, 102);
// The tablet's screen less the status bar, and less the side menu.
constexpr double kPortraitHeight = 1004;
constexpr double kLandscapeHeight = 748;
// 768 and 1024 points of screen width less the 240 of kMenuWidth give 528 and 784. A new menu
// width must be carried over to these two numbers by hand.
constexpr double kPortraitContentWidth = 528;
constexpr double kLandscapeContentWidth = 784;

}  // namespace

// Landscape with header 44, top 50 and bottom 60: y is 49, the menu is 748 - 44 - 49 + 2 - 60 =
// 597 high and ends at 646, and the bottom item starts at 644. The menu thus overlaps the top item
// by 1 point and the bottom item by 2. The content is 784 by 704 whatever the items' heights.
YVUINoTabBarController::Layout YVUINoTabBarController::layoutFor(bool portrait, double header, double top,
                                                                 double bottom) {
  const double s = portrait ? kPortraitHeight : kLandscapeHeight;
  const double c = portrait ? kPortraitContentWidth : kLandscapeContentWidth;
  Layout layout;
  const double y = top > 0 ? top - 1 : 0;
  // Without a bottom item the menu reaches 2 points below the area, so
  // that its bottom border does not show.
  layout.menu = Rect(0, y, kMenuWidth, s - header - y + 2 - bottom);
  layout.content = Rect(kMenuWidth, 0, c, s - header);
  if (bottom > 0) layout.bottomItem = Rect(0, s - header - bottom, kMenuWidth, bottom);
  return layout;
}

YVUINoTabBarController::YVUINoTabBarController() = default;

YVUINoTabBarController::~YVUINoTabBarController() {
  // The children are shared and may outlive this object, so a parent link that still points here
  // is cut; otherwise it would name a destroyed container.
  if (m_intermediateNavCtrl && m_intermediateNavCtrl->parentViewController() == this) {
    m_intermediateNavCtrl->setParentViewController(nullptr);
  }
  if (m_menuController && m_menuController->parentViewController() == this) {
    m_menuController->setParentViewController(nullptr);
  }
}

void YVUINoTabBarController::loadView() {
  const Size size = Screen::main().applicationFrame().size;
  auto root = std::make_shared<View>(Rect(0, 0, size.width, size.height));
  root->setBackgroundColor(Color::whiteColor());
  m_headerView = std::make_shared<View>(Rect(0, 0, size.width, kHeaderHeight));
  m_headerView->setBackgroundColor(kHeaderTint);
  m_headerView->setAutoresizingMask(Autoresize::FlexibleWidth);
  auto title = std::make_shared<Label>(Rect(0, 0, size.width, kHeaderHeight));
  title->setText("Yarvo");
  title->setTextColor(Color::whiteColor());
  title->setBackgroundColor(Color::clear());
  title->setFont(Font::boldSystemFont(20));
  title->setTextAlignment(TextAlignment::Center);
  title->setAutoresizingMask(Autoresize::FlexibleWidth);
  m_headerView->addSubview(title);
  // The frames from layoutFor are in this view's coordinates, which begin below the header. That
  // is why they subtract the header's height but are not moved down by it.
  m_mainView = std::make_shared<View>(Rect(0, kHeaderHeight, size.width, size.height - kHeaderHeight));
  m_mainView->setAutoresizingMask(Autoresize::FlexibleSize);
  root->addSubview(m_mainView);
  root->addSubview(m_headerView);
  setView(root);
}

void YVUINoTabBarController::viewDidLoad() {
  // The placeholder for a container without tabs. It is also the root the navigation controller is
  // made with, so the content area is never built empty.
  m_dummyChildController = std::make_shared<ViewController>();
  auto splash = std::make_shared<ImageView>(Image::named("Zinnekscreen.png"));
  // 784 is the content width in landscape. Without autoresizing the picture keeps this size in
  // portrait too, where the content is only 528 wide.
  splash->setFrame(Rect(0, 0, 784, 922));
  splash->setAutoresizingMask(Autoresize::None);
  m_dummyChildController->view()->addSubview(splash);

  m_menuController = std::make_shared<YVUISplitMenuMenuController>(*this);
  m_menuController->setParentViewController(this);
  m_mainView->addSubview(m_menuController->viewShared());

  m_intermediateNavCtrl = std::make_shared<NavigationController>(m_dummyChildController);
  // This navigation controller is only a holder for the content. Its bar stays hidden because a
  // tab may be a navigation controller with a bar of its own.
  m_intermediateNavCtrl->setNavigationBarHidden(true, false);
  m_intermediateNavCtrl->setParentViewController(this);
  m_mainView->addSubview(m_intermediateNavCtrl->viewShared());

  // The top item keeps the frame it came with; applyLayout only reads its height.
  if (m_menuTopItem) m_mainView->addSubview(m_menuTopItem);
  if (m_menuBottomItem) {
    m_mainView->addSubview(m_menuBottomItem);
    m_menuBottomItem->setBorderColor(kBorder);
    m_menuBottomItem->setBorderWidth(1);
    m_menuBottomItem->setBackgroundColor(kMenuBackground);
  }
  view()->bringSubviewToFront(m_headerView.get());
  m_menuController->view()->setBorderColor(kBorder);
  m_menuController->view()->setBorderWidth(1);
  applyLayout(isPortrait(interfaceOrientation()));
}

void YVUINoTabBarController::applyLayout(bool portrait) {
  // Until viewDidLoad has made the children there is nothing to place.
  if (!isViewLoaded() || !m_menuController) return;
  const Layout layout = layoutFor(portrait, m_headerView ? m_headerView->frame().size.height : 0,
                                  m_menuTopItem ? m_menuTopItem->frame().size.height : 0,
                                  m_menuBottomItem ? m_menuBottomItem->frame().size.height : 0);
  m_menuController->view()->setFrame(layout.menu);
  m_intermediateNavCtrl->view()->setFrame(layout.content);
  if (m_menuBottomItem) {
    Rect frame = m_menuBottomItem->frame();
    // Only the vertical position follows the orientation; the item's x, width and height stay as
    // they were given.
    frame.origin.y = layout.bottomItem.origin.y;
    m_menuBottomItem->setFrame(frame);
  }
}

void YVUINoTabBarController::viewWillAppear(bool animated) {
  // The orientation may have changed while the view was not on show, so the frames are set before
  // the children hear that they will appear.
  applyLayout(isPortrait(interfaceOrientation()));
  ViewController::viewWillAppear(animated);
  m_intermediateNavCtrl->viewWillAppear(animated);
  m_menuController->viewWillAppear(animated);
}

void YVUINoTabBarController::viewDidAppear(bool animated) {
  ViewController::viewDidAppear(animated);
  m_intermediateNavCtrl->viewDidAppear(animated);
  m_menuController->viewDidAppear(animated);
}

void YVUINoTabBarController::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  m_intermediateNavCtrl->viewWillDisappear(animated);
  m_menuController->viewWillDisappear(animated);
}

void YVUINoTabBarController::viewDidDisappear(bool animated) {
  ViewController::viewDidDisappear(animated);
  m_intermediateNavCtrl->viewDidDisappear(animated);
  m_menuController->viewDidDisappear(animated);
}

void YVUINoTabBarController::willAnimateRotationToInterfaceOrientation(InterfaceOrientation to, double duration) {
  // Uses the orientation being turned to, so that the new frames are set inside the rotation's
  // animation.
  applyLayout(isPortrait(to));
  m_menuController->willAnimateRotationToInterfaceOrientation(to, duration);
  m_intermediateNavCtrl->willAnimateRotationToInterfaceOrientation(to, duration);
  m_menuController->setSelectionForRow(m_selectedIndex);
  ViewController::willAnimateRotationToInterfaceOrientation(to, duration);
  // Without extra items the menu shrinks from 962 to 706 points between portrait and landscape,
  // from 24 full rows to 17, so the selected row could end up out of sight. It is centred only
  // while the content area really shows that tab.
  if (m_selectedIndex != kNotFound && shownController() == selectedViewController()) {
    m_menuController->tableView()->scrollToRowAtIndexPath(IndexPath{0, m_selectedIndex}, TableViewScrollPosition::Middle,
                                                          true);
  }
}

ViewController* YVUINoTabBarController::shownController() const {
  if (!m_intermediateNavCtrl || m_intermediateNavCtrl->viewControllers().empty()) return nullptr;
  // The root of the stack, not its top: a screen pushed onto this holder does not change the
  // answer.
  return m_intermediateNavCtrl->viewControllers().front().get();
}

void YVUINoTabBarController::showInContent(std::shared_ptr<ViewController> controller) {
  view();  // the content area exists once the view has loaded
  m_intermediateNavCtrl->setViewControllers({std::move(controller)}, false);
}

void YVUINoTabBarController::setSelectedIndex(int index, bool popIfDuplicate) {
  // An index outside the tabs leaves selection and content as they are.
  if (index < 0 || index == kNotFound || static_cast<size_t>(index) >= m_viewControllers.size()) return;
  const auto& controller = m_viewControllers[static_cast<size_t>(index)];
  view();
  // Both tests are needed. After setViewControllers the index can be the same while the content
  // still shows the controller from the old list; that case must go on to the full switch below.
  if (index == m_selectedIndex && shownController() == controller.get()) {
    m_menuController->setSelectionForRow(index);
    // A tab that is not a navigation controller has no stack, so choosing it again only marks its
    // row.
    if (auto* nav = dynamic_cast<NavigationController*>(controller.get()); nav && popIfDuplicate) {
      if (nav->viewControllers().size() >= 2) {
        nav->popToRootViewControllerAnimated(true);
      } else {
        nav->viewWillAppear(false);
      }
    }
    return;
  }
  m_selectedIndex = index;
  showInContent(controller);
  m_menuController->setSelectionForRow(index);
  // The flag also marks a tap: the menu passes true, while the one-argument form passes false and
  // so stays silent. A tap on the tab already shown has returned above and is not reported either.
  if (popIfDuplicate) {
    if (auto* d = tabsDelegate()) d->tabsDidSelectViewController(*controller);
  }
}

ViewController* YVUINoTabBarController::selectedViewController() const {
  if (m_selectedIndex == kNotFound || static_cast<size_t>(m_selectedIndex) >= m_viewControllers.size()) return nullptr;
  return m_viewControllers[static_cast<size_t>(m_selectedIndex)].get();
}

void YVUINoTabBarController::setSelectedViewController(ViewController* controller) {
  if (!controller) return;
  auto it = std::find_if(m_viewControllers.begin(), m_viewControllers.end(),
                         [controller](const auto& c) { return c.get() == controller; });
  if (it != m_viewControllers.end()) {
    // Takes the one-argument form, so a tab already on show keeps its stack and the delegate is
    // not told.
    setSelectedIndex(static_cast<int>(it - m_viewControllers.begin()));
    return;
  }
  // The content area shares ownership, so the controller must already be held by a shared_ptr for
  // shared_from_this to work.
  showInContent(controller->shared_from_this());
  // Only a row that exists is deselected.
  if (m_selectedIndex != kNotFound && static_cast<size_t>(m_selectedIndex) < m_viewControllers.size()) {
    m_menuController->tableView()->deselectRowAtIndexPath(IndexPath{0, m_selectedIndex}, true);
  }
  // Cleared last, because the deselection needs the old index. From now on selectedViewController
  // gives null, and choosing the former tab again makes a full switch.
  m_selectedIndex = kNotFound;
}

void YVUINoTabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool) {
  view();
  if (controllers.empty()) {
    m_viewControllers.clear();
    m_selectedIndex = kNotFound;
    m_menuController->tableView()->reloadData();
    showInContent(m_dummyChildController);
    return;
  }
  // Looked up while the old list is still in place. With B selected in A, B, C, a new list B, C
  // gives index 0, because B is followed to its new place. A list X, Y without B keeps index 1,
  // and a list of X alone falls back to 0.
  ViewController* selected = selectedViewController();
  int index = 0;
  auto it = std::find_if(controllers.begin(), controllers.end(), [selected](const auto& c) { return c.get() == selected; });
  if (selected && it != controllers.end()) {
    index = static_cast<int>(it - controllers.begin());
  } else if (m_selectedIndex != kNotFound && static_cast<size_t>(m_selectedIndex) < controllers.size()) {
    index = m_selectedIndex;
  }
  m_viewControllers = std::move(controllers);
  // Comes after the new list is stored, since the menu counts its rows from it, and before the
  // selection, so that the row to be marked exists in the table.
  m_menuController->tableView()->reloadData();
  setSelectedIndex(index);
}

void YVUINoTabBarController::setTabsDelegate(YVTabBarInterfaceDelegate* delegate, std::weak_ptr<const void> life) {
  m_delegate = delegate;
  // The token decides whether tabsDelegate hands the pointer out; a null delegate drops it as
  // well.
  m_delegateLife = delegate ? std::move(life) : std::weak_ptr<const void>();
}

YVTabBarInterfaceDelegate* YVUINoTabBarController::tabsDelegate() const {
  return m_delegateLife.expired() ? nullptr : m_delegate;
}

}  // namespace yarvo
