// The link parser of BVRadiosLinks: any link made into the link the server
// plays, with the play button of its service.
#include <functional>
#include <vector>

#include "platform/foundation/RegularExpression.h"
#include "platform/foundation/Text.h"
#include "platform/net/URL.h"
#include "social/BVRadiosLinks.h"
#include "social/LinkChecker.h"
#include "social/LinkDataWebView.h"
#include "social/LinkHosts.h"
#include "social/LinkPattern.h"

namespace yarvo {

namespace {

using platform::joinText;
using platform::splitText;

// Schemes whose links the server must never be handed: local files, inline
// data and scripts, blank pages.
constexpr const char* kUnplayableSchemes[] = {"file:", "data:", "blob:", "javascript:", "about:"};

// Gives nothing both when the pattern yields no expression and when the text does not match.
std::optional<std::string> firstCapture(const std::string& pattern, const std::string& text) {
  const auto expression = platform::RegularExpression::cached(pattern);
  return expression ? expression->firstCapture(text) : std::nullopt;
}

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// The service must be a key of playButtons, or the data carries no icon.
Value playable(const std::string& url, const std::string& service) {
  return BVRadiosLinks::linkData(url, BVRadiosLinks::playButtons(), service);
}

// The marks are the text "1", not a boolean or a number; an unmarked link lacks both keys.
void blockAddAndPlayNext(Value& data) {
  data["blockAdd"] = "1";
  data["blockPlayNext"] = "1";
}

// "spotify:" URIs: the part after the scheme, written again for the server.
std::optional<Value> spotifyURI(const std::string& text) {
  std::string uri;
  if (text.starts_with("spotify://") && text.size() > 10) {
    uri = text.substr(10);
  } else if (text.size() < 9) {
    return std::nullopt;
  } else {
    uri = text.substr(8);
  }
  Value data = playable((contains(uri, ":track:") ? "spotify://" : "spotify:") + uri, "spotify");
  // For "spotify:user:u1:playlist:5" the rest is "user:u1:playlist:5", which holds ":playlist:",
  // so the link plays but is barred from adding and inserting.
  if (contains(uri, ":playlist:")) blockAddAndPlayNext(data);
  return data;
}

// An open link of the music service: its path after the host says what it
// shows ("track", "album", "playlist"...) and which item.
std::optional<Value> spotifyOpenLink(const std::string& text, const std::string& hostAndSlash) {
  // With at most one slash there is no path to take apart, so the link goes on whole. The text is
  // never empty here, because it was found to hold the host, so _addHTTP has a value.
  if (splitText(text, "/").size() <= 2) return playable(*BVRadiosLinks::_addHTTP(text, true), "spotify");
  std::string path = text.substr(text.find(hostAndSlash) + hostAndSlash.size());
  // Drops parameters from the first "&" on; without one, find gives npos and the whole path stays.
  path = path.substr(0, path.find('&'));
  std::vector<std::string> parts;
  for (auto& part : splitText(path, "/")) {
    // Empty parts from doubled or trailing slashes are left out, so they neither shift the kind
    // nor put empty fields into the URI.
    if (!part.empty()) parts.push_back(std::move(part));
  }
  // A page of no item cannot be played.
  if (parts.size() < 2) return std::nullopt;
  const std::string& kind = parts[parts.size() - 2];
  Value data = playable((kind == "track" ? "spotify://" : "spotify:") + joinText(parts, ":"), "spotify");
  if (kind == "playlist") blockAddAndPlayNext(data);
  return data;
}

std::optional<Value> videoLink(const std::string& text) {
  std::string link = *BVRadiosLinks::_addHTTP(text, false);
  if (contains(link, "desktop_uri=")) link = platform::net::percentDecode(link);
  const auto id = firstCapture(R"((?:watch/?\?v=)([^&]+))", link);
  if (!id || id->empty()) return std::nullopt;
  return playable("youtube://" + *id, "youtube");
}

std::optional<Value> lastFmLink(const std::string& text) {
  const auto name = firstCapture("(?:listen/)([^&]+)", *BVRadiosLinks::_addHTTP(text, false));
  if (!name || name->empty()) return std::nullopt;
  return playable("lfm://" + *name, "lastfm");
}

std::optional<Value> pandoraLink(const std::string& text) {
  // Finds the last character that is not a digit; the id is the run of digits after it. A text of
  // digits alone, or one that does not end in a digit, is refused.
  const auto digitsStart = text.find_last_not_of("0123456789");
  if (digitsStart == std::string::npos || digitsStart + 1 == text.size()) return std::nullopt;
  if (splitText(text, "sc=").size() != 2) return std::nullopt;
  return playable("pandora://" + text.substr(digitsStart + 1) + ".mp3", "pandora");
}

std::optional<Value> soundLink(const std::string& text) {
  // The link is checked first so that the address the checker ended at can be played; if that is
  // not valid, the link is played as given.
  const auto record = LinkChecker::checkSingleLink(platform::net::URL::parse(text), platform::net::URL());
  const auto& final = record->finalUrl();
  return playable(final.isValid() ? final.absoluteString() : text, "soundcloud");
}

std::optional<Value> slackerLink(const std::string& text) {
  const auto parts = splitText(text, "sid=");
  if (parts.size() != 2 || parts[1].empty()) return std::nullopt;
  return playable("slacker://" + parts[1] + ".mp3", "slacker");
}

std::optional<Value> napsterLink(const std::string& text) {
  const auto parts = platform::splitTextAtAnyOf(text, "/,");
  if (parts.size() < 3) return std::nullopt;
  std::string id;
  for (size_t i = 1; i + 1 < parts.size(); ++i) {
    if (parts[i] == "tracks") {
      id = parts[i + 1];
      break;
    }
  }
  // The other two forms are tried only while no id was found: first "#track42", then "id=42". Each
  // ends before an "&".
  if (id.empty()) id = firstCapture("(?:#track)([^&]+)", text).value_or("");
  if (id.empty()) id = firstCapture("(?:id=)([^&]+)", text).value_or("");
  if (id.empty()) return std::nullopt;
  return playable("napster://" + id + ".wma", "napster");
}

std::optional<Value> rhapsodyLink(const std::string& text) {
  auto parts = splitText(text, "rcid=tra.");
  if (parts.size() < 2) parts = splitText(text, "rcid=sta.");
  if (parts.size() < 2 || parts.back().empty()) return std::nullopt;
  return playable("rhapd://" + parts.back() + ".mp3", "rhapsody");
}

std::optional<Value> wimpLink(const std::string& text) {
  const auto parts = splitText(text, "/");
  if (parts.size() < 3 || parts[parts.size() - 2] != "track" || parts.back().empty()) return std::nullopt;
  return playable("wimp://" + parts.back() + ".mp3", "wimp");
}

// One row of the web links: the configured host to look for (followed by
// what the row adds) and how a link that holds it is played.
struct WebRow {
  const char* hostKey;
  const char* afterHost;
  // Receives the text and the piece that matched, which spotifyOpenLink uses to find where the
  // path begins.
  std::function<std::optional<Value>(const std::string& text, const std::string& found)> parse;
};

const std::vector<WebRow>& webRows() {
  // Order matters: webRowOf stops at the first match, so a link that holds two of the hosts
  // belongs to the earlier row.
  static const std::vector<WebRow> rows = {
      {LinkHosts::kSpotifyOpen, "/", spotifyOpenLink},
      {LinkHosts::kYouTube, "", [](const std::string& t, const std::string&) { return videoLink(t); }},
      {LinkHosts::kLastFm, "", [](const std::string& t, const std::string&) { return lastFmLink(t); }},
      {LinkHosts::kPandora, "", [](const std::string& t, const std::string&) { return pandoraLink(t); }},
      {LinkHosts::kSoundCloud, "", [](const std::string& t, const std::string&) { return soundLink(t); }},
      {LinkHosts::kSlacker, "", [](const std::string& t, const std::string&) { return slackerLink(t); }},
      {LinkHosts::kNapster, "", [](const std::string& t, const std::string&) { return napsterLink(t); }},
      {LinkHosts::kRhapsody, "", [](const std::string& t, const std::string&) { return rhapsodyLink(t); }},
      {LinkHosts::kWimpStem, "", [](const std::string& t, const std::string&) { return wimpLink(t); }},
  };
  return rows;
}

// The row of a web link: the first whose host it holds (the last-listened
// site's row also takes links that hold its name).
const WebRow* webRowOf(const std::string& text, std::string& found) {
  for (const auto& row : webRows()) {
    const auto host = LinkHosts::host(row.hostKey);
    // The host may stand anywhere in the text and is compared with its case. A row without a
    // configured host is passed over.
    if (host && contains(text, *host + row.afterHost)) {
      found = *host + row.afterHost;
      return &row;
    }
    // Reached also when no host is configured, so the name alone is enough for this row. Making a
    // std::string compares the characters of the keys rather than their pointers.
    if (row.hostKey == std::string(LinkHosts::kLastFm) && contains(text, "lastfm")) {
      found = "lastfm";
      return &row;
    }
  }
  return nullptr;
}

}  // namespace

std::optional<Value> BVRadiosLinks::parsePlaybackURLString(const std::string& link) {
  const std::string text = LinkPattern::withoutPrefix(link);
  if (text.empty()) return std::nullopt;
  // Only the refusal below uses the lowercase copy, so "FILE:" is refused like "file:". The link
  // itself keeps its case, as ids may depend on it.
  const std::string lower = platform::toLowerAscii(text);
  for (const char* scheme : kUnplayableSchemes) {
    if (lower.starts_with(scheme)) return std::nullopt;
  }

  // Kept out of the table below because these URIs are rewritten, while the table's links go on
  // unchanged.
  if (text.starts_with("spotify:")) return spotifyURI(text);
  static const std::pair<const char*, const char*> kServiceSchemes[] = {
      {"napster://", "napster"}, {"rhapd://", "rhapsody"}, {"lfm://", "lastfm"}, {"youtube://", "youtube"},
      {"slacker://", "slacker"}, {"wimp://", "wimp"},      {"rtsp://", "unknown"},
  };
  for (const auto& [scheme, service] : kServiceSchemes) {
    if (text.starts_with(scheme)) return playable(text, service);
  }

  std::string found;
  // A matching row has the last word: if its parser finds no item, the link is not playable and
  // does not fall through to "unknown".
  if (const WebRow* row = webRowOf(text, found)) return row->parse(text, found);
  return playable(*_addHTTP(text, true), "unknown");
}

}  // namespace yarvo
