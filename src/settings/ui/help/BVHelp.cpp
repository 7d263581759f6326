/*
 * Shows the help page inside a scrolling screen and offers a button to Now Playing. The registry's
 * factory passes title and command to the constructor, which fills the navigation bar. loadView
 * later builds the scroll view and hosts a HelpTextView in it, whose parent is this screen, so
 * tutorials and pushed pages go through here.
 */
#include "settings/ui/help/BVHelp.h"

#include "nowplaying/YVZinnekButton.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "server/appstate/YVAppState.h"
#include "settings/ui/help/HelpTextView.h"
#include "shell/NowPlayingBase.h"
#include "shell/ScreenRequest.h"
#include "shell/YVShell.h"

namespace yarvo {

using namespace platform::ui;

BVHelp::BVHelp(const std::optional<std::string>& title, const Value&) {
  auto button = YVZinnekButton::createButton();
  button->addTarget(ControlAction::make(this, "showNowPlaying:", &BVHelp::showNowPlaying), ControlEvent::TouchUpInside);
  navigationItem()->setRightBarButtonItem(std::make_shared<BarButtonItem>(button), false);
  // A missing title and an empty one both fall back to the string table.
  setTitle(title && !title->empty() ? *title : YVAppState::globalDictString("HELP", "Help"));
}

BVHelp::~BVHelp() = default;

std::shared_ptr<ViewController> BVHelp::make(const ScreenRequest& request) {
  return std::make_shared<BVHelp>(request.title.empty() ? std::nullopt : std::optional<std::string>(request.title),
                                  request.command);
}

void BVHelp::loadView() {
  const Rect app = Screen::main().applicationFrame();
  auto scroll = std::make_shared<ScrollView>(Rect(0, 0, app.width(), app.height()));
  scroll->setAutoresizingMask(Autoresize::FlexibleSize);
  scroll->setShowsVerticalScrollIndicator(true);
  scroll->setScrollsToTop(true);
  scroll->setAlwaysBounceVertical(true);
  scroll->setDelegate(this);
  m_helpController = std::make_shared<HelpTextView>();
  View* page = m_helpController->view();
  // The page sets its own height while loading, so its view must exist before its size can serve
  // as the scroll range.
  scroll->setContentSize(page->frame().size);
  scroll->addSubview(m_helpController->viewShared());
  m_helpController->setParent(this);
  scroll->setBackgroundColor(page->backgroundColor());
  setView(scroll);
}

void BVHelp::showNowPlaying() {
  YVShell* shell = YVShell::appDelegate();
  auto np = shell ? shell->getNowPlaying() : nullptr;
  NavigationController* nav = navigationController();
  // Without a shell, a Now Playing screen or a navigation controller the tap does nothing; past
  // this line shell can't be null, since np came from it.
  if (!np || !nav || np->isVisible4NavigationController(nav)) return;
  shell->showNowPlayingOnController(nav, true);
}

}  // namespace yarvo
