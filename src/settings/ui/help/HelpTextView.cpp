/*
 * Builds the help page as a column of buttons and carries out their actions. Settings decide at
 * load time which web and mail buttons exist, and each of those actions reads its setting again
 * when tapped. Web pages and the licence page are pushed onto the navigation controller that
 * navigation() finds, while tutorials are presented by the parent. Parent and navigation are held
 * weakly, so every use has to cope with their being gone.
 */
#include "settings/ui/help/HelpTextView.h"

#include "platform/foundation/AppInfo.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localized.h"
#include "platform/ui/MailComposer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextView.h"
#include "server/appstate/YVAppState.h"
#include "server/YVServer.h"
#include "server/discovery/YVServerDiscoverer.h"
#include "settings/ui/OneButtonAlert.h"
#include "settings/ui/help/HelpLayouts.h"
#include "settings/ui/help/HelpSites.h"
#include "settings/ui/help/TextLayout.h"
#include "settings/ui/help/YVHContext.h"
#include "settings/ui/help/YVHMode.h"
#include "settings/ui/help/YVHMultiPlayer.h"
#include "settings/ui/help/YVHNowPlaying.h"
#include "shell/ScreenRegistry.h"

namespace yarvo {

using namespace platform::ui;

namespace {

const Color kBackground = Color::rgb255(243, 247, 252);
const Color kDark = Color::rgb255(23, 59, 102);
constexpr double kWidth = 320;
constexpr double kMargin = 16;

// The English text is itself the key for localizedString; the caller advances y past the title.
std::shared_ptr<Label> sectionTitle(const std::string& english, double y) {
  auto l = std::make_shared<Label>(Rect(kMargin, y, kWidth - 2 * kMargin, 22));
  l->setText(localizedString(english));
  l->setFont(Font::boldSystemFont(15));
  l->setTextColor(kDark);
  l->setBackgroundColor(Color::clear());
  return l;
}

}  // namespace

HelpTextView::HelpTextView() = default;
HelpTextView::~HelpTextView() = default;

std::string HelpTextView::versionText() {
  return fillPlaceholders("%@ r%@", {platform::applicationVersion(), platform::applicationBuildNumber()});
}

Label* HelpTextView::welcome() {
  // Loads the page first, because loadView creates the label.
  view();
  return m_welcome.get();
}

ViewController* HelpTextView::parent() const { return m_parent.lock().get(); }

// The weak reference avoids an ownership cycle, as the host owns this page. It takes hold only if
// a shared_ptr already owns the parent; null clears it.
void HelpTextView::setParent(ViewController* parent) {
  m_parent = parent ? parent->weak_from_this() : std::weak_ptr<ViewController>();
}

void HelpTextView::setNavigation(NavigationController* navigation) {
  m_navigation = navigation ? navigation->weak_from_this() : std::weak_ptr<ViewController>();
}

NavigationController* HelpTextView::navigation() const {
  // The cast holds because setNavigation is the only writer of m_navigation and takes nothing but
  // a NavigationController. Once that controller is gone, the parent's is used again.
  if (auto own = m_navigation.lock()) return static_cast<NavigationController*>(own.get());
  ViewController* p = parent();
  return p ? p->navigationController() : nullptr;
}

Button* HelpTextView::buttonFor(const std::string& action) {
  // m_buttons is filled by loadView, so without this a search before the page is shown would find
  // nothing.
  view();
  for (const auto& [name, button] : m_buttons) {
    if (name == action) return button.get();
  }
  return nullptr;
}

void HelpTextView::loadView() {
  // The "Help" layout: the welcome line, then one section of buttons per
  // kind of help; buttons whose link or address is not configured are
  // left out, and the page is as tall as what it holds.
  auto root = std::make_shared<View>(Rect(0, 0, kWidth, 100));
  m_welcome = std::make_shared<Label>(Rect(0, 14, kWidth, 24));
  m_welcome->setFont(Font::boldSystemFont(17));
  m_welcome->setTextColor(kDark);
  m_welcome->setTextAlignment(TextAlignment::Center);
  m_welcome->setBackgroundColor(Color::clear());
  root->addSubview(m_welcome);
  auto intro = std::make_shared<Label>(Rect(kMargin, 42, kWidth - 2 * kMargin, 54));
  intro->setText(localizedString(
      "Yarvo controls the players of your music server. Here you find its help on the web, can write to us, and can "
      "watch the tutorials again."));
  intro->setFont(Font::systemFont(13));
  intro->setTextColor(kDark);
  intro->setNumberOfLines(0);
  intro->setBackgroundColor(Color::clear());
  root->addSubview(intro);

  // The running top edge of the next item; the section lambda moves it on, so the order of the
  // section calls is the order on the page.
  double y = 104;
  struct Entry {
    const char* action;
    const char* title;
    void (HelpTextView::*method)();
    bool offered;
  };
  // A section with no offered entry adds neither title nor space. Otherwise the title takes 28
  // points, each button 44 (36 high and 8 apart) and the end 12. With all five web entries the
  // first section starts at 104, its buttons at 132, and the next section at 132 + 220 + 12 = 364.
  auto section = [&](const char* title, const std::vector<Entry>& entries) {
    bool any = false;
    for (const auto& e : entries) any = any || e.offered;
    if (!any) return;
    root->addSubview(sectionTitle(title, y));
    y += 28;
    for (const auto& e : entries) {
      if (!e.offered) continue;
      auto b = std::make_shared<Button>(Rect(kMargin, y, kWidth - 2 * kMargin, 36), ButtonType::RoundedRect);
      b->setTitle(localizedString(e.title), ControlState::Normal);
      b->setTitleColor(kDark, ControlState::Normal);
      b->addTarget(ControlAction::make(this, e.action, e.method), ControlEvent::TouchUpInside);
      root->addSubview(b);
      // Kept under the action's name for buttonFor; entries that are not offered never get here,
      // which is why it answers null for them.
      m_buttons.emplace_back(e.action, b);
      y += 44;
    }
    y += 12;
  };
  using help::HelpLink;
  using help::helpLink;
  // The offered flags are worked out once, while the page loads. A setting that appears later adds
  // no button to a page already built.
  section(
      "Help on the Web",
      {
          {"goToQuillmarsh", "Help Overview", &HelpTextView::goToQuillmarsh, helpLink(HelpLink::Overview).has_value()},
          {"goToFAQ", "Known Issues", &HelpTextView::goToFAQ, helpLink(HelpLink::KnownIssues).has_value()},
          {"goToUI", "General Usability", &HelpTextView::goToUI, helpLink(HelpLink::GeneralUsability).has_value()},
          {"goToNowPlaying", "NowPlaying", &HelpTextView::goToNowPlaying, helpLink(HelpLink::NowPlaying).has_value()},
          {"goToSetup", "Setup and Configuration", &HelpTextView::goToSetup, helpLink(HelpLink::Setup).has_value()},
      });
  section("Support",
          {{"mailZinnek", "Write to Support", &HelpTextView::mailZinnek, help::supportAddress().has_value()}});
  section("Tutorials", {
                           {"tutorialNowPlaying", "NowPlaying", &HelpTextView::tutorialNowPlaying, true},
                           {"tutorialContext", "Context Menus", &HelpTextView::tutorialContext, true},
                           {"tutorialMode", "Play Modes", &HelpTextView::tutorialMode, true},
                           {"tutorialPlayers", "MultiPlayer", &HelpTextView::tutorialPlayers, true},
                       });
  section("Licences", {{"copyrightScreen", "Licences of the Libraries", &HelpTextView::copyrightScreen, true}});
  // The height is known only now. With everything offered y ends at 748 and the page is 756 high;
  // without web and support sections it is 412. BVHelp takes its scroll range from this frame.
  root->setFrame(Rect(0, 0, kWidth, y + 8));
  setView(root);
}

void HelpTextView::viewDidLoad() {
  view()->setBackgroundColor(kBackground);
  // Needs the label made by loadView. The version text is filled in after localizing, so the
  // string table's key keeps its placeholder.
  m_welcome->setText(fillPlaceholders(localizedString("Welcome to Yarvo %@!"), {versionText()}));
}

// --- web help ---

void HelpTextView::goToQuillmarsh() {
  // The link is looked up anew at the tap; if its setting no longer gives one, nothing opens. The
  // other web actions work the same way.
  if (auto link = help::helpLink(help::HelpLink::Overview)) _openHelpView(*link);
}
void HelpTextView::goToFAQ() {
  if (auto link = help::helpLink(help::HelpLink::KnownIssues)) _openHelpView(*link);
}
void HelpTextView::goToUI() {
  if (auto link = help::helpLink(help::HelpLink::GeneralUsability)) _openHelpView(*link);
}
void HelpTextView::goToNowPlaying() {
  if (auto link = help::helpLink(help::HelpLink::NowPlaying)) _openHelpView(*link);
}
void HelpTextView::goToSetup() {
  if (auto link = help::helpLink(help::HelpLink::Setup)) _openHelpView(*link);
}

void HelpTextView::_openHelpView(const std::string& link) {
  // The registry is asked at each call, so a web screen registered after this page was built is
  // used as well.
  if (ScreenRegistry::hasLayout(help::kWebsiteController)) {
    auto page = ScreenRegistry::loadLayout<ViewController, std::string>(help::kWebsiteController, link);
    if (page) {
      // Keeps the screen alive beyond its time on the navigation stack.
      m_webSiteController = page;
      NavigationController* nav = navigation();
      // The factory may answer the same screen for every link, and that screen may already be on
      // top; pushing it again would put one controller on the stack twice.
      if (nav && nav->topViewController() != page.get()) push(page);
      return;
    }
  }
  // Reached when no web screen is registered or its factory gave null. A failure here is only
  // logged.
  Application* app = Application::shared();
  if (!app || !app->openURL(link)) platform::logLine("The desktop could not open the help page " + link);
}

void HelpTextView::push(std::shared_ptr<ViewController> page) {
  NavigationController* nav = navigation();
  if (!nav) {
    platform::logLine("The help page has no navigation to show its page in");
    return;
  }
  nav->pushViewController(std::move(page), true);
}

// --- support mail ---

void HelpTextView::mailZinnek() {
  // Like the links, the address is read again at the tap and may be gone by then.
  if (auto address = help::supportAddress()) _sendMail(*address);
}

void HelpTextView::_sendMail(const std::string& address) {
  const MailMessage message{{address}, kMailSubject, _createHelpMail()};
  // True means that the mail was handed over; the alert is only for a refusal.
  if (MailComposer::compose(message)) return;
  showOneButtonAlert(localizedString("Mail Error"), localizedString("Mail is disabled on this device"), "OK");
}

std::string HelpTextView::_createHelpMail() {
  // The empty lines between greeting and rule leave room for the user's own words above the
  // configuration.
  std::string body = fillPlaceholders("%@,\n\n\n\n---\nMy Yarvo configuration:\n", {"Dear Zinnek"});
  body += fillPlaceholders("Device: %@\n", {Device::model()});
  body += fillPlaceholders("UDID: %@\n", {YVAppState::UUID()});
  body += fillPlaceholders("System Version: %@\n", {Device::systemName()});
  body += fillPlaceholders("Yarvo Version: %@ %@\n", {"Yarvo", platform::applicationVersion()});
  // Both server lines are left out when there is no current server; a server without a known
  // version still gets its line, with "unknown".
  if (auto server = YVServer::currentServer()) {
    body += fillPlaceholders("Server Version: %@\n", {server->version().value_or("unknown")});
    body += fillPlaceholders("Server Address: %@\n", {server->baseURL().absoluteString()});
  }
  body += fillPlaceholders("Device IP Address: %@\n", {YVServerDiscoverer::localIPAddress().value_or("unknown")});
  return body;
}

// --- tutorials ---

void HelpTextView::presentTutorial(std::shared_ptr<ViewController> overlay) {
  // Without a living parent nothing is presented and the overlay is released on return.
  if (ViewController* p = parent()) p->presentModalViewController(std::move(overlay), true);
}

void HelpTextView::tutorialNowPlaying() { presentTutorial(std::make_shared<YVHNowPlaying>()); }
void HelpTextView::tutorialContext() { presentTutorial(std::make_shared<YVHContext>()); }
void HelpTextView::tutorialMode() { presentTutorial(std::make_shared<YVHMode>()); }
void HelpTextView::tutorialPlayers() { presentTutorial(std::make_shared<YVHMultiPlayer>()); }

// --- licences ---

void HelpTextView::copyrightScreen() {
  // A missing resource becomes an empty string, so the page still opens, without text.
  const std::string text = platform::resources::read("embedded_licenses.txt").value_or("");
  auto page = TextLayout::makePage();
  page->setTitle("Copyright");
  // The "Text" layout's own font is 15 points; the smaller one set here affects just this page.
  if (TextView* tv = TextLayout::textViewOf(*page)) {
    tv->setBackgroundColor(kBackground);
    tv->setFont(Font::systemFont(13));
    tv->setText(text);
    tv->setUserInteractionEnabled(true);
  }
  push(std::move(page));
}

}  // namespace yarvo
