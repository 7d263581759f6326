/*
 * Proposes a status text for a track, keeps the count of characters left and joins text and link
 * for sending. setupTweet() comes first, because it fills the link label and the controls that
 * later checks read. After that _checkText() judges the length of an edited text, and the switch
 * and the shortener's answer change the state and then run the same check.
 */
#include "social/TweetComposer.h"

#include "platform/foundation/Text.h"
#include "platform/foundation/ValueAccess.h"

namespace yarvo {

namespace {

using platform::utf16Length;
using platform::utf16Prefix;

std::string cut(const std::string& text, size_t units) {
  return utf16Length(text) > units ? utf16Prefix(text, units) : text;
}

}  // namespace

// Anything but an object becomes an empty track or a null link, so later lookups simply find no
// text.
TweetComposer::TweetComposer(Value trackData, Value linkShareData)
    : m_track(trackData.is_object() ? std::move(trackData) : Value::object()),
      m_link(linkShareData.is_object() ? std::move(linkShareData) : Value()) {}

std::optional<std::string> TweetComposer::link() const {
  if (!m_link.is_object()) return std::nullopt;
  auto url = stringForKey(m_link, "url");
  if (!url || url->empty()) return std::nullopt;
  return url;
}

// Prefers the short link once it is stored, so the room grows when the shortener answers.
std::optional<std::string> TweetComposer::countedLink() const {
  if (!m_link.is_object()) return std::nullopt;
  auto chosen = stringForKey(m_link, "shortyUrl");
  if (!chosen || chosen->empty()) chosen = stringForKey(m_link, "url");
  if (!chosen || chosen->empty() || utf16Length(*chosen) >= kLongestLink) return std::nullopt;
  return chosen;
}

std::string TweetComposer::setupTweet() {
  const auto url = link();
  m_controls.linkText = url.value_or("");
  const std::string text = _adjustTweetForSizeOfURL(url);
  // A visible link implies that url holds a value. The link and its newline come off the budget: a
  // 20-unit link leaves 139 - 20 = 119 for the text, note included.
  int first = m_controls.linkHidden ? static_cast<int>(kBudget)
                                    : static_cast<int>(kLongestLink) - static_cast<int>(utf16Length(*url));
  if (first < 0) first = static_cast<int>(kBudget);
  m_controls.counter = first - static_cast<int>(utf16Length(text));
  return text;
}

std::string TweetComposer::_adjustTweetForSizeOfURL(const std::optional<std::string>& link) {
  // The note takes 2 of the 140 units, leaving 138 for the words.
  size_t room = kBudget - 2;
  if (link && !link->empty() && utf16Length(*link) < kLongestLink) {
    m_controls.switchOn = true;
    m_controls.switchEnabled = true;
    m_controls.switchHidden = false;
    m_controls.linkHidden = false;
    m_controls.linkGrey = false;
    m_controls.imageHidden = false;
    // With a 20-unit link this gives 117 units of words; with 2 for the note, 1 for the newline
    // and 20 for the link they make 140.
    room = kBudget - 3 - utf16Length(*link);
  } else {
    m_controls.linkText.clear();
    m_controls.linkHidden = true;
    m_controls.switchOn = false;
    m_controls.switchEnabled = false;
    m_controls.switchHidden = true;
    m_controls.imageHidden = true;
  }
  // A ready text takes the place of title, artist and remote title, and leaves the switch as set
  // above.
  if (auto text = stringForKey(m_track, "text")) return kNote + cut(*text, room);

  std::string words = stringForKey(m_track, "title").value_or("");
  const auto artist = stringForKey(m_track, "artist");
  // The artist joins only when more than 10 units are free: with 138 of room, a title of 127 takes
  // it (cut to the 8 units left after " - "), and one of 128 does not.
  if (!words.empty() && utf16Length(words) > room) {
    words = utf16Prefix(words, room);
  } else if (utf16Length(words) + 10 < room && artist) {
    // Without a title the artist stands alone.
    words = cut(words.empty() ? *artist : words + " - " + *artist, room);
  }
  const auto remote = stringForKey(m_track, "remote_title");
  if (utf16Length(words) + 10 < room && remote) words = cut(words.empty() ? *remote : words + ", " + *remote, room);
  if (remote) {
    // A remote stream's link is not sent unless the user asks.
    m_controls.switchOn = false;
    m_controls.linkGrey = true;
  }
  return kNote + words;
}

// With a 20-unit link the limit is 119 with the switch on and 140 with it off. A text of 125 units
// passes only with the switch off; the switch is then disabled, because turning it on would
// overrun, and the counter shows 15. At 119 units or fewer the switch is enabled again.
bool TweetComposer::_checkText(size_t n) {
  const bool on = m_controls.switchOn;
  const auto counted = countedLink();
  const size_t withLink = counted ? kLongestLink - utf16Length(*counted) : kBudget;
  const size_t inForce = on ? withLink : kBudget;
  // A refused text changes neither the counter nor the switch.
  if (n > inForce) return false;
  if (n > withLink && !on) {
    m_controls.switchEnabled = false;
  } else if (!m_controls.linkText.empty() && n <= withLink) {
    m_controls.switchEnabled = true;
  }
  m_controls.counter = static_cast<int>(inForce) - static_cast<int>(n);
  return true;
}

std::optional<std::string> TweetComposer::processShortyURL(const std::string& shortLink, const std::string& longLink,
                                                           bool changed, const std::string& currentText) {
  // An answer for some other link is not stored with this item.
  if (m_link.is_object() && stringForKey(m_link, "url") == longLink) m_link["shortyUrl"] = shortLink;
  std::optional<std::string> rebuilt;
  if (!changed) {
    rebuilt = _adjustTweetForSizeOfURL(shortLink);
    // The label keeps showing the long link.
    m_controls.linkText = link().value_or("");
  }
  // Needed even when the text stands: with the switch on, going from a 60-unit to a 20-unit link
  // lifts the limit from 79 to 119.
  _checkText(utf16Length(rebuilt.value_or(currentText)));
  return rebuilt;
}

void TweetComposer::switchUseURL(const std::string& currentText) {
  m_controls.switchOn = !m_controls.switchOn;
  m_controls.linkGrey = !m_controls.switchOn;
  _checkText(utf16Length(currentText));
}

std::optional<std::string> TweetComposer::statusFor(const std::string& text) const {
  std::string chosen;
  if (m_controls.switchOn && m_link.is_object()) {
    chosen = stringForKey(m_link, "shortyUrl").value_or("");
    if (chosen.empty()) chosen = stringForKey(m_link, "url").value_or("");
  }
  if (text.empty() && chosen.empty()) return std::nullopt;
  return chosen.empty() ? text : text + "\n" + chosen;
}

}  // namespace yarvo
