/*
 * Keeps the name and title given at construction and, when the view is loaded, builds a dark page
 * of the pager's size with the title centred on it.
 */
#include "nowplaying/NPPlaceholderPage.h"

#include "nowplaying/NPMainWindow.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

namespace yarvo {

using namespace platform::ui;

NPPlaceholderPage::NPPlaceholderPage(std::string name, std::string title)
    : m_name(std::move(name)), m_title(std::move(title)) {}

void NPPlaceholderPage::loadView() {
  auto view = std::make_shared<View>(Rect(0, 0, NPMainWindow::kWidth, NPMainWindow::kHeight));
  view->setBackgroundColor(Color::rgb255(12, 18, 28));
  auto title = std::make_shared<Label>(Rect(0, 140, NPMainWindow::kWidth, 30));
  // The title is copied into the label once, at loading; m_title has no setter, so the two cannot
  // drift apart.
  title->setText(m_title);
  title->setFont(Font::boldSystemFont(17));
  title->setTextColor(Color::white(0.6));
  title->setTextAlignment(TextAlignment::Center);
  title->setBackgroundColor(Color::clear());
  view->addSubview(title);
  setView(view);
}

}  // namespace yarvo
