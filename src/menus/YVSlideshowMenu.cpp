/*
 * Reshapes gallery replies before the common list code stores them. popCometdList copies the
 * reply's data, finds the key its rows are under, reworks the rows through preprocessList and
 * analyzeList, and hands a rebuilt message to YVBaseList directly, not to the YVMenu version.
 */
#include "menus/YVSlideshowMenu.h"

#include "platform/foundation/ValueAccess.h"

namespace yarvo {

std::shared_ptr<YVMenu> YVSlideshowMenu::initWithCommand(const Value& command, const Value& menuId, int32_t sort,
                                                         ListAction action, size_t capacity) {
  std::shared_ptr<YVSlideshowMenu> list(new YVSlideshowMenu());
  list->startWithCommand(command, menuId, sort, std::move(action), capacity);
  return list;
}

int32_t YVSlideshowMenu::preprocessList(Value& entries) {
  if (!entries.is_array()) return 0;
  for (Value& entry : entries) {
    if (!entry.is_object()) continue;
    // The first of the three keys that holds a string wins and is written back to "text", so a row
    // with only a "name" shows that name.
    std::optional<std::string> caption = stringForKey(entry, "text");
    if (!caption) caption = stringForKey(entry, "caption");
    if (!caption) caption = stringForKey(entry, "name");
    if (caption) entry["text"] = *caption;
    const Value* picture = nonNullObjextForKey(entry, "image");
    if (!picture) continue;
    entry["icon"] = *picture;
    entry["style"] = "itemNoAction";
    entry["showBigArtwork"] = "1";
  }
  return 0;
}

void YVSlideshowMenu::popCometdList(const Value& message) {
  const Value* given = dictionaryForKey(message, "data");
  if (!given) {
    popError(std::nullopt);
    popList(Value());
    return;
  }
  Value data = *given;
  if (const auto title = stringForKey(data, "title")) setTitle(title);
  processWindowFields(data);
  if (newRequest() && !isFullscreen()) processBaseFields(data);

  // "data" wins when both arrays are present. With neither, m_loop stays as it was and the reply
  // goes on without row work.
  const char* key = arrayForKey(data, "data") ? "data" : arrayForKey(data, "loop_loop") ? "loop_loop" : nullptr;
  if (key) {
    if (m_loop != key) {
      m_loop = key;
      // The next pages are read under the key this reply uses.
      if (YVListLoader* l = loader()) l->setCountKey("count", m_loop);
    }
    Value& entries = data[m_loop];
    // Server rows never carry the application's own keys.
    for (Value& entry : entries) stripApplicationKeys(entry);
    preprocessList(entries);
    analyzeList(entries);
  }
  // The message is const, so a copy carries the reworked data to the base.
  Value page = message;
  page["data"] = std::move(data);
  YVBaseList::popCometdList(page);
}

}  // namespace yarvo
