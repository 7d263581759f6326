/*
 * Shows a paged list of Twitter statuses and hands a tapped one to TwitterManager. m_pageCounter
 * ties the flow together: refresh sets it, reloadTimeline requests that page, and updateTimeline
 * reads it again to choose between replacing m_items and appending to it. Author pictures and
 * checked links can arrive later, and getImageLoadResult and updateTweetLinkInTimeline patch them
 * into the visible rows. viewDidLoad registers the controller with LocalTwitterUIDelegate before
 * viewDidAppear starts the first request.
 */
#include "social/ui/TimelineViewController.h"

#include <algorithm>

#include "nowplaying/YVZinnekButton.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DecodedImage.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localized.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "server/players/YVPlayer.h"
#include "shell/YVShell.h"
#include "shell/YVTabBarInterface.h"
#include "social/ImageLoadResult.h"
#include "social/LinkData.h"
#include "social/LinkHosts.h"
#include "social/TwitterManager.h"
#include "social/ui/BVRadiosMenus.h"
#include "social/ui/LocalTwitterUIDelegate.h"
#include "social/ui/TweetViewController.h"

namespace yarvo {

namespace ui = platform::ui;
using ui::localizedString;

namespace {

constexpr double kDateRightMargin = 8;
constexpr double kNameGap = 6;  // between the author's name and the date
// How long the loading state stays after a page later than the first arrives; page 1 ends it at
// once.
constexpr double kLaterPageStopSeconds = 1;

const ui::Image& playDisclosureImage() {
  static const ui::Image s_image = ui::Image::named("playDisclosure.png");
  return s_image;
}

const ui::Image& userPlaceholderImage() {
  static const ui::Image s_image = ui::Image::named("twitter user image.png");
  return s_image;
}

// Gives null when the parent is null, when no view has the tag and when the tagged view is of
// another type, so callers test the result and skip that part of the row.
template <class T>
T* taggedView(int tag, ui::View* in) {
  return in ? dynamic_cast<T*>(in->viewWithTag(tag)) : nullptr;
}

std::shared_ptr<ui::Label> cellLabel(int tag, const ui::Rect& frame, const ui::Font& font, int lines) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setTag(tag);
  label->setFont(font);
  label->setNumberOfLines(lines);
  label->setBackgroundColor(ui::Color::clear());
  return label;
}

}  // namespace

// The title goes to the list, the controller and the navigation item alike; the command is not
// read.
TimelineViewController::TimelineViewController(const std::string& rootTitle, const Value&)
    : PullToRefreshTableViewController(ui::TableViewStyle::Plain) {
  setListTitle(rootTitle);
  setTitle(rootTitle);
  navigationItem()->setTitle(rootTitle);
}

// The blocks scheduled under this owner (stopLoading, reloadData) capture this, so they must be
// cancelled before the object goes.
TimelineViewController::~TimelineViewController() { platform::Scheduler::main().cancelAll(this); }

// Builds the row once for reuse and leaves it without content. configureCell finds the subviews
// again by tag, so a tag changed here without the other side leaves that part of the row unfilled.
std::shared_ptr<ui::TableViewCell> TimelineViewController::makeTimelineCell() {
  auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
  cell->setFrame({0, 0, 320, kRowHeight});
  ui::View* content = cell->contentView();
  auto picture = std::make_shared<ui::ImageView>(ui::Rect(8, 8, 48, 48));
  picture->setTag(kPictureTag);
  content->addSubview(picture);
  // The author's width follows the date's text (configureCell), not the
  // content view, which an accessory narrows.
  auto author = cellLabel(kAuthorTag, {64, 6, 114, 18}, ui::Font::boldSystemFont(14), 1);
  content->addSubview(author);
  auto date = cellLabel(kDateTag, {182, 7, 130, 16}, ui::Font::systemFont(11), 1);
  date->setTextAlignment(ui::TextAlignment::Right);
  date->setTextColor(ui::Color::gray());
  content->addSubview(date);
  auto text = cellLabel(kTextTag, {64, 24, 226, 56}, ui::Font::systemFont(13), 3);
  text->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  content->addSubview(text);
  return cell;
}

void TimelineViewController::viewDidLoad() {
  PullToRefreshTableViewController::viewDidLoad();
  tableView()->setBackgroundColor(ui::Color::rgb255(243, 247, 252));
  tableView()->setRowHeight(kRowHeight);
  // shared_from_this needs the controller to be owned by a shared_ptr already; otherwise it
  // throws.
  LocalTwitterUIDelegate::getInstance().setTimelineController(
      std::static_pointer_cast<TimelineViewController>(shared_from_this()));
  m_reloadData = true;
  m_firstAppearance = true;
}

