// The Twitter screens with the manager signed in against a local fake of
// the service (every request's signature checked there).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "browse/ui/BrowseSeams.h"
#include "platform/foundation/CredentialStore.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Scheduler.h"
#include "platform/net/TwitterClient.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonDialog.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "server/appstate/YVAppState.h"
#include "settings/ui/YVError.h"
#include "shell/ScreenRegistry.h"
#include "social/LinkCheckQueue.h"
#include "social/LinkHosts.h"
#include "social/ui/BVRadiosMenus.h"
#include "platform/ui/ImageView.h"
#include "social/LocalTwitterStorageDelegate.h"
#include "social/MusicLinkCache.h"
#include "social/SocialTestSupport.h"
#include "social/TwitterManager.h"
#include "social/ui/LocalTwitterUIDelegate.h"
#include "social/ui/SocialUiTestSupport.h"
#include "social/ui/TimelineViewController.h"
#include "social/ui/TweetViewController.h"
#include "social/ui/TwitterLoginViewController.h"
#include "social/ui/TwitterScreens.h"
#include "social/ui/TwitterSignInScreen.h"
#include "support/FakeTwitterService.h"
#include "support/ui/ScreenStage.h"
#include "support/ui/UiTestSupport.h"

namespace yarvo {
namespace {

namespace ui = platform::ui;
using platform::net::URL;

constexpr const char* kKey = "consumerkey123456A";
constexpr const char* kSecret = "consumersecretconsumersecretconsumersecret1";
constexpr const char* kCallback = "yarvo-test-callback://signin/done";

// The result tells whether the condition came true before the limit of 10 ran out, so ASSERT_TRUE
// around it turns a missing answer into a failure and not a hang. It turns the real run loop,
// which the replies of the local servers need, while the scheduler stays on virtual time.
bool waitFor(const std::function<bool()>& done) { return platform::runloop::runUntil(done, 10); }

// Builds one status as the service would send it. The author's name comes from the id, so id 1
// gives "Author 1". The list of links is present even when it is empty, and a link is given as its
// own expanded form.
std::string status(int id, const std::string& text, const std::string& link = "") {
  Value s = {{"id", id}, {"text", text}, {"created_at", "Wed Aug 27 13:08:45 +0000 2008"},
             {"user", {{"name", "Author " + std::to_string(id)}}}};
  s["entities"]["urls"] = Value::array();
  if (!link.empty()) s["entities"]["urls"].push_back({{"url", link}, {"expanded_url", link}});
  return toJsonText(s);
}

// A made browser screen that remembers its link.
struct MadeBrowser : ui::ViewController {
  std::string link;
};

struct TwitterScreensTest : test::SocialUiFixture, test::ScreenStage {
  test::FakeTwitterService service{kKey, kSecret};
  test::ScopedServiceSettings settings;
  LocalTwitterStorageDelegate storage;
  std::vector<std::shared_ptr<MadeBrowser>> browsers;

