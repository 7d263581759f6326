#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ViewController.h"

namespace yarvo {

namespace platform::ui {
class Button;
class Label;
class NavigationController;
}  // namespace platform::ui

// The help page (layout "Help", built in code): the welcome line with the
// version and build, links to the web help, the support mail with this
// installation's configuration, the four tutorials and the licences.
// Links and the mail whose settings are missing are not offered (see
// HelpSites). It lives inside a host (BVHelp or the splash), its parent:
// the parent presents the tutorials, and pushed pages (web pages, the
// licence page) go onto the parent's navigation controller, or onto the
// one given by setNavigation. The parent is held weakly. Main thread only.
class HelpTextView : public platform::ui::ViewController {
 public:
  HelpTextView();
  ~HelpTextView() override;

  platform::ui::Label* welcome();
  // "%@ r%@" of the version and the build number.
  static std::string versionText();

  platform::ui::ViewController* parent() const;
  void setParent(platform::ui::ViewController* parent);
  // Where pushed pages go instead of the parent's navigation controller
  // (held weakly; null goes back to the parent's).
  void setNavigation(platform::ui::NavigationController* navigation);
  platform::ui::NavigationController* navigation() const;

  // --- web help ---
  void goToQuillmarsh();
  void goToFAQ();
  void goToUI();
  void goToNowPlaying();
  void goToSetup();
  // Shows the link in the page's in-app web screen (made on first use,
  // pushed, animated) where the web library registered one, else in the
  // desktop's browser.
  void _openHelpView(const std::string& link);
  platform::ui::ViewController* webSiteController() const { return m_webSiteController.get(); }

  // --- support mail ---
  void mailZinnek();
  // Hands the mail to the desktop's mail program; where it refuses, the
  // "Mail Error" alert.
  void _sendMail(const std::string& address);
  // The body: a greeting, then this device's, this installation's and the
  // current server's configuration, one line each.
  static std::string _createHelpMail();
  static constexpr const char* kMailSubject = "I Need Help With Yarvo!";

  // --- tutorials, presented modally by the parent ---
  void tutorialNowPlaying();
  void tutorialContext();
  void tutorialMode();
  void tutorialPlayers();
  void tutorialMainScreenPad() {}

  // The licences of the libraries the application links (the resource
  // "embedded_licenses.txt"; an empty page without it), pushed.
  void copyrightScreen();

  // The button of an action ("goToFAQ", "mailZinnek", ...), or null while
  // it is not offered.
  platform::ui::Button* buttonFor(const std::string& action);

  void loadView() override;
  void viewDidLoad() override;
  bool shouldAutorotateToInterfaceOrientation(platform::ui::InterfaceOrientation) const override { return true; }

 private:
  void presentTutorial(std::shared_ptr<platform::ui::ViewController> overlay);
  void push(std::shared_ptr<platform::ui::ViewController> page);

  std::shared_ptr<platform::ui::Label> m_welcome;
  std::shared_ptr<platform::ui::ViewController> m_webSiteController;
  std::weak_ptr<platform::ui::ViewController> m_parent;
  std::weak_ptr<platform::ui::ViewController> m_navigation;
  std::vector<std::pair<std::string, std::shared_ptr<platform::ui::Button>>> m_buttons;
};

}  // namespace yarvo
