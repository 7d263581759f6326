#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"

namespace yarvo {

namespace platform::ui {
class ViewController;
}

// What the shell uses of the sharing, links and web subsystem: the Twitter
// and Facebook sessions, the link checker and the link's play menu. The
// social libraries install them from their registration functions; a
// member left empty answers no, none or nothing (no Twitter or Facebook
// items, links found are logged and go no further). Main thread only.
struct SocialServices {
  // The Twitter manager's stored auto-login flag.
  std::function<bool()> twitterIsEnabled;
  // Logs in from the stored token when not logged in (before the Twitter
  // item is added).
  std::function<void()> twitterAutoLoginIfNecessary;
  // Wires the manager at launch (consumer key and secret, its delegates),
  // and unwires it at termination.
  std::function<void()> initTwitter;
  std::function<void()> endTwitter;

  // The Facebook switch "useYarvoFacebook".
  std::function<bool()> facebookIsEnabled;
  // The URL prefix of the Facebook login's callbacks ("fb" and the
  // application id); empty for none.
  std::function<std::string()> facebookAppUrl;
  // Hands a callback URL to the Facebook session; its answer.
  std::function<bool(const std::string& url)> facebookHandleOpenURL;

  // Queues the check of a link; done is called on the main thread with
  // whether the link is music and the link after redirects (or the music
  // link met on the way).
  using LinkCheckDone = std::function<void(bool isMusic, const std::string& finalUrl)>;
  std::function<void(const std::string& link, LinkCheckDone done)> checkLink;
  // The play menu of a music link with a title (or null): Play, Play next,
  // Add to end and Save to Favorites; null when the link cannot be played.
  std::function<std::shared_ptr<platform::ui::ViewController>(const std::string& link, const Value& title)>
      urlContextMenu;

  static const SocialServices& installed();
  static void install(SocialServices services);
};

}  // namespace yarvo
