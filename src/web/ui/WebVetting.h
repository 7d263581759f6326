#pragma once

#include <memory>

#include "platform/ui/web/WebView.h"

namespace yarvo {

class LinkData;

// The browser's link vetting, which never waits: a navigation that needs a
// check is refused at once and checked by the queued link checker; what
// the check finds decides what follows. Main-frame navigations only: frames
// load unchecked.
class WebVetting {
 public:
  enum class Step {
    Allow,             // goes on, unchecked
    AllowShowingURL,   // goes on; the URL bar shows its address
    Replace,           // refused; its replacement (SoundCloud's mobile link) loads next
    Check,             // refused; checked, then the outcome decides
    Refuse,            // refused, nothing more (file: links of pages)
  };
  // vetted: the navigation is the reissue of one checked before (its
  // address was marked and the mark taken). hasReplacement: a clicked link
  // that the SoundCloud rewrite changes.
  static Step decide(const platform::ui::WebNavigation& navigation, bool vetted, bool hasReplacement);

  enum class Outcome {
    Menu,     // music: the link menu
    Banner,   // the check failed: the link-error banner
    Reissue,  // anything else: the request loads once more, marked vetted
  };
  static Outcome outcomeOf(const LinkData& record);

  WebVetting() = delete;
};

}  // namespace yarvo
