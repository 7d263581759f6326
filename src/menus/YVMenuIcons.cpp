// The home-menu icons of menu items: server images by URL through the
// album artwork service, with the items that wait for each.
#include <map>
#include <memory>

#include "browse/ArtworkAnnounce.h"
#include "browse/ListAnnounce.h"
#include "browse/YVAlbums.h"
#include "menus/YVMenu.h"
#include "platform/foundation/Trackable.h"
#include "platform/foundation/ValueAccess.h"
#include "server/ModelContext.h"
#include "server/YVServer.h"

namespace yarvo {

namespace {

// The class's ear at the artwork service, registered with the first icon
// asked for.
struct IconListener final : platform::Trackable, ListAnnounce, ArtworkAnnounce {
  void announceImageLoaded(const std::shared_ptr<const platform::Image>& image, int32_t row,
                           const std::string& key) override {
    YVMenu::announceImageLoaded(image, row, key);
  }
};

// A part of the model context. The listener's registration ends with it
// (its life token).
struct IconState {
  std::unique_ptr<IconListener> listener;
  // URL to the items waiting for its image, the latest first.
  std::map<std::string, std::vector<Value>> pending;
};

IconState& iconState() { return ModelContext::instance().part<IconState>(); }

}  // namespace

std::shared_ptr<const platform::Image> YVMenu::loadArtwork4Item(const Value& item) {
  const Value* icon = nonNullObjextForKey(item, "menuIcon");
  if (!icon || !icon->is_string() || !nonNullObjextForKey(item, "node")) return nullptr;
  IconState& s = iconState();
  if (!s.listener) {
    s.listener = std::make_unique<IconListener>();
    YVAlbums::albumsClass().registerMasterNotifier(s.listener.get(), ArtworkAnnounce::kAlbumImageLoaded);
  }
  std::string url = icon->get<std::string>();
  if (const auto server = YVServer::currentServer()) url = server->baseURL().resolved(url).absoluteString();
  if (auto image = YVAlbums::getArtworkWithIDorURL(Value(url), true, false, false)) return image;
  auto& waiting = s.pending[url];
  waiting.insert(waiting.begin(), item);
  return nullptr;
}

void YVMenu::announceImageLoaded(const std::shared_ptr<const platform::Image>&, int32_t row, const std::string& key) {
  if (row != -1) return;
  IconState& s = iconState();
  const auto it = s.pending.find(key);
  if (it == s.pending.end()) return;
  const std::vector<Value> waiting = std::move(it->second);
  s.pending.erase(it);
  for (const Value& item : waiting) {
    const auto node = stringForKey(item, "node");
    if (!node) continue;
    ModelContext::instance().shell().invalidateMenu4Key(item.contains("id") ? item["id"] : Value());
    notifyMenus(Value::array({*node}));
  }
}

}  // namespace yarvo
