#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace yarvo {

// The repeat and shuffle buttons of Now Playing: the button mode that
// shows a player's value, the spoken label of a value, the value a tap
// asks for next, and the image of a server-defined button that takes their
// place. Pure functions of the string table; main thread.
class NPRepeatShuffle final {
 public:
  enum class Button { Repeat, Shuffle };

  // The mode shown for a value: repeat 0 "none", 1 "song", 2 "playlist";
  // shuffle 0 "none", 1 "songs", 2 "albums"; none for another value.
  static std::optional<std::string> modeForValue(Button button, int32_t value);
  // The spoken label of a value (string table token and default); none
  // for another value.
  static std::optional<std::string> labelForValue(Button button, int32_t value);
  // The value a tap asks for while the button shows the mode: repeat off,
  // playlist, song, off; shuffle off, songs, albums, off.
  static int32_t nextValue(Button button, const std::string& shownMode);
  // ["playlist","repeat",n] or ["playlist","shuffle",n].
  static Value command(Button button, int32_t value);
  // The built-in image of a custom button record by its "icon" path, else
  // by its "jiveStyle"; none when neither names one (the icon path is then
  // loaded from the server).
  static std::optional<std::string> customImageName(const Value& record);
  // "repeat" or "shuffle".
  static const char* name(Button button);

  NPRepeatShuffle() = delete;
};

}  // namespace yarvo
