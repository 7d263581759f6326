#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browse/ArtworkAnnounce.h"
#include "browse/ui/BVBase.h"
#include "platform/ui/SearchBar.h"

namespace yarvo {

class YVSearch;

// The Search screen of the main menu: a search bar in the navigation bar;
// from the second character typed the server is asked for a few matches of
// artists, albums, genres and tracks, and Search (or a touch on the results
// while typing) asks for more, then for the matching track titles. One
// section per category; a category of two or more matches starts with
// "Play All Songs", which plays every match (a hold offers play, play next
// and add to end). Artists, albums and genres open their lists, tracks
// their song information. Main thread only.
class BVSearch final : public BVBase, public ArtworkAnnounce, public platform::ui::SearchBarDelegate {
 public:
  static constexpr int kTitleTag = -1;
  static constexpr int kSecondTag = -2;
  static constexpr int kThirdTag = -6;
  static constexpr platform::ui::Size kPortraitBarSize{235, 44};
  static constexpr platform::ui::Size kLandscapeBarSize{395, 32};

  // A null title reads "Search" on the back button of the screens above.
  static std::shared_ptr<BVSearch> initWithRootTitle(const std::optional<std::string>& title, const Value& command);
  ~BVSearch() override;

  const std::string& searchString() const { return m_searchString; }
  void setSearchString(const std::string& text) { m_searchString = text; }
  platform::ui::SearchBar* searchBar() const { return m_searchBar.get(); }
  YVSearch* search() const;

  // --- the search bar ---
  void searchBarTextDidChange(platform::ui::SearchBar& bar, const std::string& text) override;
  void searchBarSearchButtonClicked(platform::ui::SearchBar& bar) override;
  // A touch on the results while typing presses Search.
  void hitNotification(const platform::ui::Touches& touches, const platform::ui::Event& event) override;

  // --- the table ---
  int numberOfSectionsInTableView(platform::ui::TableView& table) override;
  int numberOfRowsInSection(platform::ui::TableView& table, int section) override;
  std::string titleForHeaderInSection(platform::ui::TableView& table, int section) override;
  std::vector<std::string> sectionIndexTitlesForTableView(platform::ui::TableView& table) override;
  int sectionForSectionIndexTitle(platform::ui::TableView& table, const std::string& title, int index) override;
  void didSelectRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;

  // --- hooks of the base ---
  // Row 0 of a section with two or more matches: "Play All Songs".
  bool isSpecialRow(platform::ui::IndexPath indexPath) const override;
  double bvRowHeight() const override { return 66.0; }
  // No loading view on this screen.
  void showSpinner() override {}
  std::string cellIdentifier() const override { return "SearchCell"; }
  int numberOfRowsInSpecialSection() const override { return 1; }
  // No play-mode button: nothing to switch to after playing.
  Value playMode() const override { return Value(); }
  std::shared_ptr<platform::ui::TableViewCell> tableviewCellWithReuseIdentifier(const std::string& identifier) override;
  void configureCell(platform::ui::TableViewCell& cell, platform::ui::IndexPath indexPath) override;
  void configureSpecialCell(platform::ui::TableViewCell& cell, platform::ui::IndexPath indexPath) override;
  std::optional<std::string> getElementForIndexPath(platform::ui::IndexPath indexPath) const override;
  std::optional<std::string> getAlbumElementForIndexPath(platform::ui::IndexPath indexPath) const override;
  void announceImageLoaded(const std::shared_ptr<const platform::Image>& image, int32_t row,
                           const std::string& key) override;
  void specialItemActionForIndexPath(platform::ui::IndexPath indexPath) override;
  void specialItemContextMenu(platform::ui::IndexPath indexPath) override;
  void directPlayWithIndexPath(platform::ui::IndexPath indexPath) override;
  void notifyServerChange(const platform::Notification& notification) override;
  void announceListNew(YVBaseList& list) override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

  // The entries of a section's "Play All Songs" menu.
  Value makeSearchContextMenu(platform::ui::IndexPath indexPath) const;
  // The text the results shown were searched for.
  const std::string& resultsText() const { return m_resultsText; }

  // Text without white space at either end.
  static std::string trimmed(const std::string& text);

 private:
  BVSearch() : BVBase(platform::ui::TableViewStyle::Plain) {}
  // The category section's index element, or null.
  const YVIndexElement* sectionElement(int section) const;
  // Whether the section starts with its "Play All Songs" row.
  bool hasPlayAll(int section) const;
  bool isPlayAllRow(platform::ui::IndexPath indexPath) const { return isSpecialRow(indexPath); }
  const Value* resultAt(platform::ui::IndexPath indexPath) const;
  void makeModel();
  void emptyResults();
  void layoutSearchBar();

  std::string m_searchString;
  std::string m_resultsText;
  std::shared_ptr<platform::ui::SearchBar> m_searchBar;
};

}  // namespace yarvo
