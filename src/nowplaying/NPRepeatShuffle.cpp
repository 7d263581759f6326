/*
 * Translates the player's numbers into mode texts and spoken labels, and the mode on show into the
 * next number to ask for. Both lookups by number share one range-checked table access. A separate
 * substring search picks a built-in image for a server-defined button. Nothing is kept between
 * calls.
 */
#include "nowplaying/NPRepeatShuffle.h"

#include <utility>

#include "platform/foundation/ValueAccess.h"
#include "server/appstate/YVAppState.h"

namespace yarvo {

namespace {

using Button = NPRepeatShuffle::Button;

struct ValueText {
  const char* mode;
  const char* token;
  const char* fallback;
};

// Indexed by the player's value 0, 1, 2.
constexpr ValueText kRepeat[] = {
    {"none", "REPEAT_OFF", "Repeat off"},
    {"song", "REPEAT_ONE_ABBR", "Repeat Song"},
    {"playlist", "REPEAT_ALL", "Repeat playlist"},
};
constexpr ValueText kShuffle[] = {
    {"none", "SHUFFLE_OFF", "Don't Shuffle Playlist"},
    {"songs", "SHUFFLE_ON_SONGS", "Shuffle by Song"},
    {"albums", "SHUFFLE_ON_ALBUMS", "Shuffle by Album"},
};

// The range check protects the direct index into a three-entry table: 2 gives the last entry,
// while -1 and 3 give null, which both callers turn into an empty result.
const ValueText* textFor(Button button, int32_t value) {
  if (value < 0 || value > 2) return nullptr;
  return button == Button::Repeat ? &kRepeat[value] : &kShuffle[value];
}

// The first entry whose substring the icon path holds wins.
constexpr std::pair<const char*, const char*> kIconImages[] = {
    {"thumbs_up", "thumbsup.png"}, {"thumbs_down", "thumbsdown.png"}, {"rew", "rewd.png"},
    {"fwd", "ffwd.png"},           {"love_on", "love_s_on.png"},      {"love", "love_s.png"},
    {"_fav_on", "love_s_on.png"},  {"_fav", "love_s.png"},            {"_ban", "ban_s.png"},
    {"ban_", "ban_s.png"},
};

}  // namespace

const char* NPRepeatShuffle::name(Button button) { return button == Button::Repeat ? "repeat" : "shuffle"; }

std::optional<std::string> NPRepeatShuffle::modeForValue(Button button, int32_t value) {
  const ValueText* text = textFor(button, value);
  if (!text) return std::nullopt;
  return std::string(text->mode);
}

std::optional<std::string> NPRepeatShuffle::labelForValue(Button button, int32_t value) {
  const ValueText* text = textFor(button, value);
  if (!text) return std::nullopt;
  return YVAppState::globalDictString(text->token, text->fallback);
}

// Starts from the mode text, so a text without its own line asks for 0 (off): repeat goes from
// "playlist" to 1, and from "song" or an unknown text to 0.
int32_t NPRepeatShuffle::nextValue(Button button, const std::string& shownMode) {
  if (button == Button::Repeat) {
    if (shownMode == "none") return 2;
    if (shownMode == "playlist") return 1;
    return 0;
  }
  if (shownMode == "none") return 1;
  if (shownMode == "songs") return 2;
  return 0;
}

Value NPRepeatShuffle::command(Button button, int32_t value) { return Value::array({"playlist", name(button), value}); }

std::optional<std::string> NPRepeatShuffle::customImageName(const Value& record) {
  if (const auto icon = stringForKey(record, "icon")) {
    // Order matters where one part contains another: "love_on" has to come before "love", or its
    // path would get love_s.png.
    for (const auto& [part, image] : kIconImages) {
      if (icon->find(part) != std::string::npos) return std::string(image);
    }
  }
  const auto style = stringForKey(record, "jiveStyle");
  if (!style) return std::nullopt;
  // "thumbsUpDisabled" also contains "thumbsUp", so it is tested first; otherwise a disabled
  // button would get thumbsup_on.png.
  if (style->find("thumbsUpDisabled") != std::string::npos) return std::string("thumbsup.png");
  if (style->find("thumbsUp") != std::string::npos) return std::string("thumbsup_on.png");
  if (style->find("thumbsDown") != std::string::npos) return std::string("thumbsdown.png");
  // Any other style still gets an image; only a missing style gives none.
  return std::string("thumbsup.png");
}

}  // namespace yarvo
