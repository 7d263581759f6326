#pragma once

#include <optional>
#include <string>

#include "platform/net/URL.h"

namespace yarvo {

// The texts the browser hands to pages and takes from its URL bar.
// Any thread.
class WebPageText {
 public:
  // The audio hook: a page's Audio.play() opens "yarvo:" + the audio's
  // address instead of playing.
  static const char* const kAudioHookScript;
  // The page's selected text.
  static const char* const kSelectionScript;
  // The "href" of every link element whose "rel" holds "apple-touch-icon",
  // each followed by a line break.
  static const char* const kTouchIconsScript;
  static const char* const kTitleScript;

  // Text written between quotes of a page script: backslash, both quote
  // characters, the line and paragraph separators and every other control
  // character escaped, so that no text ends the literal.
  static std::string javaScriptLiteral(const std::string& text);
  // The script that appends the text (line breaks written " - ") to the
  // focused field's value.
  static std::string pasteTrackScript(const std::string& sharingText);

  // A typed or chosen link: "http://" or "https://" (any case) taken as it
  // is, "//" with "http:" in front, anything else with "http://" in front;
  // nothing when that is no URL.
  static std::optional<platform::net::URL> linkForTypedText(const std::string& text);

  // SoundCloud's desktop links as its mobile ones; any other link (or with
  // either host unconfigured) as it is.
  static platform::net::URL replacementLink(const platform::net::URL& link);

  WebPageText() = delete;
};

}  // namespace yarvo
