#pragma once

#include <memory>

#include "platform/ui/ViewController.h"

namespace yarvo {

namespace platform::net {
class TwitterSignInPage;
}
namespace platform::ui {
class NavigationBar;
class View;
}  // namespace platform::ui

// The modal screen of a Twitter sign-in: a bar with Cancel above the
// service's sign-in page, shown by the web page the in-app browser
// registers (twitter::kSignInWebPage); without one, a notice. It goes
// away when the page ends (callback taken, failure); Cancel ends the
// sign-in as cancelled. Main thread only.
class TwitterSignInScreen final : public platform::ui::ViewController {
 public:
  explicit TwitterSignInScreen(std::shared_ptr<platform::net::TwitterSignInPage> page);
  ~TwitterSignInScreen() override;

  void loadView() override;
  void viewDidLoad() override;

  void cancel();
  const std::shared_ptr<platform::net::TwitterSignInPage>& page() const { return m_page; }
  // The page's web view, or the notice shown without one.
  platform::ui::View* pageView() const { return m_pageView.get(); }
  bool hasWebPage() const { return m_hasWebPage; }

 private:
  void close();

  std::shared_ptr<platform::net::TwitterSignInPage> m_page;
  std::shared_ptr<platform::ui::NavigationBar> m_bar;
  std::shared_ptr<platform::ui::View> m_pageView;
  bool m_hasWebPage = false;
  bool m_closed = false;
};

}  // namespace yarvo