// The first appearance empties the list and goes back to page 1 before viewDidAppear sends the
// request, which uses that page number. The footer stays transparent until updateTimeline shows it
// again.
void TimelineViewController::viewWillAppear(bool animated) {
  PullToRefreshTableViewController::viewWillAppear(animated);
  if (m_firstAppearance) {
    m_firstAppearance = false;
    if (refreshFooterView()) refreshFooterView()->setAlpha(0);
    showSpinner();
    m_items.clear();
    tableView()->reloadData();
    m_pageCounter = 1;
  }
  if (auto* nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

// handleCellClicked clears m_reloadData, so coming back from what a row opened keeps the list and
// its position. The flag is set again here, so it skips one appearance and the next one reloads.
void TimelineViewController::viewDidAppear(bool animated) {
  PullToRefreshTableViewController::viewDidAppear(animated);
  if (m_reloadData) {
    reloadTimeline();
  } else {
    m_reloadData = true;
  }
}

void TimelineViewController::createRightBarButton() {
  auto holder = std::make_shared<ui::View>(ui::Rect(0, 0, 95, 32));
  auto nowPlaying = YVZinnekButton::createButton();
  nowPlaying->addTarget(
      ui::ControlAction::make(this, "showNowPlaying:", [this](ui::Control*, const ui::Event*) { showNowPlaying(); }),
      ui::ControlEvent::TouchUpInside);
  ui::Rect frame = nowPlaying->frame();
  // Puts the button against the right edge of the 95 point holder: one 60 wide starts at 35, clear
  // of the compose button, which ends at 32.
  frame.origin.x = 95 - frame.width();
  nowPlaying->setFrame(frame);
  m_tweetButton = std::make_shared<ui::Button>(ui::Rect(0, 0, 32, 32));
  m_tweetButton->setImage(ui::Image::named("EditIconsSmall.png"), ui::ControlState::Normal);
  m_tweetButton->setAccessibilityLabel(localizedString("Create New Tweet"));
  m_tweetButton->addTarget(ui::ControlAction::make(this, "createNewTweet", &TimelineViewController::createNewTweet),
                           ui::ControlEvent::TouchUpInside);
  holder->addSubview(m_tweetButton);
  holder->addSubview(nowPlaying);
  navigationItem()->setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(holder), false);
}

// Opens the compose screen on the current track, or on an empty object when there is no player or
// its track is not an object. The tab bar's container presents it if the shell has one, otherwise
// this controller does.
void TimelineViewController::createNewTweet() {
  // Without a current track the status starts empty.
  Value track = Value::object();
  if (auto player = YVPlayer::currentPlayer(); player && player->currentTrack().is_object()) {
    track = player->currentTrack();
  }
  auto compose = std::make_shared<TweetViewController>(std::move(track));
  ui::ViewController* presenter = this;
  if (auto* shell = YVShell::appDelegate(); shell && shell->tabBarController()) {
    presenter = &shell->tabBarController()->containerController();
  }
  presenter->presentModalViewController(std::move(compose), true);
}

void TimelineViewController::reloadTimeline() { TwitterManager::getInstance().getTimeline(kPageSize, m_pageCounter); }

// The counter must change before the request, since reloadTimeline sends it. Pulling up on page 1
// asks for page 2; pulling down asks for page 1 whatever was loaded before.
void TimelineViewController::refresh(bool up) {
  m_pageCounter = up ? m_pageCounter + 1 : 1;
  reloadTimeline();
}

// The spinner belongs to the shell and is shared between screens, so it is removed only while it
// sits inside this view; one shown elsewhere is left alone.
void TimelineViewController::hideSpinner() {
  YVShell* shell = YVShell::appDelegate();
  auto spinner = shell ? shell->spinner() : nullptr;
  if (spinner && isViewLoaded() && spinner->isDescendantOf(view())) spinner->removeFromSuperview();
}

// Takes the records of a requested page. The loading state ends even when the view is not loaded,
// but the records are then dropped.
void TimelineViewController::updateTimeline(const std::vector<std::shared_ptr<LinkDataTwitter>>& records) {
  hideSpinner();
  if (m_pageCounter == 1) {
    stopLoading();
  } else {
    // A new page arriving within the second replaces the pending stop, so stopLoading runs once, a
    // second after the last page.
    platform::Scheduler::main().performAfterCancellingPrevious(this, "stopLoading", kLaterPageStopSeconds,
                                                               [this] { stopLoading(); });
  }
  if (!isViewLoaded()) return;
  tableView()->setAlpha(1);
  if (refreshFooterView()) refreshFooterView()->setAlpha(1);
  // With 25 rows shown, 25 records for page 2 make 50 rows, while page 1 puts its own in place of
  // the old ones. An empty list takes the records as they are on a later page too.
  if (m_pageCounter != 1 && !m_items.empty()) {
    m_items.insert(m_items.end(), records.begin(), records.end());
  } else {
    m_items = records;
  }
  tableView()->reloadData();
}

// Swaps in a newer record with the same id and redraws its row. Only visible rows are searched;
// one scrolled off keeps its old record until a tap, when handleCellClicked asks the manager for
// the newer one.
void TimelineViewController::updateTweetLinkInTimeline(const std::shared_ptr<LinkDataTwitter>& record) {
  if (!record || !isViewLoaded()) return;
  ui::TableView* table = tableView();
  for (ui::TableViewCell* cell : table->visibleCells()) {
    const auto path = table->indexPathForCell(cell);
    if (!path) continue;
    // Indexing a vector checks no bounds, so the row is tested before it is used.
    if (path->row >= static_cast<int>(m_items.size())) return;
    if (m_items[path->row]->theId() == record->theId()) {
      m_items[path->row] = record;
      configureCell(*cell, *path);
      return;
    }
  }
}

// Ends both signs of loading and leaves the list and the page counter as they are.
void TimelineViewController::stopProgress() {
  hideSpinner();
  stopLoading();
}

int TimelineViewController::numberOfSectionsInTableView(ui::TableView&) { return 1; }

int TimelineViewController::numberOfRowsInSection(ui::TableView&, int) { return static_cast<int>(m_items.size()); }

std::shared_ptr<ui::TableViewCell> TimelineViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                 ui::IndexPath indexPath) {
  auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
  if (!cell) {
    cell = makeTimelineCell();
    const double height = cell->frame().height();
    // viewDidLoad sets the same height as makeTimelineCell, so this does nothing unless one of
    // them changes.
    if (height != 0 && height != table.rowHeight()) {
      table.setRowHeight(height);
      // The table is in the middle of asking for cells, so the reload waits for a later turn of
      // the main loop. Several new cells asking for it lead to one reload.
      platform::Scheduler::main().performAfterCancellingPrevious(this, "reloadData", 0, [this] {
        if (isViewLoaded()) tableView()->reloadData();
      });
    }
  }
  configureCell(*cell, indexPath);
  return cell;
}

