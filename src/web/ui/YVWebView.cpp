/*
 * Stacks the URL bar above the web view, sets both up in the constructor and places them again at
 * each layout, so the page gets the height the bar leaves.
 */
#include "web/ui/YVWebView.h"

#include "platform/ui/Color.h"
#include "platform/ui/TextField.h"
#include "web/WebPageText.h"

namespace yarvo {

using namespace platform::ui;

YVWebView::YVWebView(const Rect& frame) : View(frame) {
  setBackgroundColor(Color::whiteColor());
  m_bar = std::make_shared<SearchBar>(Rect(0, 0, frame.width(), kBarHeight));
  m_bar->setAutoresizingMask(Autoresize::FlexibleWidth);
  m_bar->setTintColor(Color::rgb(0.090, 0.231, 0.4));
  m_bar->setAutocorrection(false);
  m_bar->setPlaceholder("URL");
  m_bar->setShowsBookmarkButton(true);
  m_bar->textField()->setReturnKeyType(ReturnKeyType::Go);
  m_bar->textField()->setKeyboardType(KeyboardType::URL);
  // Clamped at 0: a frame 30 high would otherwise give the page 30 - 44 = -14.
  m_web = std::make_shared<WebView>(Rect(0, kBarHeight, frame.width(), std::max(0.0, frame.height() - kBarHeight)));
  m_web->setAutoresizingMask(Autoresize::FlexibleSize);
  addSubview(m_web);
  addSubview(m_bar);
}

void YVWebView::showSearchBar() { m_bar->becomeFirstResponder(); }

void YVWebView::selectedText(std::function<void(const std::string&)> done) {
  m_web->evaluateScript(WebPageText::kSelectionScript, std::move(done));
}

// Repeats the constructor's arithmetic, so both must change together: 300 high gives the bar 44
// and the page 256.
void YVWebView::layoutSubviews() {
  const Rect b = bounds();
  m_bar->setFrame(Rect(0, 0, b.width(), kBarHeight));
  m_web->setFrame(Rect(0, kBarHeight, b.width(), std::max(0.0, b.height() - kBarHeight)));
}

}  // namespace yarvo
