// The help page, its screen and its splash: what it offers, its links, the
// support mail, the tutorials and the licences.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "HelpTestSupport.h"
#include "nowplaying/YVZinnekButton.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/Paths.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextView.h"
#include "server/connection/ServerStream.h"
#include "server/YVServer.h"
#include "settings/ui/help/BVHelp.h"
#include "settings/ui/help/HelpLayouts.h"
#include "settings/ui/help/HelpScreens.h"
#include "settings/ui/help/HelpSites.h"
#include "settings/ui/help/HelpTextView.h"
#include "settings/ui/help/YVHMode.h"
#include "settings/ui/help/YVHMultiPlayer.h"
#include "settings/ui/help/YVSplashHelp.h"
#include "shell/ScreenRequest.h"
#include "shell/ShellLayouts.h"
#include "support/LogCapture.h"
#include "support/TestHome.h"
#include "support/model/ModelTestContext.h"
#include "support/ui/ShellDoubles.h"

namespace yarvo {
namespace {

using platform::Scheduler;
using namespace platform::ui;

// The actions the help page is asked for by name. The test of what is offered walks this whole
// list, so an action missing here is checked neither for its presence nor for its absence.
const char* const kAllActions[] = {
    "goToQuillmarsh",     "goToFAQ",         "goToUI",       "goToNowPlaying",  "goToSetup",      "mailZinnek",
    "tutorialNowPlaying", "tutorialContext", "tutorialMode", "tutorialPlayers", "copyrightScreen"};

// Adds a help screen, a navigation for it and a record of opened addresses to HelpFixture. Members
// are built before SetUp() and before the test body, so help exists before configure() has run.
// Tests that need links therefore call configure() before showHelpScreen() and fetch the page only
// after that.
class HelpPageTest : public test::HelpFixture {
 protected:
  // Sets all three settings that the links and the mail depend on. The web host carries a port, so
  // the link tests also see whether it survives into the finished address. The variables belong to
  // the process, and clearState() in TearDown() takes them away again.
  void configure() {
    setenv("YARVO_HELP_HELP_SITE", "help.example.org", 1);
    setenv("YARVO_HELP_WEB_SITE", "www.example.org:8443", 1);
    setenv("YARVO_HELP_SUPPORT_ADDRESS", "support@example.org", 1);
  }
  // BVHelp in a navigation controller in the window; answers its page.
  HelpTextView* showHelpScreen() {
    nav = std::make_shared<NavigationController>(help);
    window->setRootViewController(nav);
    // Nothing scheduled runs by itself on the virtual clock. This second lets the work that
    // showing the screen left behind finish before a test looks at the page.
    Scheduler::main().advance(1);
    return help->helpController();
  }
  // The addresses in the order in which the opener got them, which lets a test compare a whole
  // series of taps at once.
  std::vector<std::string> opened;
  // Puts a recorder in place of the desktop's opener, which answers accept for each address; false
  // plays a desktop that refuses. The lambda holds this, so it must not outlive the fixture:
  // clearState() in TearDown() replaces it with an empty opener.
  void recordOpens(bool accept = true) {
    Application::setURLOpenerForTesting([this, accept](const std::string& url) {
      opened.push_back(url);
      return accept;
    });
  }