  void SetUp() override {
    SocialUiFixture::SetUp();
    platform::Scheduler::main().useVirtualClock(true);
    // Credentials are kept in memory, so a test neither reads nor changes those of the desktop
    // user.
    platform::CredentialStore::useInMemoryStore();
    MusicLinkCache::shared().clear();
    for (const char* key : {"autoLogin", "authData", "twitterOnHome"}) YVAppState::removeAppStateForKey(Value(key));
    // The addresses and keys are set before the manager is made anew, so nothing it reads can
    // still point to the real service.
    configure();
    TwitterManager::resetInstance();
    LocalTwitterUIDelegate::getInstance().reset();
    TwitterManager::setOAuthKey(kKey, kSecret);
    // The manager gets a plain pointer to a member of this fixture. TearDown therefore resets the
    // manager while `storage` still exists.
    manager().setStorageDelegate(&storage);
    manager().setUiDelegate(&LocalTwitterUIDelegate::getInstance());
    // This has to follow the base set-up, which clears the registry.
    registerContextMenus();
    ScreenRegistry::registerLayout(
        twitter::kWebsiteLayout,
        std::function<std::shared_ptr<ui::ViewController>(URL, ui::NavigationController*)>(
            [this](URL link, ui::NavigationController* navigation) {
              auto made = std::make_shared<MadeBrowser>();
              made->link = link.absoluteString();
              browsers.push_back(made);
              // The factory pushes the screen itself, without animation, so it is on top as soon
              // as the tap's handler returns. The copy in `browsers` keeps it alive for the
              // checks.
              navigation->pushViewController(made, false);
              return made;
            }));
    window = test::makeTestWindow();
    window->makeKeyAndVisible();
  }
  void TearDown() override {
    // An alert left open by a test would still be the topmost dialog in the next one, so it is
    // dismissed before its window closes.
    if (auto* alert = ui::ButtonDialog::topmostVisible()) alert->dismissWithClickedButtonIndex(0, false);
    if (window) window->close();
    window.reset();
    nav.reset();
    // Delayed work of the closed screens comes due here, while the delegate and the manager are
    // still set up.
    advance(3);
    LocalTwitterUIDelegate::getInstance().reset();
    TwitterManager::resetInstance();
    // Link checks run in a queue shared by the whole process. Waiting for them keeps a late result
    // out of the next test. The outcome is ignored, so a check that does not end within the limit
    // does not fail the test.
    platform::runloop::runUntil([] { return LinkCheckQueue::shared().running() == 0; }, 2);
    platform::Scheduler::main().useVirtualClock(false);
    for (const char* key : {"autoLogin", "authData", "twitterOnHome"}) YVAppState::removeAppStateForKey(Value(key));
    SocialUiFixture::TearDown();
  }

  void configure() {
    settings.set("twitter", "oauth_url", service.oauthUrl());
    settings.set("twitter", "api_url", service.apiUrl());
    settings.set("twitter", "consumer_key", kKey);
    settings.set("twitter", "consumer_secret", kSecret);
    settings.set("twitter", "callback_url", kCallback);
  }
  static TwitterManager& manager() { return TwitterManager::getInstance(); }

