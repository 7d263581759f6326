#pragma once

#include <optional>
#include <string>

namespace yarvo {

// The host names of the music services that links are recognised by and
// that public share pages are built on. They are settings of the services
// file's "links" section (or YARVO_LINKS_<KEY>), never part of the code; a
// host may carry a port ("127.0.0.1:8080" in tests). An unconfigured host
// takes part in no pattern and no table row. Read afresh on every call;
// any thread.
class LinkHosts {
 public:
  static constexpr const char* kSection = "links";

  // The setting keys.
  static constexpr const char* kYouTube = "youtube";
  static constexpr const char* kSpotifyOpen = "spotify_open";
  static constexpr const char* kNapster = "napster";
  static constexpr const char* kRadioTime = "radiotime";
  static constexpr const char* kTuneIn = "tunein";
  static constexpr const char* kRhapsodyPlay = "rhapsody_play";
  static constexpr const char* kRhapsody = "rhapsody";
  static constexpr const char* kLastFm = "lastfm";
  static constexpr const char* kSlacker = "slacker";
  static constexpr const char* kBbc = "bbc";
  static constexpr const char* kWimpNorway = "wimp_no";
  static constexpr const char* kWimpDenmark = "wimp_dk";
  // The service name and a dot, searched in web links of the service.
  static constexpr const char* kWimpStem = "wimp_stem";
  static constexpr const char* kPandora = "pandora";
  static constexpr const char* kSoundCloud = "soundcloud";
  static constexpr const char* kFacebookMobile = "facebook_mobile";

  // The configured host of a key, or nothing.
  static std::optional<std::string> host(const char* key);

  LinkHosts() = delete;
};

}  // namespace yarvo