  std::shared_ptr<BVHelp> help = std::make_shared<BVHelp>();
  std::shared_ptr<NavigationController> nav;
};

TEST_F(HelpPageTest, TheWelcomeLineCarriesTheVersionAndTheBuild) {
  HelpTextView page;
  page.view();
  // The expected text is put together from the application's own values, so a new version needs no
  // change here: version 2.0 with build 7 gives "2.0 r7".
  const std::string version = platform::applicationVersion() + " r" + platform::applicationBuildNumber();
  EXPECT_EQ(HelpTextView::versionText(), version);
  EXPECT_EQ(page.welcome()->text(), "Welcome to Yarvo " + version + "!");
  // With an empty build number the comparisons above would still agree, both sides ending in " r",
  // so it is checked by itself.
  EXPECT_FALSE(platform::applicationBuildNumber().empty());
}

// Runs one page per combination of settings and compares the whole set of buttons, so that a
// button too many fails as well as a missing one.
TEST_F(HelpPageTest, LinksAndTheMailAreOfferedOnlyWithTheirSettings) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> env;
    std::vector<std::string> offered;
  };
  // These five need no setting, since they stay within the application; they are part of each
  // case's expected list.
  const std::vector<std::string> always = {"tutorialNowPlaying", "tutorialContext", "tutorialMode", "tutorialPlayers",
                                           "copyrightScreen"};
  // Takes its list by value and appends the fixed five to that copy. The order does not matter,
  // because the names are only searched for below.
  auto with = [&](std::vector<std::string> more) {
    more.insert(more.end(), always.begin(), always.end());
    return more;
  };
  // The last two cases set a variable to something unusable, which has to count as not set: a web
  // host with scheme and path, and a support address without an at sign. Neither may bring a
  // button.
  const Case cases[] = {
      {"nothing configured", {}, always},
      {"the help site", {{"YARVO_HELP_HELP_SITE", "help.example.org"}}, with({"goToQuillmarsh"})},
      {"the web site",
       {{"YARVO_HELP_WEB_SITE", "www.example.org"}},
       with({"goToFAQ", "goToUI", "goToNowPlaying", "goToSetup"})},
      {"the support address", {{"YARVO_HELP_SUPPORT_ADDRESS", "support@example.org"}}, with({"mailZinnek"})},
      {"a host that is a whole address", {{"YARVO_HELP_WEB_SITE", "https://www.example.org/x"}}, always},
      {"an address that is none", {{"YARVO_HELP_SUPPORT_ADDRESS", "support at example.org"}}, always},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The environment outlasts a turn of the loop. Without this, the web site case would still
    // offer goToQuillmarsh from the case before it.
    clearState();
    for (const auto& [name, value] : c.env) setenv(name, value, 1);
    // Built only after the variables are set, a new page for each case, so that no button can be
    // left from an earlier one.
    HelpTextView page;
    for (const char* action : kAllActions) {
      // The list holds strings, so the search compares the text of the action and not its pointer.
      const bool expected = std::find(c.offered.begin(), c.offered.end(), action) != c.offered.end();
      EXPECT_EQ(page.buttonFor(action) != nullptr, expected) << action;
    }
  }
}

// SetUp() empties the registry, so no web screen is known here and the links have to fall back to
// the desktop's opener.
TEST_F(HelpPageTest, LinksAreHttpsOnTheConfiguredHostsAndGoToTheDesktopWithoutTheWebScreen) {
  configure();
  recordOpens();
  HelpTextView* page = showHelpScreen();
  for (const char* action : {"goToQuillmarsh", "goToFAQ", "goToUI", "goToNowPlaying", "goToSetup"}) {
    // The tap goes through the button rather than the method, which also covers that each button
    // is wired to its own action. The opener is called within the tap, so the clock need not
    // advance.
    page->buttonFor(action)->sendActionsForControlEvents(ControlEvent::TouchUpInside);
  }
  // The configured port stays between host and path. The help site's link has no path but the
  // closing slash, while the four web links differ only in their last part.
  const std::string base = "https://www.example.org:8443/yarvo-application/how-to-use-the-yarvo-application/";
  EXPECT_EQ(opened,
            (std::vector<std::string>{"https://help.example.org/", base + "known-issues/", base + "general-usability/",
                                      base + "nowplaying/", base + "setup-and-configuration/"}));
}

// The counterpart of the desktop test: with a screen registered under kWebsiteController the same
// links stay inside the application, and the opener must not be called at all.
TEST_F(HelpPageTest, TheWebScreenOnceRegisteredShowsTheLinkPushedOnTheHostsNavigation) {
  configure();
  recordOpens();
  std::vector<std::string> links;
  auto web = std::make_shared<ViewController>();
  // The factory notes each link and hands out the same controller each time. The second link thus
  // meets a screen that is already on top, the case in which a second push would be wrong.
  ScreenRegistry::registerLayout(help::kWebsiteController, help::WebsiteFactory([&](std::string link) {
                                   links.push_back(link);
                                   return web;
                                 }));
  HelpTextView* page = showHelpScreen();
  page->goToFAQ();
  Scheduler::main().advance(1);
  EXPECT_EQ(nav->topViewController(), web.get());
  EXPECT_EQ(page->webSiteController(), web.get());
  page->goToSetup();
  // Two controllers are the help screen and the web screen. The factory has run twice by now, as
  // links shows, yet the stack did not grow.
  EXPECT_EQ(nav->viewControllers().size(), 2u) << "the screen on top already shows the new link";
  ASSERT_EQ(links.size(), 2u);
  EXPECT_NE(links[1].find("setup-and-configuration"), std::string::npos);
  EXPECT_TRUE(opened.empty());
}

