/*
 * Keeps the text and colour from construction until loadView builds the page's only view from
 * them.
 */
#include "menus/ui/BVXMLTextPage.h"

#include <memory>

#include "platform/ui/Font.h"
#include "platform/ui/TextView.h"

namespace yarvo {

using namespace platform::ui;

BVXMLTextPage::BVXMLTextPage(std::string text, Color background)
    : m_text(std::move(text)), m_background(background) {}

void BVXMLTextPage::loadView() {
  auto textView = std::make_shared<TextView>(Rect(0, 0, 320, 416));
  textView->setEditable(false);
  textView->setFont(Font::systemFont(15));
  textView->setText(m_text);
  textView->setBackgroundColor(m_background);
  // The frame above is only a starting size; the flexible mask lets the view follow its container.
  textView->setAutoresizingMask(Autoresize::FlexibleSize);
  setView(textView);
}

}  // namespace yarvo
