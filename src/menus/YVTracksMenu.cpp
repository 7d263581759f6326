/*
 * Filters and numbers the rows of a track menu page by page. takePage runs the steps in a fixed
 * order: the base fields first, because preprocessList looks up the parameter key in them, then
 * the removal of rows, then analyzeList, which numbers what is left and so leaves no gaps.
 */
#include "menus/YVTracksMenu.h"

#include <algorithm>

#include "platform/foundation/ValueAccess.h"

namespace yarvo {

namespace {

bool has(const Value& row, const char* key) { return nonNullObjextForKey(row, key) != nullptr; }

int32_t lineCount(const std::string& text) {
  // A text without a break counts as 1 line, and "a\nb" as 2.
  return 1 + static_cast<int32_t>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

std::shared_ptr<YVTracksMenu> YVTracksMenu::initWithCommand(const Value& command, const Value& menuId, int32_t sort,
                                                            ListAction action, size_t capacity) {
  std::shared_ptr<YVTracksMenu> menu(new YVTracksMenu());
  menu->startWithCommand(command, menuId, sort, std::move(action), capacity);
  return menu;
}

int32_t YVTracksMenu::takePage(Value& data) {
  if (newRequest() && !isFullscreen()) processBaseFields(data);
  Value* rows = arrayForKey(data, loopIdentifier());
  if (!rows) return 0;
  const int32_t removed = preprocessList(*rows);
  analyzeList(*rows);
  return removed;
}

int32_t YVTracksMenu::preprocessList(Value& rows) {
  if (!rows.is_array()) return 0;
  // The key is settled on the first page and kept for the further pages of the request, so all
  // their rows are judged by the same one.
  if (newRequest()) {
    m_paramsString = "params";
    const Value* actions = dictionaryForKey(baseFields(), "actions");
    const Value* play = actions ? dictionaryForKey(*actions, "play") : nullptr;
    if (const auto key = play ? stringForKey(*play, "itemsParams") : std::nullopt) m_paramsString = *key;
  }
  // A row of another style stays even without play parameters; it is merely not numbered later.
  const auto unplayable = [this](const Value& row) {
    if (!row.is_object()) return true;
    if (stringForKey(row, "type") == "playall") return true;
    return stringForKey(row, "style") == "itemplay" && !dictionaryForKey(row, m_paramsString);
  };
  const auto end = std::remove_if(rows.begin(), rows.end(), unplayable);
  const auto removed = static_cast<int32_t>(rows.end() - end);
  rows.erase(end, rows.end());
  for (Value& row : rows) {
    for (const char* key : {"text", "textarea"}) {
      if (Value* value = nonNullObjextForKey(row, key); value && value->is_string()) {
        *value = lineBreaks(value->get<std::string>());
      }
    }
  }
  return removed;
}

void YVTracksMenu::analyzeList(Value& rows) {
  if (newRequest()) {
    setIsMenuStyle(false);
    setHasImages(false);
    setIsSettingsStyle(false);
    setIsFullscreen(false);
    setIsSlider(false);
    setNoIndex(false);
    // The counter restarts only with a new request, so if page one ends at "100", the first
    // playable row of page two gets "101".
    m_playableTracks = 0;
  }
  if (!rows.is_array()) return;
  for (Value& row : rows) {
    if (!row.is_object()) continue;
    // Once an image is found, later rows add nothing to the line count. The row that brings the
    // image still has its own text counted.
    if (!hasImages()) {
      const Value* window = dictionaryForKey(row, "window");
      if (has(row, "icon") || has(row, "icon-id") || (window && has(*window, "icon"))) setHasImages(true);
      if (const Value* text = nonNullObjextForKey(row, "text"); text && text->is_string()) {
        setMaxLines(std::max(maxLines(), lineCount(text->get<std::string>())));
      }
    }
    // The parameters alone decide, whatever the row's style. The number is stored as a string.
    if (dictionaryForKey(row, m_paramsString)) {
      ++m_playableTracks;
      row["playlistIndex"] = std::to_string(m_playableTracks);
    }
  }
}

}  // namespace yarvo
