#pragma once

namespace yarvo {

namespace platform::ui {
class NavigationController;
class TableViewCell;
class View;
class ViewController;
}  // namespace platform::ui

// What every table screen can do, whatever its base.

// The table cell that contains the view: the view itself or its nearest
// superview that is a cell; null when there is none.
platform::ui::TableViewCell* cellForSubview(platform::ui::View* view);

// Brings the Now Playing screen into the controller's navigation stack:
// nothing when it is the top screen there already, a pop back to it when
// the stack holds it, else a push.
void showNowPlaying(platform::ui::ViewController& controller);

// Pops the top screen, animated (a pop that can be a delayed call).
void popViewControllerAnimatedYes(platform::ui::NavigationController& navigation);

}  // namespace yarvo
