#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "social/ImageLoaderCallbackProtocol.h"
#include "social/LinkDataTwitter.h"
#include "social/ui/PullToRefreshTableViewController.h"

namespace yarvo {

class LinkData;

// The Twitter home timeline ("yarvotwitter"), 25 statuses a page: pulled
// down it reloads page 1, pulled up it appends the next page. A row shows
// the author's picture, name, text and date; a linked status shows the
// music service's icon (music) or a disclosure (web). A tap opens the
// play menu, the link-check error or the in-app browser. The compose
// button writes a status about the current track. Main thread only.
class TimelineViewController final : public PullToRefreshTableViewController, public ImageLoaderCallbackProtocol {
 public:
  static constexpr int kPageSize = 25;
  static constexpr double kRowHeight = 84;
  static constexpr int kDateTag = 1;
  static constexpr int kAuthorTag = 2;
  static constexpr int kTextTag = 3;
  static constexpr int kPictureTag = 4;
  static constexpr const char* kCellIdentifier = "TimelineCell";

  TimelineViewController(const std::string& rootTitle, const Value& command);
  ~TimelineViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void createRightBarButton() override;

  void createNewTweet();
  void reloadTimeline();
  void refresh(bool up) override;
  void updateTimeline(const std::vector<std::shared_ptr<LinkDataTwitter>>& records);
  void updateTweetLinkInTimeline(const std::shared_ptr<LinkDataTwitter>& record);
  void stopProgress();

  int numberOfSectionsInTableView(platform::ui::TableView& table) override;
  int numberOfRowsInSection(platform::ui::TableView& table, int section) override;
  std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                    platform::ui::IndexPath indexPath) override;
  void configureCell(platform::ui::TableViewCell& cell, platform::ui::IndexPath indexPath) override;
  void didRotateFromInterfaceOrientation(platform::ui::InterfaceOrientation from) override;
  void didSelectRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;
  void accessoryButtonTappedForRowWithIndexPath(platform::ui::TableView& table,
                                                platform::ui::IndexPath indexPath) override;
  void handleCellClicked(platform::ui::IndexPath indexPath);
  void playMusic(const std::shared_ptr<LinkData>& data);
  void directPlayWithIndexPath(platform::ui::IndexPath) override {}
  void getImageLoadResult(const std::shared_ptr<ImageLoadResult>& result) override;

  // The cell of the layout "TimelineCell" (built here).
  static std::shared_ptr<platform::ui::TableViewCell> makeTimelineCell();

  const std::vector<std::shared_ptr<LinkDataTwitter>>& items() const { return m_items; }
  int pageCounter() const { return m_pageCounter; }
  bool reloadData() const { return m_reloadData; }

 private:
  void hideSpinner();
  std::shared_ptr<LinkDataTwitter> itemAt(int row) const;

  std::vector<std::shared_ptr<LinkDataTwitter>> m_items;
  bool m_firstAppearance = true;
  bool m_reloadData = true;
  int m_pageCounter = 1;
  std::shared_ptr<platform::ui::Button> m_tweetButton;
};

}  // namespace yarvo
