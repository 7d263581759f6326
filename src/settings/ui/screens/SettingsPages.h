#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"

namespace yarvo {

namespace platform::ui {
class ViewController;
}

// What the settings screens share about pages and their surroundings.
namespace settings {

// The layout of the plain text page the help buttons open (a screen whose
// view is a text view; registered by the help screens).
inline constexpr const char* kTextLayout = "Text";

// The light ground of the settings screens and their help pages.
platform::ui::Color lightBackground();

// Pushes a text page from the "Text" layout onto the screen's navigation,
// animated: titled, showing the text, not editable, on the background (and
// in the text colour when one is given). Answers the page; null (logged)
// when the layout cannot be made or the screen has no navigation.
std::shared_ptr<platform::ui::ViewController> pushTextPage(platform::ui::ViewController& from,
                                                           const std::string& title, const std::string& text,
                                                           const platform::ui::Color& background,
                                                           const std::optional<platform::ui::Color>& textColor = {});

// Whether the screen sits in one of Now Playing's pages (its navigation
// controller is such a page), where the dark style is used.
bool isInNowPlayingPage(const platform::ui::ViewController& screen);

// Whether the screen is going away from its navigation (popped, or in none)
// rather than being covered by another screen pushed over it.
bool isLeavingNavigation(const platform::ui::ViewController& screen);

}  // namespace settings
}  // namespace yarvo