// The lines of a mail body.
std::vector<std::string> lines(const std::string& body) {
  std::vector<std::string> out;
  size_t start = 0;
  // Cuts at each line break and moves start behind it. "a\nb\n" gives "a" and "b" and leaves start
  // at 4, the size of the body.
  for (size_t nl; (nl = body.find('\n', start)) != std::string::npos; start = nl + 1) {
    out.push_back(body.substr(start, nl - start));
  }
  // Text behind the last line break would not reach the result, so it is reported here: "a\nb"
  // leaves start at 2 with a size of 3.
  EXPECT_EQ(start, body.size()) << "every line ends with a line break";
  return out;
}

// Fixes the order of the lines, since the mail is read by people who look for the same entry in
// the same place. Index 2 is left unchecked.
TEST_F(HelpPageTest, TheMailBodyWithoutAServerHasNoServerLines) {
  YVServer::setCurrentServer(nullptr);
  const auto l = lines(HelpTextView::_createHelpMail());
  // Has to stop the test when it fails, because the lines below are read by index up to 10.
  ASSERT_EQ(l.size(), 11u);
  EXPECT_EQ(l[0], "Dear Zinnek,");
  EXPECT_EQ(l[1], "");
  EXPECT_EQ(l[3], "");
  EXPECT_EQ(l[4], "---");
  EXPECT_EQ(l[5], "My Yarvo configuration:");
  // rfind with position 0 can match only at the start, so this is a test for a prefix. What
  // follows depends on the machine and is left open.
  EXPECT_EQ(l[6].rfind("Device: ", 0), 0u);
  EXPECT_EQ(l[7], "UDID: " + YVAppState::UUID());
  // The identifier goes into the mail without dashes; the line above alone would accept them if
  // UUID() itself gave some.
  EXPECT_EQ(l[7].find('-'), std::string::npos);
  EXPECT_EQ(l[8].rfind("System Version: ", 0), 0u);
  EXPECT_EQ(l[9], "Yarvo Version: Yarvo " + platform::applicationVersion());
  EXPECT_EQ(l[10].rfind("Device IP Address: ", 0), 0u) << "the address line follows the version line";
  // The prefix alone would also match an empty address, so something has to follow it.
  EXPECT_GT(l[10].size(), std::string("Device IP Address: ").size());
}

// The two server lines come between the version and the device's address: 11 lines become 13, and
// the address moves from index 10 to 12.
TEST_F(HelpPageTest, TheMailBodyWithAServerNamesItsVersionAndAddress) {
  // No server answers here: its streaming connection stays a closed double.
  struct ClosedStream : ServerStream {
    StreamState sState() override { return kNotOpened; }
    bool isConnected() override { return false; }
    // Connecting and disconnecting do nothing, so giving the server this stream opens no
    // connection.
    void createStream(bool) override {}
    void disconnect(bool) override {}
  };
  // The context is remade before the server is created, so that the factory for the closed stream
  // is in place by the time the server can ask for one.
  test::remakeModelContext([](ModelContext::Options& options) {
    options.streamFactory = [](const std::shared_ptr<YVServer>&) { return std::make_shared<ClosedStream>(); };
  });
  auto server = YVServer::initWithURLString("http://127.0.0.1:9000");
  ASSERT_NE(server, nullptr);
  server->setVersion("8.3.1");
  YVServer::setCurrentServer(server);
  const auto l = lines(HelpTextView::_createHelpMail());
  ASSERT_EQ(l.size(), 13u);
  EXPECT_EQ(l[9], "Yarvo Version: Yarvo " + platform::applicationVersion());
  EXPECT_EQ(l[10], "Server Version: 8.3.1");
  EXPECT_EQ(l[11], "Server Address: " + server->baseURL().absoluteString());
  EXPECT_EQ(l[12].rfind("Device IP Address: ", 0), 0u);
  // The current server is shared by the whole process and clearState() does not touch it, so it is
  // taken back here.
  YVServer::setCurrentServer(nullptr);
}

