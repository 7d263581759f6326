/*
 * Supplies the two tables that turn a service name into an image file name, and joins a link with
 * the image its service has in one of them. The tables are built on first use and handed out by
 * reference, so callers share one copy. The caller picks the table: playable links go with the
 * play buttons, share links with the service icons.
 */
#include "social/BVRadiosLinks.h"

namespace yarvo {

const std::map<std::string, std::string>& BVRadiosLinks::serviceIcons() {
  // Several keys may name one picture, as "lfm" and "lastfm" do, so a file name does not lead back
  // to a single key.
  static const std::map<std::string, std::string> icons = {
      {"webcaster_absolute", "absoluteradio.png"},
      {"webcaster_accuradio", "accuradio.png"},
      {"alien", "alien.png"},
      {"webcaster_bbc", "bbc.png"},
      {"bbciplayer", "iPlayer.png"},
      {"bbciplayerextra", "iPlayer.png"},
      {"classical", "classical.png"},
      {"deezer", "deezer66.png"},
      {"lma", "LMA50.png"},
      {"lfm", "lastfm.png"},
      {"lastfm", "lastfm.png"},
      {"live365", "live365.png"},
      {"mediafly", "mediafly.png"},
      {"mp3tunes", "mp3tunes.png"},
      {"myradio", "myradio.png"},
      {"napster", "napster.png"},
      {"npr", "nprradio.png"},
      {"pandora", "pandora.png"},
      {"picks", "picks.png"},
      {"radioio", "radioio.png"},
      {"radiode", "radiode66.png"},
      {"local", "radiolocal66.png"},
      {"moreradio", "radioproviders66.png"},
      {"music", "radiomusic66.png"},
      {"search", "radiosearch66.png"},
      {"sports", "radiosports66.png"},
      {"talk", "radiotalk66.png"},
      {"world", "radioworld66.png"},
      {"radiotime", "tunein50.png"},
      {"tunein", "tunein50.png"},
      {"rhapsodydirect", "rhapsody.png"},
      {"rteplayer", "rte.png"},
      {"shoutcast", "shoutcast.png"},
      {"slacker", "slacker.png"},
      {"sirius", "sirius.png"},
      {"siriusTopMenu", "siriusPlugin.png"},
      {"webcaster_somafm", "somafm.png"},
      {"spotify", "spotify.png"},
      {"spotifyNative", "SpotifyLogi50.png"},
      {"url", "enterURL.png"},
      {"xmradio", "xmradio.png"},
      {"xmradioplay", "xmradio.png"},
      {"youtube", "YouTube50.png"},
  };
  return icons;
}

const std::map<std::string, std::string>& BVRadiosLinks::playButtons() {
  static const std::map<std::string, std::string> buttons = [] {
    std::map<std::string, std::string> table;
    // The key is part of the file name: "bbc" gives "play_button_bbc.png". A key added here
    // therefore needs an image named that way.
    for (const char* key : {"bbc", "deezer", "lastfm", "mediafly", "mp3tunes", "napster", "npr", "pandora", "tunein",
                            "rhapsody", "slacker", "spotify", "soundcloud", "unknown", "wimp", "youtube"}) {
      table[key] = std::string("play_button_") + key + ".png";
    }
    // Set apart from the loop because it shares the picture of "tunein" instead of having one
    // under its own name.
    table["radiotime"] = "play_button_tunein.png";
    return table;
  }();
  return buttons;
}

Value BVRadiosLinks::linkData(const std::string& url, const std::map<std::string, std::string>& images,
                              const std::string& key) {
  Value data = Value::object();
  data["url"] = url;
  // The key must match exactly, case included. An unknown key leaves "icon" out, so readers must
  // expect data with "url" alone.
  if (const auto it = images.find(key); it != images.end()) data["icon"] = it->second;
  return data;
}

}  // namespace yarvo
