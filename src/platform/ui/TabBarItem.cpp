/*
 * Builds tab bar items, among them the More item with its image drawn in code, and reports badge
 * changes through changed().
 */
#include "platform/ui/TabBarItem.h"

#include <memory>

#include "platform/ui/DrawContext.h"
#include "platform/ui/Localized.h"

namespace yarvo::platform::ui {

TabBarItem::TabBarItem(const std::string& title, const Image& image, int tag) {
  setTitle(title);
  setImage(image);
  setTag(tag);
}

std::shared_ptr<TabBarItem> TabBarItem::moreItem() {
  const Image dots = Image::render({30, 30}, 0, [](DrawContext& ctx) {
    ctx.setFillColor(Color::whiteColor());
    // The dots start at 3, 12 and 21 and are 6 wide, so they span 3 to 27, centred in 30.
    for (int i = 0; i < 3; ++i) ctx.fillEllipse(Rect(3 + i * 9, 12, 6, 6));
  });
  auto item = std::make_shared<TabBarItem>(localizedString("More"), dots, 0);
  item->m_more = true;
  return item;
}

void TabBarItem::setBadgeValue(const std::string& badge) {
  m_badge = badge;
  changed();
}

}  // namespace yarvo::platform::ui
