#pragma once

// The layouts the help screens register in the shell's registry, and the
// ones of other libraries they open, with their factory types.

#include <functional>
#include <memory>
#include <string>

namespace yarvo {

namespace platform::ui {
class ViewController;
}

namespace help {

// The plain text page: a screen whose view is a read-only text view that
// fills it (settings rows' help texts, the licence page). A
// layouts::ScreenFactory.
inline constexpr const char* kTextLayout = "Text";

// The menu screen's text page of a long text item: BVTextView with the
// text and the title; its edit menu offers "Search" while it shows.
inline constexpr const char* kTextPage = "BVTextView";
using TextPageFactory =
    std::function<std::shared_ptr<platform::ui::ViewController>(std::string text, std::string title)>;

// The in-app web page screen (made by the web library): the screen that
// shows the link, which the help page pushes. It may answer the same
// screen for every link. While none is registered the help page hands its
// links to the desktop's browser.
inline constexpr const char* kWebsiteController = "WebsiteController";
using WebsiteFactory = std::function<std::shared_ptr<platform::ui::ViewController>(std::string link)>;

}  // namespace help
}  // namespace yarvo
