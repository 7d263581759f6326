#pragma once

#include <memory>
#include <optional>
#include <string>

#include "browse/ui/BVAlbums.h"

namespace yarvo {

// The newest albums of the server, one list per screen (up to 500),
// numbered in sections of 25 with headers from the second section on when
// more than 50 are shown. Rebuilt when the server flushes its caches and
// when the application wakes (the class operation rePopulateMenu). Rows,
// cells, artwork, selection and push-out are the album screens'; there is
// no "All Songs" row. Main thread only.
class BVNewMusic final : public BVAlbums {
 public:
  // A null title reads "New Music".
  static std::shared_ptr<BVNewMusic> initWithRootTitle(const std::optional<std::string>& title, const Value& command);
  ~BVNewMusic() override;

  // Makes the list when there is none.
  void rePopulateMenu();
  // Drops the list.
  void clearMenu();
  // For every New Music screen alive.
  static void rePopulateMenus();
  static void clearMenus();

  void viewWillAppear(bool animated) override;
  std::string titleForHeaderInSection(platform::ui::TableView& table, int section) override;
  void notifyCacheInvalidated(const platform::Notification& notification) override;

 private:
  BVNewMusic();
};

}  // namespace yarvo
