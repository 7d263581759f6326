#pragma once

#include <memory>
#include <string>

#include "platform/ui/ViewController.h"

namespace yarvo {

namespace platform::net {
class WebDialogPage;
using TwitterSignInPage = WebDialogPage;
}
namespace platform::ui {
class NavigationBar;
class View;
}  // namespace platform::ui

// The modal screen of a web dialog (the Twitter sign-in, the Facebook
// login and feed dialogs): a bar with the service's name and Cancel above
// the service's page, shown by the web page the in-app browser registers
// (twitter::kSignInWebPage); without one, a notice. It goes away when the
// page ends (return taken, failure); Cancel ends the dialog as cancelled.
// Main thread only.
class TwitterSignInScreen final : public platform::ui::ViewController {
 public:
  explicit TwitterSignInScreen(std::shared_ptr<platform::net::TwitterSignInPage> page);
  // With the service's name in the bar (localised).
  TwitterSignInScreen(std::shared_ptr<platform::net::TwitterSignInPage> page, std::string serviceName);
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
  std::string m_serviceName = "Twitter";
  std::shared_ptr<platform::ui::NavigationBar> m_bar;
  std::shared_ptr<platform::ui::View> m_pageView;
  bool m_hasWebPage = false;
  bool m_closed = false;
};

}  // namespace yarvo