TEST_F(HelpPageTest, TheSupportMailGoesToTheDesktopsMailProgram) {
  configure();
  recordOpens();
  HelpTextView* page = showHelpScreen();
  page->buttonFor("mailZinnek")->sendActionsForControlEvents(ControlEvent::TouchUpInside);
  ASSERT_EQ(opened.size(), 1u);
  // Only the start is compared, as the body goes on with values of this machine. Spaces become %20
  // and the exclamation mark %21, because subject and body are parts of a URL.
  EXPECT_EQ(
      opened[0].rfind("mailto:support@example.org?subject=I%20Need%20Help%20With%20Yarvo%21&body=Dear%20Zinnek", 0),
      0u);
  // The body is built with plain line feeds, as lines() shows, but a mailto address carries each
  // line break as carriage return and line feed.
  EXPECT_NE(opened[0].find("%0D%0A"), std::string::npos);
  // An opener that accepts leaves no alert behind; the next test has the other outcome.
  EXPECT_EQ(ButtonDialog::visibleCount(), 0u);
}

TEST_F(HelpPageTest, ARefusingDesktopGivesTheMailErrorAlert) {
  recordOpens(false);
  // The address is passed in directly and the page has no parent, so the alert depends neither on
  // the settings nor on a screen around the page.
  HelpTextView page;
  page._sendMail("support@example.org");
  // The desktop is asked once, and its refusal leads to the alert rather than to another try.
  ASSERT_EQ(opened.size(), 1u);
  auto* alert = dynamic_cast<AlertView*>(ButtonDialog::topmostVisible());
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), "Mail Error");
  EXPECT_EQ(alert->message(), "Mail is disabled on this device");
  ASSERT_EQ(alert->numberOfButtons(), 1);
  EXPECT_EQ(alert->buttonTitleAtIndex(alert->cancelButtonIndex()), "OK");
  // Visible dialogs are counted for the whole process, so the alert is closed here and not left to
  // the tests that follow.
  alert->dismissWithClickedButtonIndex(0, false);
}

TEST_F(HelpPageTest, TutorialsArePresentedByTheParentAndWriteTheirMarkAgain) {
  HelpTextView* page = showHelpScreen();
  // Removing the mark first makes the check below prove that this presentation wrote it, and not
  // an earlier one.
  YVAppState::removeAppStateForKey(Value("ModeHelp"));
  page->buttonFor("tutorialMode")->sendActionsForControlEvents(ControlEvent::TouchUpInside);
  Scheduler::main().advance(1);
  EXPECT_NE(dynamic_cast<YVHMode*>(nav->modalViewController()), nullptr);
  EXPECT_EQ(YVAppState::getAppStateForKey(Value("ModeHelp")), Value("1.2"));
  // The tutorial is closed and given its time to go, so that the empty modal checked below speaks
  // for tutorialMainScreenPad() alone, which presents nothing.
  static_cast<YVHBase*>(nav->modalViewController())->dismissMe();
  Scheduler::main().advance(1);
  page->tutorialMainScreenPad();
  Scheduler::main().advance(1);
  EXPECT_EQ(nav->modalViewController(), nullptr);

  HelpTextView orphan;
  orphan.tutorialPlayers();  // no parent: nothing to present it
  EXPECT_EQ(orphan.parent(), nullptr);
}

TEST_F(HelpPageTest, TheLicencePageShowsTheLicenceFileAndStaysEmptyWithoutIt) {
  HelpTextView* page = showHelpScreen();
  page->buttonFor("copyrightScreen")->sendActionsForControlEvents(ControlEvent::TouchUpInside);
  Scheduler::main().advance(1);
  ViewController* licences = nav->topViewController();
  // Makes sure that something was pushed at all; otherwise the checks below would be made on the
  // help screen itself.
  ASSERT_NE(licences, help.get());
  EXPECT_EQ(licences->title(), "Copyright");
  auto* text = dynamic_cast<TextView*>(licences->view());
  ASSERT_NE(text, nullptr);
  EXPECT_NE(text->text().find("Qt 6"), std::string::npos);
  EXPECT_NE(text->text().find("libFLAC"), std::string::npos);
  EXPECT_FALSE(text->isEditable());
  // Not editable but still open to touches, which a long text needs for scrolling.
  EXPECT_TRUE(text->isUserInteractionEnabled());
  // Back to the help screen, so that the next licence page is a new one on top of it.
  nav->popViewControllerAnimated(false);

  // An existing but empty directory serves as resources, so the licence file is what is lacking
  // and not the place for it.
  const std::string empty = platform::paths::join(test::testHome(), "no-resources");
  platform::files::ensureDirectory(empty);
  setenv("YARVO_RESOURCES", empty.c_str(), 1);
  page->copyrightScreen();
  unsetenv("YARVO_RESOURCES");
  Scheduler::main().advance(1);
  auto* blank = dynamic_cast<TextView*>(nav->topViewController()->view());
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(blank->text(), "");
}

