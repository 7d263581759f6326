/*
 * Holds the scripts the browser runs in pages and the text handling around them. Text bound for a
 * page is escaped so that it stays inside its quotes, and pasteTrackScript relies on that. The
 * link functions turn typed text into a URL and swap one configured host for another, giving
 * nothing or the unchanged link when that fails.
 */
#include "web/WebPageText.h"

#include <cstdio>

#include "platform/foundation/Text.h"
#include "web/WebHosts.h"

namespace yarvo {

// Replacing the method on the prototype catches every audio element that inherits it. The element
// is kept in a page global, so later scripts can still reach it.
const char* const WebPageText::kAudioHookScript =
    "var YarvoLastAudio = null; Audio.prototype.play = function() { var prefix = 'yarvo:';  YarvoLastAudio = this; "
    "var address = this.src; window.open(prefix + address); };";
const char* const WebPageText::kSelectionScript = "window.getSelection().toString()";
// getAttribute gives the link as written in the page, so relative links arrive relative and the
// receiver has to resolve them.
const char* const WebPageText::kTouchIconsScript =
    "(function() { var r = ''; var links = document.getElementsByTagName('link');"
    " for (var i = 0; i < links.length; i++) { var rel = links[i].getAttribute('rel');"
    " if (rel && rel.indexOf('apple-touch-icon') >= 0) r += links[i].getAttribute('href') + '\\n'; }"
    " return r; })()";
const char* const WebPageText::kTitleScript = "document.title";

std::string WebPageText::javaScriptLiteral(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    // Read as unsigned because a plain char may be signed: UTF-8 bytes from 0x80 up would then be
    // negative and pass for control characters below 0x20.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // U+2028 and U+2029 end a line inside a script: E2 80 A8 / E2 80 A9.
    if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
        (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
      out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
      // With the loop's own step this passes all three bytes. The length test above keeps a
      // sequence cut off at the end from being read past the text; its bytes are copied as they
      // are.
      i += 2;
      continue;
    }
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\'':
        out += "\\'";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04X", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

std::string WebPageText::pasteTrackScript(const std::string& sharingText) {
  // Line breaks are replaced before the escaping, which would otherwise turn them into \n escapes.
  // "A", a line break and "B" are pasted as "A - B".
  std::string oneLine;
  for (char c : sharingText) {
    if (c == '\n') {
      oneLine += " - ";
    } else {
      oneLine += c;
    }
  }
  return "sel = document.activeElement.value += '" + javaScriptLiteral(oneLine) + "';";
}

std::optional<platform::net::URL> WebPageText::linkForTypedText(const std::string& text) {
  // The lowered copy serves only to recognise the scheme. The link is built from the text as
  // typed, since the case of a path can matter.
  const std::string lower = platform::toLowerAscii(text);
  std::string link;
  if (lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0) {
    link = text;
  } else if (text.rfind("//", 0) == 0) {
    link = "http:" + text;
  } else {
    link = "http://" + text;
  }
  platform::net::URL url = platform::net::URL::parse(link);
  if (!url.isValid() || url.host().empty()) return std::nullopt;
  return url;
}

platform::net::URL WebPageText::replacementLink(const platform::net::URL& link) {
  const auto desktop = WebHosts::host(WebHosts::kSoundCloudDesktop);
  const auto mobile = WebHosts::host(WebHosts::kSoundCloudMobile);
  if (!desktop || !mobile || !link.isValid()) return link;
  const std::string& text = link.absoluteString();
  if (text.find("http://" + *desktop) == std::string::npos && text.find("https://" + *desktop) == std::string::npos) {
    return link;
  }
  const std::string marker = "//" + *desktop;
  const size_t first = text.find(marker);
  // The host must occur exactly once after "//". A link that carries it a second time, say inside
  // a query, is left alone.
  if (first == std::string::npos || text.find(marker, first + 1) != std::string::npos) return link;
  // Only the marker is cut out, so the scheme before it and the path and query after it stay as
  // they were.
  platform::net::URL replaced =
      platform::net::URL::parse(text.substr(0, first) + "//" + *mobile + text.substr(first + marker.size()));
  return replaced.isValid() ? replaced : link;
}

}  // namespace yarvo