  // Signs in without a web page: the fake's own token is stored as if from an earlier session, and
  // the manager then picks it up. Both the token and the switch must be stored before the
  // automatic sign-in is asked for.
  void signInFromStore() {
    storage.storeAccessToken(platform::net::TwitterClient::accessTokenText(service.accessToken(),
                                                                            service.accessSecret(), "me"));
    storage.storeAutoLogin(true);
    manager().doAutoLoginIfNecessary();
    ASSERT_TRUE(manager().isLoggedIn());
  }
  // Gives the page numbers in the order in which the fake received the requests. A request without
  // a "page" parameter adds no entry.
  std::vector<int> askedPages() const {
    std::vector<int> pages;
    for (const auto& request : service.timelineRequests())
      for (const auto& [k, v] : request)
        if (k == "page") pages.push_back(std::stoi(v));
    return pages;
  }
  std::shared_ptr<TimelineViewController> showTimeline() {
    auto timeline = std::make_shared<TimelineViewController>("Twitter", Value());
    show(timeline);
    return timeline;
  }
};

// --- the timeline ---

TEST_F(TwitterScreensTest, UpUpDownAsksPagesTwoThreeOne) {
  // The sign-in comes before the screen is shown, because showing it already asks for page 1.
  signInFromStore();
  service.setPage(1, "[" + status(1, "one") + "]");
  service.setPage(2, "[" + status(2, "two") + "]");
  service.setPage(3, "[" + status(3, "three") + "]");
  auto timeline = showTimeline();
  ASSERT_TRUE(waitFor([&] { return timeline->items().size() == 1; }));
  // An upward refresh asks for the next page and appends its rows, so the list grows from one to
  // two to three. A downward one starts again at page 1 and replaces them all.
  timeline->refresh(true);
  ASSERT_TRUE(waitFor([&] { return timeline->items().size() == 2; }));
  timeline->refresh(true);
  ASSERT_TRUE(waitFor([&] { return timeline->items().size() == 3; }));
  EXPECT_EQ(timeline->items()[2]->message(), "three");
  timeline->refresh(false);
  // The fourth request is awaited first, then the shorter list. Since the list held three rows
  // before, a size of one can only come from the new answer.
  ASSERT_TRUE(waitFor([&] { return askedPages().size() == 4; }));
  ASSERT_TRUE(waitFor([&] { return timeline->items().size() == 1; }));
  EXPECT_EQ(askedPages(), (std::vector<int>{1, 2, 3, 1}));
  // The fake checks the signature of each request it gets, so this covers all four pages.
  EXPECT_EQ(service.badSignatures(), 0u);
  auto* cell = timeline->tableView()->cellForRowAtIndexPath({0, 0});
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(dynamic_cast<ui::Label*>(cell->contentView()->viewWithTag(TimelineViewController::kAuthorTag))->text(),
            "Author 1");
}

TEST_F(TwitterScreensTest, AnEmptyPageEndsTheLoadingState) {
  signInFromStore();
  auto timeline = showTimeline();
  ASSERT_TRUE(waitFor([&] { return askedPages().size() == 1; }));
  // The first answer brought no rows. The pull to -60 is past the 52 that start a load, and this
  // load must end as well although nothing arrives to fill the table.
  timeline->scrollViewWillBeginDragging(*timeline->tableView());
  timeline->tableView()->setContentOffset({0, -60});
  timeline->scrollViewDidEndDragging(*timeline->tableView(), false);
  EXPECT_TRUE(timeline->isLoading());
  ASSERT_TRUE(waitFor([&] { return !timeline->isLoading(); }));
}

TEST_F(TwitterScreensTest, ATapSkipsOneReload) {
  signInFromStore();
  service.setPage(1, "[" + status(1, "no link") + "]");
  auto timeline = showTimeline();
  ASSERT_TRUE(waitFor([&] { return timeline->items().size() == 1; }));
  // A tap arms a single skip, so that coming back from the opened screen does not reload the list.
  // The first viewDidAppear uses it up and the second one asks for the page again.
  timeline->handleCellClicked({0, 0});
  EXPECT_FALSE(timeline->reloadData());
  timeline->viewDidAppear(false);
  // Five turns of 0.02 give a wrongly sent request time to reach the fake. Checking at once would
  // pass even if one were on its way.
  for (int i = 0; i < 5; ++i) platform::runloop::runUntil([] { return false; }, 0.02);
  EXPECT_EQ(askedPages().size(), 1u);
  timeline->viewDidAppear(false);
  ASSERT_TRUE(waitFor([&] { return askedPages().size() == 2; }));
}

// The tap routing table: no link, error, music, unchecked, checked only in
// the manager.
TEST_F(TwitterScreensTest, TapsRouteByTheLinkCheck) {
  // Nobody is signed in here, so no page arrives to replace the four records handed over below.
  auto timeline = showTimeline();
  auto record = [](const std::string& link) {
    auto r = std::make_shared<LinkDataTwitter>();
    r->setMessage("m");
    if (!link.empty()) r->setContentUrl(URL::parse(link));
    return r;
  };
  auto none = record("");
  // A check that ended with an error counts as checked; the error text is what sends the tap to
  // the error view.
  auto error = record("http://broken.example/");
  error->setUrlChecked(true);
  error->setCheckError("timed out");
  auto music = record("http://music.example/song.mp3");
  music->setUrlChecked(true);
  music->setMusicUrl(true);
  music->setFinalUrl(URL::parse("http://music.example/song.mp3"));
  auto unchecked = record("http://web.example/page");
  timeline->updateTimeline({none, error, music, unchecked});
  settleUi();

  // A row without a link does nothing: no menu, no browser, and the timeline stays the one screen
  // on the stack.
  timeline->handleCellClicked({0, 0});
  EXPECT_TRUE(menus.empty());
  EXPECT_TRUE(browsers.empty());
  EXPECT_EQ(nav->viewControllers().size(), 1u);

  timeline->handleCellClicked({0, 1});
  // The error is shown inside the timeline's own view and not as a screen of its own.
  ASSERT_NE(timeline->view()->viewWithTag(YVError::kViewTag), nullptr);

  timeline->handleCellClicked({0, 2});
  ASSERT_EQ(menus.size(), 1u);
  settleUi();
  EXPECT_EQ(nav->topViewController(), menus[0].get());
  // The menu is taken off again so that the last tap starts from the timeline, as the others did.
  nav->popViewControllerAnimated(false);
  settleUi();

  // A link that has not been checked yet opens in the browser, without waiting for its check.
  timeline->handleCellClicked({0, 3});
  ASSERT_EQ(browsers.size(), 1u);
  EXPECT_EQ(browsers[0]->link, "http://web.example/page");
  EXPECT_EQ(nav->topViewController(), browsers[0].get());
}

TEST_F(TwitterScreensTest, ACheckKeptOnlyByTheManagerIsUsedAndReplacesTheRow) {
  // The link's own server never answers, so the queued check stays open.
  test::FakeHttpServer web;
  // The handler takes the request and sends no reply. The result passed in below is thus the one
  // that counts, and the queue cannot overtake it.
  web.fallback([](const test::FakeHttpRequest&, const std::shared_ptr<test::FakeHttpExchange>&) {});
  signInFromStore();
  auto timeline = showTimeline();
  // The first load has to be over, or its answer could replace the row that is fed in next.
  ASSERT_TRUE(waitFor([&] { return askedPages().size() == 1 && !timeline->isLoading(); }));
  // The status is handed to the manager directly, as if a page had arrived, and reaches the screen
  // through the delegate.
  manager().statusesReceived(parseJson("[" + status(5, "song", web.baseURL() + "x") + "]"), "page");
  ASSERT_EQ(timeline->items().size(), 1u);
  const auto shown = timeline->items()[0];
  // The result is put on a copy. Changing the shown record itself would mark the row as checked,
  // and the case under test would be gone.
  auto checked = std::make_shared<LinkDataTwitter>(*shown);
  checked->setUrlChecked(true);
  checked->setMusicUrl(true);
  checked->setFinalUrl(URL::parse("http://music.example/x.mp3"));
  // The check ends while the screen does not hear of it.
  auto& delegate = LocalTwitterUIDelegate::getInstance();
  // Without a controller the delegate has no screen to tell, so the manager alone keeps the
  // result. The timeline is put back before the tap, and its row is still unchecked.
  delegate.setTimelineController(nullptr);
  manager().getLinkCheckResult(checked);
  delegate.setTimelineController(timeline);
  EXPECT_FALSE(timeline->items()[0]->urlChecked());

  timeline->handleCellClicked({0, 0});
  // The pointers are compared, not the contents: the tap must put the manager's record in the row.
  // It is then treated as music, so a menu opens where the unchecked record would have opened the
  // browser.
  EXPECT_EQ(timeline->items()[0], checked);
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_TRUE(browsers.empty());
}

TEST_F(TwitterScreensTest, ASoundSiteRowTakesItsIconWithoutACheck) {
  test::FakeHttpServer sounds;
  // The sound site's host is set to the local server, so a link to that server is taken for one of
  // the site's own.
  settings.link(LinkHosts::kSoundCloud, test::hostOf(sounds));
  auto timeline = showTimeline();
  auto record = std::make_shared<LinkDataTwitter>();
  record->setMessage("a set");
  record->setContentUrl(URL::parse(sounds.baseURL() + "artist/set"));
  record->setFinalUrl(record->contentUrl());
  // The record is already marked as checked, which leaves nothing to ask the server. The request
  // count at the end confirms that the icon came from the host's name alone.
  record->setUrlChecked(true);
  record->setMusicUrl(true);
  timeline->updateTimeline({record});
  settleUi();
  auto* cell = timeline->tableView()->cellForRowAtIndexPath({0, 0});
  ASSERT_NE(cell, nullptr);
  auto* icon = dynamic_cast<ui::ImageView*>(cell->accessoryView());
  ASSERT_NE(icon, nullptr);
  const std::string expected = BVRadiosMenus::playButtonImage(LinkHosts::kSoundCloud).pngData();
  // The expected picture must have content, or two missing images would compare as equal.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(icon->image().pngData(), expected);
  EXPECT_EQ(sounds.requestCount(), 0u);
}

// An accessory narrows a row's content view; the author's name keeps its
// room up to the date's text, with a play button, a disclosure or neither.
TEST_F(TwitterScreensTest, AnAuthorsNameKeepsItsRoomBesideTheDateWhateverTheAccessory) {
  auto timeline = showTimeline();
  std::vector<std::shared_ptr<LinkDataTwitter>> records;
  // Kind 0 has no link and gets no accessory. Kind 1 is checked music and gets the play button.
  // Kind 2 is checked but not music and gets the disclosure.
  for (int kind = 0; kind < 3; ++kind) {
    auto record = std::make_shared<LinkDataTwitter>();
    record->setTheId(Value(kind));
    record->setAuthor("Harbour Radio");
    record->setMessage("On air now");
    record->setDateSent(1766960100);
    if (kind > 0) {
      record->setContentUrl(URL::parse("http://127.0.0.1:9/stream.mp3"));
      record->setFinalUrl(record->contentUrl());
      record->setUrlChecked(true);
      record->setMusicUrl(kind == 1);
    }
    records.push_back(record);
  }
  timeline->updateTimeline(records);
  settleUi();
  for (int row = 0; row < 3; ++row) {
    auto* cell = timeline->tableView()->cellForRowAtIndexPath({0, row});
    ASSERT_NE(cell, nullptr);
    auto* author = dynamic_cast<ui::Label*>(cell->contentView()->viewWithTag(TimelineViewController::kAuthorTag));
    auto* date = dynamic_cast<ui::Label*>(cell->contentView()->viewWithTag(TimelineViewController::kDateTag));
    ASSERT_TRUE(author && date);
    ASSERT_FALSE(date->text().empty());
    // An accessory may be a view or a type, so either one counts. Row 0 must have neither, rows 1
    // and 2 at least one.
    EXPECT_EQ(row > 0, cell->accessoryView() != nullptr ||
                           cell->accessoryType() != ui::TableViewCellAccessoryType::None) << row;
    // The label is asked for its natural width with 1000 points to spare, so a narrower frame
    // would mean that the name is cut off.
    EXPECT_GE(author->frame().width(), author->sizeThatFits({1000, author->frame().height()}).width) << row;
    // The date's text sits at the right of its frame, so its left edge is the frame's end less the
    // text's width. With an end at 300 and a text 60 wide, the name would have to stop by 240.
    EXPECT_LE(author->frame().maxX(), date->frame().maxX() - date->sizeThatFits(date->frame().size).width) << row;
  }
}

// --- compose ---

TEST_F(TwitterScreensTest, TweetSendsOnceAndLosingTheFocusSendsNothing) {
  signInFromStore();
  auto compose = std::make_shared<TweetViewController>(Value{{"title", "Song"}, {"artist", "Band"}});
  // The composer is shown modally, so a plain screen has to be there to present it.
  show(std::make_shared<ui::ViewController>());
  nav->presentModalViewController(compose, false);
  settleUi();
  EXPECT_EQ(compose->textView()->text(), std::string(TweetComposer::kNote) + "Song - Band");
  EXPECT_EQ(compose->bitLyRequest(), nullptr);  // no link: the shortener does not start
  // Focus is gained and lost without sending. The run loop then turns for a moment, so a status
  // posted by mistake would have reached the fake.
  compose->textView()->becomeFirstResponder();
  compose->textView()->resignFirstResponder();
  for (int i = 0; i < 5; ++i) platform::runloop::runUntil([] { return false; }, 0.02);
  EXPECT_FALSE(compose->cancelled());
  EXPECT_TRUE(service.postedStatuses().empty());

  // The second call comes before the first can have been answered, as with a double click. One
  // status must arrive.
  compose->tweet();
  compose->tweet();
  ASSERT_TRUE(waitFor([&] { return !service.postedStatuses().empty(); }));
  // Waiting goes on after the first status, because a second one would come slightly later.
  for (int i = 0; i < 5; ++i) platform::runloop::runUntil([] { return false; }, 0.02);
  EXPECT_EQ(service.postedStatuses(), std::vector<std::string>{std::string(TweetComposer::kNote) + "Song - Band"});
  // The flag is also set after a successful send, so it marks a finished composer and not just one
  // that was given up.
  EXPECT_TRUE(compose->cancelled());
}

TEST_F(TwitterScreensTest, ControlReturnSendsAndAnEmptyStatusAlerts) {
  signInFromStore();
  auto compose = std::make_shared<TweetViewController>(Value::object());
  show(std::make_shared<ui::ViewController>());
  nav->presentModalViewController(compose, false);
  settleUi();
  // The composer fills in a text of its own, which is emptied here to reach the empty case.
  compose->textView()->setText("");
  ui::KeyEvent key;
  key.key = ui::KeyEvent::Key::Return;
  // Return is sent with the control key held, the combination that sends the tweet.
  key.control = true;
  compose->textView()->keyDown(key);
  auto* alert = dynamic_cast<ui::AlertView*>(ui::ButtonDialog::topmostVisible());
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), "Tweet");
  EXPECT_EQ(alert->message(), "Your tweet is empty!");
  // The empty text ends the composer too, although nothing was posted. TearDown dismisses the
  // alert that is left open.
  EXPECT_TRUE(compose->cancelled());
  EXPECT_TRUE(service.postedStatuses().empty());
}