// Goes through the sources of the title: a given one, one from a request, the string table's entry
// for HELP, and "Help" when there is none of these.
TEST_F(HelpPageTest, TheHelpScreenIsTitledByItsItemElseHelp) {
  EXPECT_EQ(help->title(), "Help");
  EXPECT_EQ(BVHelp(std::string("Hilfe"), Value()).title(), "Hilfe");
  ScreenRequest request;
  request.title = "Support";
  EXPECT_EQ(BVHelp::make(request)->title(), "Support");
  YVAppState::addGlobalDict(Value{{"HELP", "Aide"}});
  EXPECT_EQ(BVHelp().title(), "Aide");
  // Strings added to the global table survive clearState(), so later tests would see "Aide"
  // without this.
  YVAppState::removeGlobalDictString("HELP");
}

TEST_F(HelpPageTest, TheHelpScreenScrollsItsPageAndLeadsToNowPlaying) {
  HelpTextView* page = showHelpScreen();
  auto* scroll = dynamic_cast<ScrollView*>(help->view());
  ASSERT_NE(scroll, nullptr);
  // The scroll view moves over exactly its content size. Were it smaller than the page, the lower
  // part could not be reached.
  EXPECT_EQ(scroll->contentSize(), page->view()->frame().size);
  EXPECT_EQ(page->parent(), help.get());
  EXPECT_EQ(page->navigation(), nav.get());
  EXPECT_TRUE(scroll->showsVerticalScrollIndicator());

  auto* right = help->navigationItem()->rightBarButtonItem();
  ASSERT_NE(right, nullptr);
  auto* button = dynamic_cast<YVZinnekButton*>(right->customView());
  ASSERT_NE(button, nullptr);
  // The target has to be registered before the tap, as SetUp() left the registry empty.
  auto nowPlaying = test::registerFakeNowPlaying();
  test::FakeShell shell;
  button->sendActionsForControlEvents(ControlEvent::TouchUpInside);
  Scheduler::main().advance(1);
  EXPECT_EQ(nav->topViewController(), nowPlaying.get());
  // Called while Now Playing is already on top. The stack stays at two, the help screen and Now
  // Playing, so repeated calls do not pile up screens.
  help->showNowPlaying();
  Scheduler::main().advance(1);
  EXPECT_EQ(nav->viewControllers().size(), 2u) << "not pushed twice";
}

