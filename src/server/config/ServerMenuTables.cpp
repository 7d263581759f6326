/*
 * Builds the menu tables of one kind of server and answers lookups in them by item id. make
 * resolves the node texts once, through the model context's shell and the application's global
 * strings, so both must be ready when it runs; replacementFlag and updateNode then read the
 * finished maps.
 */
#include "server/config/ServerMenuTables.h"

#include "platform/foundation/ValueAccess.h"
#include "server/ModelContext.h"
#include "server/appstate/YVAppState.h"

namespace yarvo {

ServerMenuTables ServerMenuTables::make(std::vector<std::string> ignoreList, std::map<std::string, uint32_t> flags,
                                        std::initializer_list<std::pair<std::string, TextSource>> nodeTexts,
                                        uint32_t builtInItems) {
  ServerMenuTables tables;
  tables.ignoreList = std::move(ignoreList);
  tables.replacementFlags = std::move(flags);
  for (const auto& [id, source] : nodeTexts) {
    if (const auto* localized = std::get_if<Localized>(&source)) {
      tables.nodeTexts[id] = ModelContext::instance().shell().localizedString(localized->englishKey);
    } else {
      const auto& global = std::get<GlobalString>(source);
      tables.nodeTexts[id] = YVAppState::globalDictString(global.token, global.defaultText);
    }
  }
  tables.builtInItems = builtInItems;
  return tables;
}

uint32_t ServerMenuTables::replacementFlag(const std::string& itemId) const {
  const auto it = replacementFlags.find(itemId);
  // With the cloud service's tables, "favorites" gives kFavorites, while "music_stores" has a node
  // text but no flag and gives 0.
  return it == replacementFlags.end() ? 0 : it->second;
}

void ServerMenuTables::updateNode(Value& item) const {
  const auto id = stringForKey(item, "id");
  if (!id || !item.is_object()) return;
  const auto it = nodeTexts.find(*id);
  if (it != nodeTexts.end()) item["text"] = it->second;
}

}  // namespace yarvo
