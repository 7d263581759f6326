#pragma once

#include <memory>
#include <optional>
#include <string>

#include "browse/ArtworkAnnounce.h"
#include "browse/ui/BVBase.h"
#include "platform/foundation/Trackable.h"
#include "social/ui/BVRadiosMenus.h"

namespace yarvo {

class YVRadios;
struct ScreenRequest;

// The Internet Radio screen: the "Tune In URL" row, where a stream address
// is typed, then the server's radio and music services with their icons (a
// resource image by service command, else the server's icon, loaded). A
// service opens its browse tree as a server menu, or in the XML browser on
// servers without context menus (and for the older music-service plugin);
// the typed address opens its play menu. The class operations of the link
// utility are BVRadios's through its base. Main thread only.
class BVRadios final : public BVBase, public BVRadiosMenus, public ArtworkAnnounce {
 public:
  // The views of a row, by tag.
  static constexpr int kNameTag = -2;
  static constexpr int kFieldTag = -3;
  static constexpr int kSearchMarkTag = -4;
  static constexpr int kIconTag = -5;
  // The cell tag of a row whose icon needs no image load.
  static constexpr int kNoLoadTag = -1;
  static constexpr double kRowHeight = 53;

  // A null title reads "Internet Radio"; the command is not used.
  static std::shared_ptr<BVRadios> initWithRootTitle(const std::optional<std::string>& title, const Value& command);
  // The screen factory of "BVRadios" (the home menu's "iradios" tab).
  static std::shared_ptr<platform::ui::ViewController> make(const ScreenRequest& request);
  ~BVRadios() override;

  // The rows in front of the server's: the typed-address row.
  static Value additionalItems();
  bool imageLoader() const { return m_imageLoader; }

  void viewWillAppear(bool animated) override;
  double bvRowHeight() const override { return kRowHeight; }
  std::string cellIdentifier() const override { return "RadiosCell"; }
  int numberOfSectionsInTableView(platform::ui::TableView& table) override;
  int numberOfRowsInSection(platform::ui::TableView& table, int section) override;
  // The entry's "cmd".
  std::optional<std::string> getElementForIndexPath(platform::ui::IndexPath indexPath) const override;
  std::shared_ptr<platform::ui::TableViewCell> tableviewCellWithReuseIdentifier(const std::string& identifier) override;
  void configureCell(platform::ui::TableViewCell& cell, platform::ui::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;
  void announceImageLoaded(const std::shared_ptr<const platform::Image>& image, int32_t row,
                           const std::string& key) override;

  // The screen a row leads to (null: nothing opens), and whether it is a
  // context menu (shown in place of a push).
  struct Selection {
    std::shared_ptr<platform::ui::ViewController> screen;
    bool contextMenu = false;
  };
  // The screen of the entry, with the text typed into its row (none for
  // rows that take no text).
  static Selection screenForEntry(const Value& entry, const std::optional<std::string>& typed);

 private:
  BVRadios() : BVBase(platform::ui::TableViewStyle::Plain) {}
  void makeList();
  // The icon of an entry; a load by address is asked (the cell then waits
  // for it under its row).
  platform::ui::Image iconFor(const Value& entry, bool& loads);
  void registerForImages();

  bool m_imageLoader = false;
};

}  // namespace yarvo
