/*
 * Puts the server's newest albums on an album screen; it replaces how the list is made and renewed
 * and how sections are titled, and leaves the rest to BVAlbums. Screens made by the factory enter
 * a registry of raw pointers, through which the class operations reach them, and the destructor
 * takes them out. The list is made lazily: rePopulateMenu returns at once while a list exists, so
 * a renewal has to call clearMenu first.
 */
#include "browse/ui/BVNewMusic.h"

#include <algorithm>
#include <vector>

#include "browse/YVAlbums.h"
#include "browse/YVNewMusic.h"
#include "browse/YVSortCodes.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "server/appstate/YVAppState.h"
#include "server/YVServer.h"
#include "server/YVServerEvents.h"

namespace yarvo {

using namespace platform::ui;

namespace {

constexpr size_t kHeaderlessEntries = 50;

// The New Music screens alive, not owned.
std::vector<BVNewMusic*>& registry() {
  static std::vector<BVNewMusic*> screens;
  return screens;
}

}  // namespace

BVNewMusic::BVNewMusic() : BVAlbums(Kind::NewMusic) {}

BVNewMusic::~BVNewMusic() {
  // The server events and the registry both hold this screen by raw pointer, so both must forget
  // it before the object goes.
  YVServer::unregisterNotifiersForTarget(this);
  std::erase(registry(), this);
}

std::shared_ptr<BVNewMusic> BVNewMusic::initWithRootTitle(const std::optional<std::string>& title, const Value&) {
  std::shared_ptr<BVNewMusic> screen(new BVNewMusic());
  screen->setOffsetItem(false);
  YVAlbums::albumsClass().registerMasterNotifier(screen.get(), ArtworkAnnounce::kAlbumImageLoaded);
  const std::string shown = title ? *title : YVAppState::globalDictString("BROWSE_NEW_MUSIC", "New Music");
  screen->setListTitle(shown);
  screen->setTitle(shown);
  screen->navigationItem()->setTitle(shown);
  screen->navigationItem()->setBackBarButtonItem(std::make_shared<BarButtonItem>(shown, BarButtonItemStyle::Plain));
  screen->setSortOrder(SortOrderNew);
  registry().push_back(screen.get());
  YVServer::registerServerNotifier(screen.get(),
                                   YVServerEvents::kCurrentServerChangedBit | YVServerEvents::kInvalidCacheBit);
  return screen;
}

void BVNewMusic::rePopulateMenu() {
  if (myList()) return;
  setMyList(YVNewMusic::initWithCriterion(Value(), SortOrderNew, listAction(), 100));
}

void BVNewMusic::clearMenu() {
  // Cancelled explicitly, because letting go of this reference ends the list only when nothing
  // else holds it.
  if (const auto list = myList()) list->cancel();
  setMyList(nullptr);
}

void BVNewMusic::rePopulateMenus() {
  // A copy is walked, so the loop's iterators stay valid if the registry changes meanwhile.
  const auto screens = registry();
  for (BVNewMusic* screen : screens) screen->rePopulateMenu();
}

void BVNewMusic::clearMenus() {
  const auto screens = registry();
  for (BVNewMusic* screen : screens) screen->clearMenu();
}

void BVNewMusic::viewWillAppear(bool animated) {
  if (!myList()) rePopulateMenu();
  BVAlbums::viewWillAppear(animated);
}

std::string BVNewMusic::titleForHeaderInSection(TableView&, int section) {
  const auto& list = myList();
  // 50 entries still show no headers; from 51 on, section 1 takes the key of index element 1, and
  // a missing key gives an empty title.
  if (section == 0 || !list || list->count() <= kHeaderlessEntries) return {};
  const auto& indexes = list->indexes();
  if (static_cast<size_t>(section) >= indexes.size()) return {};
  return indexes[static_cast<size_t>(section)].key.value_or("");
}

void BVNewMusic::notifyCacheInvalidated(const platform::Notification&) {
  clearMenu();
  rePopulateMenu();
  if (isViewLoaded()) tableView()->reloadData();
}

}  // namespace yarvo
