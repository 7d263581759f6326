#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "menus/YVMenu.h"

namespace yarvo {

// The list of a server menu that is a picture gallery: replies carry their
// pictures under "data" or "loop_loop" (each list follows the key its own
// replies use, and its loader pages by it), and every picture entry
// becomes a row that shows the picture large and does nothing when chosen.
// Otherwise a menu list: its request, paging and error row. Main thread
// only.
class YVSlideshowMenu final : public YVMenu {
 public:
  static std::shared_ptr<YVMenu> initWithCommand(const Value& command, const Value& menuId, int32_t sort,
                                                 ListAction action, size_t capacity);

  std::string loopIdentifier() const override { return m_loop; }
  void popCometdList(const Value& message) override;
  // Each picture entry (a caption from "text", "caption" or "name" and an
  // "image") gets "text", "icon", "style" "itemNoAction" and
  // "showBigArtwork" "1"; other entries stay as they are. Answers 0: no
  // entry comes or goes.
  int32_t preprocessList(Value& entries) override;

 private:
  YVSlideshowMenu() = default;

  std::string m_loop = "data";
};

}  // namespace yarvo
