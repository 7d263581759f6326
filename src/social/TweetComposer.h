#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace yarvo {

// What the compose screen's link controls show.
struct TweetLinkControls {
  bool switchOn = false;
  bool switchEnabled = false;
  bool switchHidden = true;
  std::string linkText;  // the link label's text (the long link)
  bool linkHidden = true;
  bool linkGrey = false;  // light grey (the link is not sent), else black
  bool imageHidden = true;
  int counter = 0;  // characters left
};

// The arithmetic of a status about a track: the proposed text within the
// 140-character budget ("♪ ", the words, a newline and the link), the room
// left as the text is edited, the include-link switch and the shortened
// link. Lengths count UTF-16 units, as the service does, and no cut splits
// a character. A pure function of the item, its link description
// ("url", "icon", "shortyUrl") and the switch; any thread.
class TweetComposer final {
 public:
  static constexpr size_t kBudget = 140;
  // A link this long or longer is never counted as one.
  static constexpr size_t kLongestLink = 139;
  static constexpr const char* kNote = "\xE2\x99\xAA ";  // "♪ "

  // linkShareData: the description of the item's link, or null.
  TweetComposer(Value trackData, Value linkShareData);

  // The first text and controls: link label, text, first budget, counter.
  std::string setupTweet();
  // The proposed text for the link (or none), setting up the controls.
  std::string _adjustTweetForSizeOfURL(const std::optional<std::string>& link);
  // Whether a text of this many UTF-16 units fits; updates the counter and
  // the switch.
  bool _checkText(size_t proposedLength);
  // The shortener answered; the text to show when the user has changed
  // nothing (rebuilt for the shorter link), else none.
  std::optional<std::string> processShortyURL(const std::string& shortLink, const std::string& longLink,
                                               bool changed, const std::string& currentText);
  // The switch's action: on to off and back; then the counter follows.
  void switchUseURL(const std::string& currentText);
  // The status for the text: the text and, with the switch on, a newline
  // and the link (the short one once known); none when both are empty.
  std::optional<std::string> statusFor(const std::string& text) const;

  const TweetLinkControls& controls() const { return m_controls; }
  const Value& linkShareData() const { return m_link; }
  // The long link, when the item has one to share.
  std::optional<std::string> link() const;

 private:
  // The link counted by the checks: the short one, else the long one;
  // none when absent or too long.
  std::optional<std::string> countedLink() const;

  Value m_track;
  Value m_link;
  TweetLinkControls m_controls;
};

}  // namespace yarvo
