/*
 * Builds the server's commands as JSON arrays from fixed words and the caller's values. Nearly all
 * of it is plain assembly; only the play-from-index builder parses text, and that text is the
 * server's template, never a value to be filled in. It shares criteriaWords with
 * playlistControlWithCriterion, so a criterion is spelled the same way in both commands. Builders
 * that can refuse their input return nullopt, and no state is kept between calls.
 */
#include "server/players/YVPlayerCommands.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/foundation/ValueAccess.h"

namespace yarvo {

namespace {

// The limit of 18 digits keeps the number inside a 64-bit integer, whose largest value has 19. An
// empty text and a lone "-" fail because start equals the size; "+5" and " 5" fail the digit test.
bool isIntegerText(const std::string& text) {
  size_t start = (!text.empty() && text[0] == '-') ? 1 : 0;
  if (start == text.size() || text.size() - start > 18) return false;
  return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// The template's part before "%@" ends the leading words; the part after it
// continues the array and holds the one "%d".
std::optional<std::vector<Value>> templateWords(const std::string& text) {
  const Value parsed = parseJson(text);
  if (!parsed.is_array()) return std::nullopt;
  std::vector<Value> words;
  for (const Value& word : parsed) {
    if (!word.is_string() && !word.is_number()) return std::nullopt;
    words.push_back(word);
  }
  return words;
}

}  // namespace

Value YVPlayerCommands::idWord(const Value& id) {
  if (id.is_number()) return id;
  if (id.is_string()) {
    const std::string& text = id.get_ref<const std::string&>();
    if (isIntegerText(text)) {
      errno = 0;
      const long long number = std::strtoll(text.c_str(), nullptr, 10);
      // The text is sent as its numeric value, so "-12" becomes -12 and "007" becomes 7.
      if (errno == 0) return Value(number);
    }
    return id;
  }
  // A value without a description still yields a word, an empty one, so the words after the id
  // keep their places in the command.
  return Value(descriptionOf(id).value_or(""));
}

Value YVPlayerCommands::volume(double volume) {
  // NaN would pass through clamp unchanged, and casting it to an integer is undefined, so a volume
  // that is not finite becomes 0 first; that includes positive infinity. Otherwise 49.5 gives 50
  // and 130 gives 100.
  double rounded = std::isfinite(volume) ? std::round(volume) : 0.0;
  rounded = std::clamp(rounded, 0.0, 100.0);
  return Value::array({"mixer", "volume", static_cast<int32_t>(rounded), "yarvo:1"});
}

Value YVPlayerCommands::volumeStep(bool up, int32_t step) {
  // The sign comes from up alone, so step is expected to be non-negative: 5 gives "+5" or "-5".
  return Value::array({"mixer", "volume", (up ? "+" : "-") + std::to_string(step), "yarvo:1"});
}

Value YVPlayerCommands::playlistControl(const std::string& command, const std::string& element) {
  return Value::array({"playlistcontrol", "cmd:" + command, element});
}

std::vector<Value> YVPlayerCommands::criteriaWords(const Value& criterion) {
  std::vector<Value> words;
  if (!criterion.is_object()) return words;
  for (const auto& [key, value] : criterion.items()) {
    const auto text = descriptionOf(value);
    if (text) words.emplace_back(key + ":" + *text);
  }
  return words;
}

Value YVPlayerCommands::playlistControlWithCriterion(const std::string& command, const Value& criterion) {
  Value words = Value::array({"playlistcontrol", "cmd:" + command});
  for (Value& word : criteriaWords(criterion)) words.push_back(std::move(word));
  return words;
}

std::optional<Value> YVPlayerCommands::playFromIndex(const std::string& formatTemplate, const Value& criterion,
                                                     int32_t index) {
  // The template comes from the server's capability reply; only its shape is
  // read: the words before "%@", and after it words of which exactly one
  // holds "%d". No text of the criteria or the index is ever parsed.
  const size_t criteria = formatTemplate.find("%@");
  // Exactly one "%@" is accepted: with none the criteria words have no place, and a second one
  // would be left over in the tail.
  if (criteria == std::string::npos || formatTemplate.find("%@", criteria + 2) != std::string::npos) {
    return std::nullopt;
  }
  // Cutting at the marker takes away the head's closing bracket, so one is added. For
  // ["a","b"%@,"i:%d"] the head becomes ["a","b"] and the tail ["i:%d"]; with the criteria word
  // "k:v" and index 4 the result is ["a","b","k:v","i:4"].
  const auto head = templateWords(formatTemplate.substr(0, criteria) + "]");
  std::string tailText = formatTemplate.substr(criteria + 2);
  if (tailText.empty() || tailText[0] != ',') return std::nullopt;
  // The comma that joined the tail to the criteria words becomes the opening bracket, which makes
  // the tail an array of its own.
  tailText[0] = '[';
  const auto tail = templateWords(tailText);
  if (!head || !tail || head->empty()) return std::nullopt;

  Value words = Value::array();
  for (const Value& word : *head) words.push_back(word);
  for (Value& word : criteriaWords(criterion)) words.push_back(std::move(word));
  int placeholders = 0;
  for (const Value& word : *tail) {
    if (word.is_string()) {
      std::string text = word.get<std::string>();
      const size_t at = text.find("%d");
      if (at != std::string::npos) {
        // This refuses two markers within one word; the count after the loop refuses them spread
        // over several words.
        if (text.find("%d", at + 2) != std::string::npos) return std::nullopt;
        text.replace(at, 2, std::to_string(index));
        ++placeholders;
      }
      words.push_back(text);
    } else {
      words.push_back(word);
    }
  }
  if (placeholders != 1) return std::nullopt;
  return words;
}

std::optional<Value> YVPlayerCommands::search(int32_t kind, const std::string& playWord, const std::string& text) {
  static const char* const kSearchKeys[] = {"contributor.namesearch=", "album.titlesearch=", "genre.namesearch=",
                                            "track.titlesearch="};
  // The check must come before the lookup, as kind indexes the table of four keys. Kind 1 with
  // playWord "load" and text "blue" gives ["playlist","loadtracks","album.titlesearch=blue"].
  if (kind < 0 || kind > 3) return std::nullopt;
  return Value::array({"playlist", playWord + "tracks", kSearchKeys[kind] + text});
}

Value YVPlayerCommands::xmlControl(const std::string& treeCommand, const std::string& playCommand,
                                   const std::string& itemId) {
  return Value::array({treeCommand, "playlist", playCommand, "item_id:" + itemId});
}

// An empty search still adds the word "search:"; the overload without the parameter leaves the
// word out.
Value YVPlayerCommands::xmlControl(const std::string& treeCommand, const std::string& playCommand,
                                   const std::string& itemId, const std::string& search) {
  return Value::array({treeCommand, "playlist", playCommand, "item_id:" + itemId, "search:" + search});
}

}  // namespace yarvo
