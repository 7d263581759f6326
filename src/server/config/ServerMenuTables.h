#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/foundation/Value.h"

namespace yarvo {

// The tables with which a server adapts the server-driven home menu: the
// item ids to drop, the ids whose item a built-in view of the application
// replaces (by that view's flag), the texts some node items show, and the
// flag set of built-in main-menu items the server offers. Immutable once
// made; main thread.
struct ServerMenuTables {
  // A node text: a localised resource text, or a global string with its
  // default.
  struct Localized {
    std::string englishKey;
  };
  struct GlobalString {
    std::string token;
    std::string defaultText;
  };
  using TextSource = std::variant<Localized, GlobalString>;

  std::vector<std::string> ignoreList;
  std::map<std::string, uint32_t> replacementFlags;
  std::map<std::string, std::string> nodeTexts;  // id -> text, worked out when made
  uint32_t builtInItems = 0;

  // Works the node texts out now.
  static ServerMenuTables make(std::vector<std::string> ignoreList, std::map<std::string, uint32_t> flags,
                               std::initializer_list<std::pair<std::string, TextSource>> nodeTexts,
                               uint32_t builtInItems);

  // 0 for an id without a flag.
  uint32_t replacementFlag(const std::string& itemId) const;
  // Sets the item's "text" when its "id" has a node text; anything else is
  // left unchanged.
  void updateNode(Value& item) const;
};

}  // namespace yarvo
