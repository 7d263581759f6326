/*
 * Builds the text a screen reader speaks for the page dots, joining the base control's page number
 * with a name looked up in the page list held here.
 */
#include "nowplaying/NPUIPageControl.h"

#include "nowplaying/YVNowPlayingPage.h"
#include "platform/ui/Localized.h"

namespace yarvo {

using namespace platform::ui;

NPUIPageControl::NPUIPageControl(const Rect& frame) : PageControl(frame) { setIsAccessibilityElement(true); }

std::string NPUIPageControl::shownPageName() const {
  const int current = currentPage();
  // The list and the base control's page number are set apart from each other, so an index outside
  // the list is answered here, before it is used.
  if (current < 0 || static_cast<size_t>(current) >= m_pages.size()) return "undefined";
  const auto* page = dynamic_cast<const YVNowPlayingPage*>(m_pages[static_cast<size_t>(current)].get());
  if (!page) return "undefined";
  if (std::string title = page->pageTitle(); !title.empty()) return title;
  if (std::string name = page->pageName(); !name.empty()) return name;
  return "undefined";
}

std::string NPUIPageControl::accessibilityLabel() const {
  return fillPlaceholders(localizedString("Page %D of %D, %@"),
                          {std::to_string(currentPage() + 1), std::to_string(numberOfPages()), shownPageName()});
}

std::string NPUIPageControl::accessibilityHint() const {
  return localizedString("Doble tap and hold. Then move left or right to change the page");
}

}  // namespace yarvo
