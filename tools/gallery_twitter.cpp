#include "gallery_twitter.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/foundation/CredentialStore.h"
#include "platform/foundation/Scheduler.h"
#include "platform/net/TwitterClient.h"
#include "platform/net/URL.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "social/LinkDataTwitter.h"
#include "social/LocalTwitterStorageDelegate.h"
#include "social/TwitterManager.h"
#include "social/ui/LocalTwitterUIDelegate.h"
#include "social/ui/TimelineViewController.h"
#include "social/ui/TweetViewController.h"
#include "social/ui/TwitterLoginViewController.h"

namespace yarvo::gallery {

using namespace platform;
using namespace platform::ui;

namespace {

// Sample endpoints unless the services are set; the token lives in memory.
void sampleTwitter(bool configured, bool signedIn) {
  sampleSettings({{"YARVO_TWITTER_OAUTH_URL", "https://api.example.org/oauth"},
                  {"YARVO_TWITTER_API_URL", "https://api.example.org/1.1"},
                  {"YARVO_TWITTER_CONSUMER_KEY", "samplekey000000000"},
                  {"YARVO_TWITTER_CONSUMER_SECRET", "samplesecret0000000000000000000000000000000"}},
                 configured);
  CredentialStore::useInMemoryStore();
  static LocalTwitterStorageDelegate s_storage;
  TwitterManager::resetInstance();
  auto& manager = TwitterManager::getInstance();
  manager.setStorageDelegate(&s_storage);
  manager.setUiDelegate(&LocalTwitterUIDelegate::getInstance());
  s_storage.storeAutoLogin(signedIn);
  s_storage.storeAccessToken(signedIn ? net::TwitterClient::accessTokenText("sample", "sample", "sample") : "");
}

std::shared_ptr<ViewController> setupScreen(bool configured) {
  sampleTwitter(configured, configured);
  return std::make_shared<NavigationController>(
      std::make_shared<TwitterLoginViewController>("Twitter Setup", Value()));
}

std::shared_ptr<LinkDataTwitter> tweet(const std::string& author, const std::string& text, double sent,
                                       const std::string& link, bool music) {
  auto record = std::make_shared<LinkDataTwitter>();
  record->setAuthor(author);
  record->setMessage(text);
  record->setDateSent(sent);
  if (!link.empty()) {
    record->setContentUrl(net::URL::parse(link));
    record->setFinalUrl(net::URL::parse(link));
    record->setUrlChecked(true);
    record->setMusicUrl(music);
  }
  return record;
}

// The timeline with its rows; the manager is signed out, so no page is
// asked for and the rows are the gallery's own.
std::shared_ptr<ViewController> timelineScreen() {
  sampleTwitter(true, false);
  TwitterManager::getInstance().setUiDelegate(nullptr);
  return std::make_shared<NavigationController>(std::make_shared<TimelineViewController>("Twitter", Value()));
}

void fillTimeline(ViewController& root) {
  auto* timeline = dynamic_cast<TimelineViewController*>(static_cast<NavigationController&>(root).topViewController());
  if (!timeline) return;
  timeline->updateTimeline({
      tweet("Harbour Radio", "Now on air: the morning show with new songs from the coast", 1230000000,
            "http://radio.example.org/stream.mp3", true),
      tweet("Early Risers", "Our new record is out today! Read the story behind Morning Songs", 1229990000,
            "http://www.example.org/news/morning-songs", false),
      tweet("A Listener", "Listening to the rain and an old record. Nothing to link, just a quiet evening.",
            1229980000, "", false),
  });
}

}  // namespace

std::vector<StructureDemo> twitterDemos() {
  return {
      {"twitter-setup", "Twitter Setup, signed in", [] { return setupScreen(true); }, {}},
      {"twitter-setup-unconfigured", "Twitter Setup, not configured", [] { return setupScreen(false); }, {}},
      {"twitter-compose", "New Tweet with a link",
       [] {
         sampleTwitter(true, true);
         auto host = std::make_shared<ViewController>();
         host->view()->setBackgroundColor(Color::rgb255(243, 247, 252));
         return host;
       },
       [](Window&, ViewController& root) {
         root.presentModalViewController(
             std::make_shared<TweetViewController>(Value{{"title", "Morning Song"},
                                                         {"artist", "The Early Risers"},
                                                         {"url", "http://www.example.org/songs/morning-song"}}),
             false);
       }},
      {"twitter-timeline", "Twitter timeline: music and web rows", timelineScreen,
       [](Window&, ViewController& root) { fillTimeline(root); }},
      {"twitter-timeline-release", "Twitter timeline: Release to refresh...", timelineScreen,
       [](Window& window, ViewController& root) {
         fillTimeline(root);
         auto* timeline =
             dynamic_cast<TimelineViewController*>(static_cast<NavigationController&>(root).topViewController());
         if (!timeline) return;
         Scheduler::main().advance(0.5);
         window.layoutIfNeeded();
         TableView& table = *timeline->tableView();
         timeline->scrollViewWillBeginDragging(table);
         table.setContentOffset({0, -70});
         timeline->scrollViewDidScroll(table);
         Scheduler::main().advance(0.5);
       }},
  };
}

}  // namespace yarvo::gallery
