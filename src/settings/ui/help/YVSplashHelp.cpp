/*
 * Puts together the help splash in code: a scrolling help page inside a nested navigation, with
 * two footnotes and a dismiss button below it. loadView creates the views and the navigation, and
 * viewDidLoad then fills them with the help page, the texts and the colours, so it needs what
 * loadView made. The nested navigation is not presented by itself, so the splash passes its own
 * appearance events on to it and, as its delegate, decides when the bar is visible.
 */
#include "settings/ui/help/YVSplashHelp.h"

#include "platform/foundation/AppInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localized.h"
#include "platform/ui/ScrollView.h"
#include "settings/ui/help/HelpTextView.h"

namespace yarvo {

using namespace platform::ui;

namespace {

const Color kDark = Color::rgb255(23, 59, 102);

// The flexible top margin keeps a line at its distance from the bottom when the splash's height
// changes, while the help page above takes up the difference.
std::shared_ptr<Label> footnote(const Rect& frame, int lines) {
  auto l = std::make_shared<Label>(frame);
  l->setFont(Font::systemFont(12));
  l->setNumberOfLines(lines);
  l->setTextAlignment(TextAlignment::Center);
  l->setBackgroundColor(Color::clear());
  l->setAutoresizingMask(Autoresize::FlexibleTopMargin);
  return l;
}

}  // namespace

YVSplashHelp::YVSplashHelp() = default;

// The null check covers a splash whose view was never loaded. The navigation is shared, so another
// holder could keep it longer than the splash; clearing the parent leaves it no pointer to a
// destroyed object.
YVSplashHelp::~YVSplashHelp() {
  // The navigation outlives nothing of ours: it only shows the help page.
  if (m_navigation) m_navigation->setParentViewController(nullptr);
}

void YVSplashHelp::loadView() {
  // The "Splash" layout: the help page's navigation above three lines at
  // the bottom (copyright, the hint, the dismiss button).
  auto root = std::make_shared<View>(Rect(0, 0, 320, 460));
  // A plain controller serves as the navigation's root, with the scroll view as its view;
  // HelpTextView's view is added inside that in viewDidLoad.
  auto page = std::make_shared<ViewController>();
  m_scrollView = std::make_shared<ScrollView>(Rect(0, 0, 320, 352));
  m_scrollView->setAutoresizingMask(Autoresize::FlexibleSize);
  m_scrollView->setShowsVerticalScrollIndicator(true);
  m_scrollView->setAlwaysBounceVertical(true);
  page->setView(m_scrollView);
  page->setTitle(localizedString("Help"));
  m_navigation = std::make_shared<NavigationController>(page);
  m_navigation->setParentViewController(this);
  m_navigation->setDelegate(this);
  m_navigation->setNavigationBarHidden(true);
  m_navigation->view()->setFrame(Rect(0, 0, 320, 352));
  m_navigation->view()->setAutoresizingMask(Autoresize::FlexibleSize);
  root->addSubview(m_navigation->viewShared());

  m_copyright = footnote(Rect(10, 358, 300, 16), 1);
  m_helpLink = footnote(Rect(10, 376, 300, 32), 2);
  // Centred in the 320 wide layout, with 90 left on both sides of the 140 wide button; the two
  // flexible side margins keep it centred at other widths.
  m_dismiss = std::make_shared<Button>(Rect(90, 414, 140, 36), ButtonType::RoundedRect);
  m_dismiss->setAutoresizingMask(Autoresize::FlexibleTopMargin | Autoresize::FlexibleLeftMargin |
                                 Autoresize::FlexibleRightMargin);
  m_dismiss->setTitleColor(kDark, ControlState::Normal);
  m_dismiss->addTarget(ControlAction::make(this, "dismissMe", &YVSplashHelp::dismissMe), ControlEvent::TouchUpInside);
  root->addSubview(m_copyright);
  root->addSubview(m_helpLink);
  root->addSubview(m_dismiss);
  setView(root);
}

void YVSplashHelp::viewDidLoad() {
  m_helpController = std::make_shared<HelpTextView>();
  View* page = m_helpController->view();
  // The content size is the help page's full size, which lets the 352 high scroll view reach all
  // of it.
  m_scrollView->setContentSize(page->frame().size);
  m_scrollView->addSubview(m_helpController->viewShared());
  // The scroll view bounces past its content, so it takes the page's colour to avoid a visible
  // edge there.
  m_scrollView->setBackgroundColor(page->backgroundColor());
  m_helpController->setParent(this);
  m_helpController->setNavigation(m_navigation.get());

  m_copyright->setText(fillPlaceholders("Yarvo %@ - Copyright the Yarvo developers", {platform::applicationVersion()}));
  m_copyright->setTextColor(kDark);
  m_helpLink->setTextColor(kDark);
  view()->setBackgroundColor(Color::rgb255(199, 217, 240));
  m_dismiss->setTitle(localizedString("Thank You!"), ControlState::Normal);
  m_helpLink->setText(localizedString("You can get back to this help screen through \"Back->More->Help\""));
}

void YVSplashHelp::viewWillAppear(bool animated) {
  if (m_navigation) m_navigation->viewWillAppear(animated);
}
void YVSplashHelp::viewDidAppear(bool animated) {
  if (m_navigation) m_navigation->viewDidAppear(animated);
}
void YVSplashHelp::viewWillDisappear(bool animated) {
  if (m_navigation) m_navigation->viewWillDisappear(animated);
}
void YVSplashHelp::viewDidDisappear(bool animated) {
  if (m_navigation) m_navigation->viewDidDisappear(animated);
}

// The root is recognised by identity with the first controller on the stack, so going back to it
// hides the bar again. An empty stack counts as not being at the root.
void YVSplashHelp::willShowViewController(NavigationController& nav, ViewController& controller, bool animated) {
  // The help page itself needs no bar; the pages it opens get one, with
  // the way back.
  const bool atRoot = !nav.viewControllers().empty() && nav.viewControllers().front().get() == &controller;
  nav.setNavigationBarHidden(atRoot, animated);
}

void YVSplashHelp::dismissMe() { dismissModalViewControllerAnimated(true); }

}  // namespace yarvo