// Follows the splash through its life: presented over a host, a licence page pushed inside it, a
// tutorial over it, and at last its own dismissal. Each stage starts from what the one before has
// cleaned up.
TEST_F(HelpPageTest, TheSplashHoldsTheHelpPageInANavigationOfItsOwn) {
  recordOpens();
  configure();
  auto host = std::make_shared<ViewController>();
  window->setRootViewController(host);
  auto splash = std::make_shared<YVSplashHelp>();
  host->presentModalViewController(splash, true);
  Scheduler::main().advance(1);
  ASSERT_EQ(host->modalViewController(), splash.get());
  EXPECT_EQ(splash->dismissButton()->titleForState(ControlState::Normal), "Thank You!");
  EXPECT_NE(splash->copyrightString()->text().find(platform::applicationVersion()), std::string::npos);
  EXPECT_EQ(splash->helpLinkString()->text(), "You can get back to this help screen through \"Back->More->Help\"");
  EXPECT_EQ(splash->copyrightString()->textColor(), Color::rgb255(23, 59, 102));
  EXPECT_EQ(splash->view()->backgroundColor(), Color::rgb255(199, 217, 240));
  // The splash keeps to portrait: turning to landscape is refused.
  EXPECT_FALSE(splash->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::LandscapeLeft));
  EXPECT_TRUE(splash->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::Portrait));

  HelpTextView* page = splash->helpController();
  ASSERT_NE(page, nullptr);
  // The splash is the page's parent here, as BVHelp is on the help screen. It is the parent that
  // decides where pushed pages and tutorials appear.
  EXPECT_EQ(page->parent(), splash.get());
  EXPECT_EQ(splash->scrollView()->contentSize(), page->view()->frame().size);
  // The licence page goes onto the splash's own navigation, which shows
  // its bar with the way back only then.
  NavigationController* own = splash->helpNavigation();
  EXPECT_TRUE(own->isNavigationBarHidden());
  page->copyrightScreen();
  Scheduler::main().advance(1);
  EXPECT_EQ(own->viewControllers().size(), 2u);
  EXPECT_EQ(own->topViewController()->title(), "Copyright");
  EXPECT_FALSE(own->isNavigationBarHidden());
  own->popViewControllerAnimated(false);
  // The pop is not animated, so the bar must be hidden again at once, without the clock advancing.
  EXPECT_TRUE(own->isNavigationBarHidden());
  // Tutorials come up over the splash.
  page->tutorialPlayers();
  Scheduler::main().advance(1);
  EXPECT_NE(dynamic_cast<YVHMultiPlayer*>(splash->modalViewController()), nullptr);
  static_cast<YVHBase*>(splash->modalViewController())->dismissMe();
  Scheduler::main().advance(1);
  // Closing the tutorial takes away only the topmost layer. A dismissal passed on to the host
  // would have removed the splash too.
  EXPECT_EQ(host->modalViewController(), splash.get());

  splash->dismissButton()->sendActionsForControlEvents(ControlEvent::TouchUpInside);
  Scheduler::main().advance(1);
  EXPECT_EQ(host->modalViewController(), nullptr);
}

TEST_F(HelpPageTest, RegistrationOffersTheScreensAndLayoutsByName) {
  // SetUp() emptied the registry, so whatever is found below was put there by this call.
  registerHelpScreens();
  EXPECT_NE(dynamic_cast<BVHelp*>(ScreenRegistry::makeScreen("BVHelp", ScreenRequest()).get()), nullptr);
  EXPECT_NE(dynamic_cast<YVSplashHelp*>(ScreenRegistry::loadLayout<ViewController>(layouts::kSplash).get()), nullptr);
  auto text = ScreenRegistry::loadLayout<ViewController>(help::kTextLayout);
  ASSERT_NE(text, nullptr);
  EXPECT_NE(dynamic_cast<TextView*>(text->view()), nullptr);
  // The argument types are spelled out because the literals themselves are not of type
  // std::string.
  auto page =
      ScreenRegistry::loadLayout<ViewController, std::string, std::string>(help::kTextPage, "Long text", "About");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->title(), "About");
  for (const HelpOverlayKind* kind : {&help::kNowPlaying, &help::kContext, &help::kMode, &help::kMultiPlayer}) {
    auto overlay = std::dynamic_pointer_cast<YVHBase>(HelpOverlayHost::makeOverlay(*kind));
    ASSERT_NE(overlay, nullptr) << kind->className;
    // The overlay carries the key of its own kind, so this notices a factory registered for the
    // wrong kind. One side is made a string to compare text and not pointers.
    EXPECT_EQ(std::string(overlay->table().kind.helpKey), kind->helpKey);
  }
}

TEST(HelpSites, PlainHostsOnly) {
  struct Case {
    const char* text;
    bool plain;
  };
  const Case cases[] = {{"www.example.org", true},
                        {"help.example.org:8443", true},
                        {"192.168.1.2", true},
                        {"", false},
                        {"https://www.example.org", false},
                        {"www.example.org/path", false},
                        {"www.example.org:", false},
                        {"a b", false},
                        {"host:80x", false},
                        {"-host", false},
                        {"user@host", false}};
  for (const auto& c : cases) EXPECT_EQ(help::isPlainHost(c.text), c.plain) << c.text;
}

}  // namespace
}  // namespace yarvo
