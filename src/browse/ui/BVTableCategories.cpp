/*
 * Free helpers for table screens that find a view's cell and move a navigation stack, with the
 * shell supplying the one Now Playing screen.
 */
#include "browse/ui/BVTableCategories.h"

#include <algorithm>

#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "shell/NowPlayingBase.h"
#include "shell/YVShell.h"

namespace yarvo {

using namespace platform::ui;

TableViewCell* cellForSubview(View* view) {
  // The walk starts at the view itself; a null view skips the loop.
  for (View* v = view; v; v = v->superview()) {
    if (auto* cell = dynamic_cast<TableViewCell*>(v)) return cell;
  }
  return nullptr;
}

void showNowPlaying(ViewController& controller) {
  YVShell* shell = YVShell::appDelegate();
  auto nowPlaying = shell ? shell->getNowPlaying() : nullptr;
  // Without a shell or a Now Playing screen nothing happens.
  if (!nowPlaying) return;
  nowPlaying->setHidesBottomBarWhenPushed(true);
  NavigationController* navigation = controller.navigationController();
  if (!navigation || nowPlaying->isVisible4NavigationController(navigation)) return;
  const auto& stack = navigation->viewControllers();
  // A screen already in this stack is popped back to, so it is not pushed a second time.
  if (std::find(stack.begin(), stack.end(), nowPlaying) != stack.end()) {
    navigation->popToViewController(nowPlaying.get(), true);
    return;
  }
  // The shell takes Now Playing out of another tab's stack first.
  shell->showNowPlayingOnController(navigation, true);
}

void popViewControllerAnimatedYes(NavigationController& navigation) { navigation.popViewControllerAnimated(true); }

}  // namespace yarvo