// Null for a row outside the list; configureCell, handleCellClicked and getImageLoadResult rely on
// this instead of checking the range.
std::shared_ptr<LinkDataTwitter> TimelineViewController::itemAt(int row) const {
  if (row < 0 || row >= static_cast<int>(m_items.size())) return nullptr;
  return m_items[row];
}

// Fills a new or reused cell, and redraws one after a rotation or a changed record. A reused cell
// still holds another status, so each branch has to set or clear what the others set.
void TimelineViewController::configureCell(ui::TableViewCell& cell, ui::IndexPath indexPath) {
  const auto record = itemAt(indexPath.row);
  if (!record) return;
  ui::View* content = cell.contentView();
  if (auto* author = taggedView<ui::Label>(kAuthorTag, content)) author->setText(record->author().value_or(""));
  if (auto* text = taggedView<ui::Label>(kTextTag, content)) text->setText(record->message().value_or(""));
  if (record->contentUrl().isValid()) {
    if (record->musicUrl()) {
      const std::string link = record->finalUrl().absoluteString();
      ui::Image icon;
      // The sound-sharing site's links are parsed with a synchronous check;
      // its icon is known without one.
      if (const auto sound = LinkHosts::host(LinkHosts::kSoundCloud); sound && link.find(*sound) != std::string::npos) {
        icon = BVRadiosMenus::playButtonImage(LinkHosts::kSoundCloud);
      } else if (auto playable = BVRadiosLinks::parsePlaybackURLString(link)) {
        icon = BVRadiosMenus::iconOf(*playable);
      }
      // A link that is not recognised leaves the icon null and gets the general play image.
      cell.setAccessoryView(std::make_shared<ui::ImageView>(icon.isNull() ? playDisclosureImage() : icon));
      cell.setAccessibilityHint(localizedString("contains playable link"));
    } else {
      // An accessory view takes precedence over the accessory type, so one left by a music status
      // must go before the disclosure can show.
      cell.setAccessoryView(nullptr);
      cell.setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
      cell.setAccessibilityHint(localizedString("contains browsable link"));
    }
    cell.setSelectionStyle(ui::TableViewCellSelectionStyle::Blue);
  } else {
    cell.setAccessoryView(nullptr);
    cell.setAccessoryType(ui::TableViewCellAccessoryType::None);
    cell.setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell.setAccessibilityHint("");
  }
  if (auto* date = taggedView<ui::Label>(kDateTag, content)) {
    date->setText(record->dateSent() ? record->dateText() : "");
    ui::Rect frame = date->frame();
    // The place comes from the screen's width and not the content view's: 320 - 8 - 130 gives 182,
    // the same x as in makeTimelineCell.
    frame.origin.x = view()->frame().width() - kDateRightMargin - frame.width();
    date->setFrame(frame);
    // The frame is worked out by hand, so an accessory narrowing the content view must not shift
    // it.
    date->setAutoresizingMask(ui::Autoresize::None);
    // The name reaches up to the date's text, which keeps its place at the
    // screen's edge whatever accessory the row shows.
    if (auto* author = taggedView<ui::Label>(kAuthorTag, content)) {
      // The date is right-aligned in a fixed frame, so its text may be narrower than the frame;
      // the name may use the rest.
      const double dateText = std::min(frame.width(), date->sizeThatFits(frame.size).width);
      ui::Rect name = author->frame();
      // With the frame ending at 312 and a date text 50 wide, the name gets 312 - 50 - 6 - 64 =
      // 192. The lower bound of 0 keeps the width from going negative on a very narrow view.
      name.size.width = std::max(0.0, frame.maxX() - dateText - kNameGap - name.x());
      author->setFrame(name);
    }
  }
  if (auto* picture = taggedView<ui::ImageView>(kPictureTag, content)) {
    picture->setCornerRadius(6);
    picture->setBorderColor(ui::Color::lightGray());
    picture->setBorderWidth(0.5);
    picture->setClipsToBounds(true);
    std::shared_ptr<const platform::Image> loaded;
    // A null result means there is no picture yet; this is passed along so that getImageLoadResult
    // can set it later. The placeholder goes in meanwhile, or a reused cell would show the
    // previous author.
    if (record->authorPicture().isValid()) loaded = TwitterManager::getInstance().getImage(record->authorPicture(), this);
    picture->setImage(loaded ? ui::imageFromDecoded(loaded) : userPlaceholderImage());
  }
}

