/*
 * Makes the read-only text view shared by the help screens, either alone or as the view of a plain
 * screen. The frame is the application area at creation, and the resizing mask makes it follow
 * later size changes.
 */
#include "settings/ui/help/TextLayout.h"

#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"

namespace yarvo {

using namespace platform::ui;

std::shared_ptr<TextView> TextLayout::makeTextView() {
  const Rect app = Screen::main().applicationFrame();
  auto text = std::make_shared<TextView>(Rect(0, 0, app.width(), app.height()));
  text->setAutoresizingMask(Autoresize::FlexibleSize);
  text->setEditable(false);
  text->setFont(Font::systemFont(15));
  text->setBackgroundColor(Color::rgb255(243, 247, 252));
  return text;
}

std::shared_ptr<ViewController> TextLayout::makePage() {
  auto page = std::make_shared<ViewController>();
  page->setView(makeTextView());
  return page;
}

// Null when the screen's view is another kind.
TextView* TextLayout::textViewOf(ViewController& page) { return dynamic_cast<TextView*>(page.view()); }

}  // namespace yarvo
