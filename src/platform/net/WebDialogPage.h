#pragma once

#include <functional>
#include <string>

#include "platform/net/URL.h"

namespace yarvo::platform::net {

// A service's page shown in an in-app web view to ask the user something
// (a sign-in, an authorisation, a post): once started it names the page to
// load; every navigation of that page goes through decideNavigation, which
// catches the service's return address (so it is never loaded nor handed
// to the desktop) and ends the dialog. The outcome reaches whoever made
// the dialog. Main thread only; the page lives no longer than its maker
// needs it.
class WebDialogPage {
 public:
  enum class Navigation {
    Load,     // a page of the dialog: load it
    Taken,    // the return address of this dialog: close the page
    Refused,  // the return address without what this dialog waits for: not loaded
  };

  virtual ~WebDialogPage() = default;

  // Prepares the dialog; ready gets the page to load, once. A failure
  // reaches the maker and finished.
  virtual void start(std::function<void(const URL& pageUrl)> ready) = 0;
  virtual Navigation decideNavigation(const URL& url) = 0;
  // The user closed the page before it ended.
  virtual void cancel() = 0;
  // The page could not be loaded (error: the web view's text, without the
  // address). Dialogs that cannot go on end here; by default the page
  // stays, as the user may try again.
  virtual void loadFailed(const std::string& error) { (void)error; }
  // Called once the page has nothing more to show (return taken, a
  // failure, or cancelled).
  virtual void setFinished(std::function<void()> finished) = 0;
  virtual bool isFinished() const = 0;
};

// The Twitter sign-in is such a dialog: the request token is asked for
// when it starts, the callback exchanges the verifier for the access token.
using TwitterSignInPage = WebDialogPage;

}  // namespace yarvo::platform::net
