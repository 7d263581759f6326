#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "browse/ArtworkAnnounce.h"
#include "browse/ui/BVBase.h"

namespace yarvo {

class YVXML;
struct ScreenRequest;

// One level of a service's browse tree (podcasts, radio directories, older
// music-service plugins): rows of text, audio items, links, search fields
// and playlists, with optional images. It descends into nodes, runs
// searches, plays items in the current play mode, offers Play, Play next
// and Add to end as a context menu, and shows a playlist level with a
// headline row that plays or adds the whole playlist. Main thread only.
class BVXML final : public BVBase, public ArtworkAnnounce {
 public:
  static constexpr int kLabelTag = -2;
  static constexpr int kFieldTag = -3;
  static constexpr int kSearchMarkTag = -4;
  static constexpr int kImageTag = -5;

  // A level loading at once (search null for none).
  static std::shared_ptr<BVXML> initWithTitle(const std::string& title, const std::string& cmd, const Value& criterion,
                                              int32_t sortOrder, const Value& search);
  // A level below another; a playlist level has the headline row (with the
  // image when given) and play modes.
  static std::shared_ptr<BVXML> initSubmenuWithTitle(const std::string& title, const std::string& cmd,
                                                     const Value& criterion, bool asPlaylist,
                                                     const std::optional<std::string>& imagePath);
  // The top of a tree (the home menu's tabs): its list is made when first shown.
  static std::shared_ptr<BVXML> initWithRootTitle(const std::string& title, const std::string& cmd, int32_t sortOrder);
  static std::shared_ptr<BVXML> initWithRootTitle(const std::string& title, const std::string& cmd);
  // The screen factory of "BVXML" (the "podcast" tab: the request's command
  // word is the service command).
  static std::shared_ptr<platform::ui::ViewController> make(const ScreenRequest& request);
  ~BVXML() override;

  const std::string& cmd() const { return m_cmd; }
  void setCmd(const std::string& cmd) { m_cmd = cmd; }
  const std::optional<std::string>& headlineImage() const { return m_headlineImage; }
  void setHeadlineImage(const std::optional<std::string>& path) { m_headlineImage = path; }
  bool isRoot() const { return m_isRoot; }
  bool imageLoader() const { return m_imageLoader; }
  bool isPlaylistLevel() const { return offsetItem(); }
  YVXML* xmlList() const;

  void createRightBarButton() override;
  void addPlayModes() override;
  void togglePlayMode(platform::ui::Control* button) override;
  void announceListNew(YVBaseList& list) override;
  void viewWillAppear(bool animated) override;
  double bvRowHeight() const override;
  double bvSpecialRowHeight() const override;
  int numberOfRowsInSpecialSection() const override { return 1; }
  bool alwaysAsksRowHeights() const override;
  double heightForRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;
  bool titleInTitle() const override { return m_isRoot; }
  std::string cellIdentifier() const override { return "XMLCell"; }
  int numberOfSectionsInTableView(platform::ui::TableView& table) override;
  int numberOfRowsInSection(platform::ui::TableView& table, int section) override;
  std::string titleForHeaderInSection(platform::ui::TableView& table, int section) override;
  bool hasSectionForKey(const std::string& key) const override;
  std::shared_ptr<platform::ui::TableViewCell> tableviewCellWithReuseIdentifier(const std::string& identifier) override;
  void configureCell(platform::ui::TableViewCell& cell, platform::ui::IndexPath indexPath) override;
  void configureSpecialCell(platform::ui::TableViewCell& cell, platform::ui::IndexPath indexPath) override;
  void announceImageLoaded(const std::shared_ptr<const platform::Image>& image, int32_t row,
                           const std::string& key) override;
  // The entry's "id".
  std::optional<std::string> getElementForIndexPath(platform::ui::IndexPath indexPath) const override;
  void didSelectRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;
  void accessoryButtonTappedForRowWithIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;

  void descendInto(const Value& entry);
  bool pushout() override;
  void playItemWithIndexPath(platform::ui::IndexPath indexPath);
  void specialItemActionForIndexPath(platform::ui::IndexPath indexPath) override;
  void directPlayWithIndexPath(platform::ui::IndexPath indexPath) override;
  // A tap on a row's image.
  void xmlArtworkPlay(platform::ui::View* view);
  void contextMenu(platform::ui::IndexPath indexPath) override;

  // The resource image that replaces a server image by its file name
  // (the path's last component), or none.
  static std::optional<std::string> tableImageFor(const std::string& path);

 private:
  BVXML() : BVBase(platform::ui::TableViewStyle::Plain) {}
  void makeList(const Value& search);
  // The criterion's "item_id" (the level's own node), or none.
  std::optional<std::string> levelItemId() const;
  platform::ui::Image imageFor(const std::string& path);
  void registerForImages();
  // The text a row shows: "name", else "title".
  static std::string entryText(const Value& entry);
  double textRowHeight(const Value& entry, double width) const;
  void play(const std::optional<std::string>& itemId, const std::string& mode);

  std::string m_cmd;
  bool m_isRoot = false;
  bool m_imageLoader = false;
  std::optional<std::string> m_headlineImage;
  // Measured heights of text rows, by entry id and width.
  mutable std::map<std::pair<std::string, double>, double> m_heights;
};

}  // namespace yarvo