TEST_F(TwitterScreensTest, TypingPastTheRoomIsRefused) {
  // Two hundred characters are more than a tweet holds, so the composer starts with a full text
  // and a count of 0 left.
  auto compose = std::make_shared<TweetViewController>(Value{{"text", std::string(200, 'x')}});
  show(std::make_shared<ui::ViewController>());
  nav->presentModalViewController(compose, false);
  settleUi();
  EXPECT_EQ(compose->charCount()->text(), "0");
  EXPECT_FALSE(compose->textViewShouldChangeText(*compose->textView(), {0, 0}, "y"));
  // The range starts at 2 and is 3 long. Replacing three characters with two frees one, so the
  // room goes from 0 to 1. Inserting one character without taking any out, as above, would need a
  // room of -1.
  EXPECT_TRUE(compose->textViewShouldChangeText(*compose->textView(), {2, 3}, "yy"));
  EXPECT_EQ(compose->charCount()->text(), "1");
  EXPECT_EQ(compose->charCount()->accessibilityValue(), "1");
  EXPECT_TRUE(compose->changed());
}

// --- setup ---

TEST_F(TwitterScreensTest, TheSetupScreenShowsTheSignedInState) {
  signInFromStore();
  auto setup = std::make_shared<TwitterLoginViewController>("Twitter Setup", Value());
  show(setup);
  EXPECT_EQ(setup->statusLabel()->text(), "Twitter enabled");
  EXPECT_EQ(setup->statusLabel()->textColor(), LoginViewController::enabledGreen());
  EXPECT_TRUE(setup->loginButton()->isEnabled());
  // Showing the screen registers it with the delegate. That is how the sign-out below changes the
  // label at once, with no wait in between.
  EXPECT_EQ(LocalTwitterUIDelegate::getInstance().loginController(), setup.get());
  manager().logOut();
  EXPECT_EQ(setup->statusLabel()->text(), "Twitter disabled");
  EXPECT_FALSE(TwitterManager::isEnabled());
}

