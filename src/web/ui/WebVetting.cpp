/*
 * Makes the two decisions of link vetting without keeping any state: what to do with a navigation,
 * and what a finished check leads to. The order of the tests matters, since the schemes are looked
 * at before the frame, and a file link is therefore refused inside a frame too.
 */
#include "web/ui/WebVetting.h"

#include <string>

#include "platform/foundation/Text.h"
#include "social/LinkData.h"

namespace yarvo {

using platform::ui::WebNavigationType;

WebVetting::Step WebVetting::decide(const platform::ui::WebNavigation& n, bool vetted, bool hasReplacement) {
  const std::string lower = platform::toLowerAscii(n.url);
  const auto scheme = [&](const char* prefix) { return lower.rfind(prefix, 0) == 0; };
  // Pages the engine makes of text or data need no check.
  if (scheme("about:") || scheme("data:") || scheme("blob:")) return Step::Allow;
  // Local files are neither loaded for a page nor played.
  if (scheme("file:")) return Step::Refuse;
  if (!n.mainFrame) return Step::Allow;
  switch (n.type) {
    // A checked navigation is reissued as a plain load of its address, which would not carry a
    // form's posted data.
    case WebNavigationType::FormSubmitted:
    case WebNavigationType::Reload:
    case WebNavigationType::FormResubmitted:
      return Step::Allow;
    case WebNavigationType::BackForward:
      return Step::AllowShowingURL;
    case WebNavigationType::LinkClicked:
      // Tested before the replacement, so that an address already checked is not refused a second
      // time.
      if (vetted) return Step::AllowShowingURL;
      return hasReplacement ? Step::Replace : Step::Check;
    case WebNavigationType::Other:
      return vetted ? Step::Allow : Step::Check;
  }
  return Step::Check;
}

WebVetting::Outcome WebVetting::outcomeOf(const LinkData& record) {
  // Music wins over an error when a record has both.
  if (record.musicUrl()) return Outcome::Menu;
  if (record.checkError()) return Outcome::Banner;
  return Outcome::Reissue;
}

}  // namespace yarvo