// The date's place and the name's width depend on the view's width, so visible rows are laid out
// again: going from 320 to 480 wide moves the date from 182 to 342. Other rows get the new width
// when they are next configured.
void TimelineViewController::didRotateFromInterfaceOrientation(ui::InterfaceOrientation from) {
  PullToRefreshTableViewController::didRotateFromInterfaceOrientation(from);
  ui::TableView* table = tableView();
  for (ui::TableViewCell* cell : table->visibleCells()) {
    if (auto path = table->indexPathForCell(cell)) configureCell(*cell, *path);
  }
}

void TimelineViewController::didSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
  handleCellClicked(indexPath);
}

void TimelineViewController::accessoryButtonTappedForRowWithIndexPath(ui::TableView&, ui::IndexPath indexPath) {
  handleCellClicked(indexPath);
}

// Opens what the status links to. An error from the link check comes before the music flag, and a
// link with neither goes to the web view; a status without a valid link is just deselected.
void TimelineViewController::handleCellClicked(ui::IndexPath indexPath) {
  m_reloadData = false;
  auto record = itemAt(indexPath.row);
  if (isViewLoaded()) tableView()->deselectRowAtIndexPath(indexPath, true);
  auto& manager = TwitterManager::getInstance();
  // The check may have finished after this record was stored. A checked entry replaces it in
  // m_items too, so the next tap needs no lookup; if there is none, the tap goes on with the
  // record at hand.
  if (record && !record->urlChecked()) {
    if (auto updated = manager.getUpdatedEntryWithLink(record->theId()); updated && updated->urlChecked()) {
      // The index is in range here because itemAt returned a record for the same row.
      m_items[indexPath.row] = updated;
      record = updated;
    }
  }
  if (!record) {
    platform::logLine("Can't find data for cell clicked at " + std::to_string(indexPath.row));
    return;
  }
  if (!record->contentUrl().isValid()) return;
  if (record->checkError()) {
    manager.handleLinkCheckerError(record, navigationController());
  } else if (record->musicUrl()) {
    manager.handleMusic(record, navigationController());
  } else {
    manager.showWebView(record->contentUrl(), navigationController());
  }
}

void TimelineViewController::playMusic(const std::shared_ptr<LinkData>& data) {
  if (!data) return;
  showContextMenu(BVRadiosMenus::urlContextMenu(data->finalUrl().absoluteString()), std::nullopt);
}

// Compares links and not cells, since a cell may show another author by the time the picture
// arrives. The loop goes on after a match because one author can have several visible rows; rows
// off screen get theirs in configureCell.
void TimelineViewController::getImageLoadResult(const std::shared_ptr<ImageLoadResult>& result) {
  if (!result || !result->image() || !isViewLoaded()) return;
  ui::TableView* table = tableView();
  for (ui::TableViewCell* cell : table->visibleCells()) {
    const auto path = table->indexPathForCell(cell);
    const auto record = path ? itemAt(path->row) : nullptr;
    if (!record || !(record->authorPicture() == result->link())) continue;
    if (auto* picture = taggedView<ui::ImageView>(kPictureTag, cell->contentView())) {
      picture->setImage(ui::imageFromDecoded(result->image()));
    }
  }
}

}  // namespace yarvo