TEST_F(TwitterScreensTest, TheSetupScreensColumnStaysCentredOnAWiderPage) {
  auto setup = std::make_shared<TwitterLoginViewController>("Twitter Setup", Value());
  show(setup);
  // Turned to landscape: the page grows wider than the column.
  setup->view()->setFrame(platform::ui::Rect(0, 0, 480, 268));
  const double middle = setup->contentView()->bounds().width() / 2;
  // Half of 480 is 240, which confirms that the content view took on the new width before its
  // parts are measured.
  ASSERT_EQ(middle, 240);
  // The parts may sit in different parent views, so their frames cannot be compared directly.
  // Their bounds are converted to the content view first.
  const auto inContent = [&](const platform::ui::View* part) {
    return part->convertRectToView(part->bounds(), setup->contentView());
  };
  for (const platform::ui::View* part : std::initializer_list<const platform::ui::View*>{
           setup->statusLabel(), setup->explanationLabel(), setup->loginButton(), setup->logoutButton(),
           setup->homeMenuExplanationLabel()}) {
    EXPECT_DOUBLE_EQ(inContent(part).midX(), middle);
  }
  // Both buttons are centred and equally wide, so they share their left and right edges. Measuring
  // the switch's row against the login button covers the other one as well.
  EXPECT_EQ(setup->loginButton()->frame().width(), setup->logoutButton()->frame().width());
  // The switch's row keeps to the column: its label at the buttons' left
  // edge, the switch at their right edge.
  EXPECT_DOUBLE_EQ(inContent(setup->homeMenuLabel()).x(), inContent(setup->loginButton()).x());
  EXPECT_DOUBLE_EQ(inContent(setup->homeMenuSwitch()).maxX(), inContent(setup->loginButton()).maxX());
}

TEST_F(TwitterScreensTest, UnconfiguredTheSetupScreenSaysSoAndOffersNothing) {
  // The stored switch says that Twitter is on. The missing address has to outweigh it, as the last
  // check shows.
  storage.storeAutoLogin(true);
  // These settings belong to this test alone and blank a single entry, which is enough to make the
  // service count as not configured.
  test::ScopedServiceSettings none;
  none.set("twitter", "api_url", "");
  auto setup = std::make_shared<TwitterLoginViewController>("Twitter Setup", Value());
  show(setup);
  EXPECT_EQ(setup->statusLabel()->text(), "Twitter is not configured");
  EXPECT_FALSE(setup->loginButton()->isEnabled());
  EXPECT_FALSE(setup->homeMenuSwitch()->isEnabled());
  EXPECT_FALSE(TwitterManager::isEnabled());
}

TEST_F(TwitterScreensTest, SignsInOnThePageOfTheSignInScreen) {
  // A web page stand-in: loads nothing, but takes the callback as a page
  // would hand it over.
  std::shared_ptr<platform::net::TwitterSignInPage> shownPage;
  std::optional<URL> pageUrl;
  // The page must be registered before the sign-in starts, because the sign-in screen looks for it
  // when it is made. The factory refers to local variables, so it is valid for this test alone;
  // TearDown clears the registry.
  ScreenRegistry::registerLayout(twitter::kSignInWebPage,
                                 twitter::SignInWebPageFactory([&](std::shared_ptr<platform::net::TwitterSignInPage> p) {
                                   shownPage = p;
                                   // The address comes later through this callback, once the fake
                                   // has given out a request token. That is why the test waits for
                                   // `pageUrl` before it goes on.
                                   p->start([&](const URL& url) { pageUrl = url; });
                                   return std::make_shared<ui::View>();
                                 }));
  auto setup = std::make_shared<TwitterLoginViewController>("Twitter Setup", Value());
  show(setup);
  setup->logIn();
  settleUi();
  auto* signIn = dynamic_cast<TwitterSignInScreen*>(setup->modalViewController());
  ASSERT_NE(signIn, nullptr);
  EXPECT_TRUE(signIn->hasWebPage());
  ASSERT_TRUE(waitFor([&] { return pageUrl.has_value(); }));
  // The callback address carries the fake's own token and verifier, as after a real consent.
  // "Taken" means that the page keeps the address for the sign-in and the browser does not load
  // it.
  EXPECT_EQ(shownPage->decideNavigation(URL::parse(std::string(kCallback) + "?oauth_token=" + service.requestToken() +
                                                   "&oauth_verifier=" + service.verifier())),
            platform::net::TwitterSignInPage::Navigation::Taken);
  settleUi();
  // The screen closes as soon as the callback is taken. The exchange for the access token still
  // runs, so the signed-in state has to be awaited separately.
  EXPECT_EQ(setup->modalViewController(), nullptr);
  ASSERT_TRUE(waitFor([&] { return manager().isLoggedIn(); }));
  EXPECT_TRUE(storage.retrieveAutoLogin());
  EXPECT_EQ(setup->statusLabel()->text(), "Twitter enabled");
}

TEST_F(TwitterScreensTest, WithoutTheBrowserTheSignInScreenSaysSoAndCancelEndsTheSignIn) {
  auto setup = std::make_shared<TwitterLoginViewController>("Twitter Setup", Value());
  show(setup);
  // The switch is turned on first, so that finding it off at the end proves that cancelling
  // cleared it.
  storage.storeAutoLogin(true);
  setup->logIn();
  settleUi();
  auto* signIn = dynamic_cast<TwitterSignInScreen*>(setup->modalViewController());
  ASSERT_NE(signIn, nullptr);
  // No web page layout was registered in this test, so the screen opens without one and can still
  // be cancelled.
  EXPECT_FALSE(signIn->hasWebPage());
  signIn->cancel();
  settleUi();
  EXPECT_EQ(setup->modalViewController(), nullptr);
  EXPECT_FALSE(storage.retrieveAutoLogin());
}

}  // namespace
}  // namespace yarvo
