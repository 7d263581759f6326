// The Playlist page: its copy of the playlist, how the copy is loaded and
// kept, the current track and the return to it, the notifications.
#include "nowplaying/playlist/NPUIPlaylist.h"

#include "browse/ui/BVTableView.h"
#include "nowplaying/NowPlayingViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ValueAccess.h"
#include "server/appstate/YVAppState.h"
#include "server/connection/YVCometdLoader.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"
#include "shell/YVShell.h"

namespace yarvo {

using namespace platform::ui;

NPUIPlaylist::NPUIPlaylist() { startTimer(); }

NPUIPlaylist::~NPUIPlaylist() {
  platform::Scheduler::main().cancelAll(this);
  if (m_requestor) m_requestor->cancel();
  if (m_table) m_table->clearDelegate();
}

std::string NPUIPlaylist::pageTitle() const {
  return YVAppState::globalDictString("CURRENT_PLAYLIST", "Current Playlist");
}

std::shared_ptr<YVPlayer> NPUIPlaylist::player() { return YVPlayer::currentPlayer(); }

NowPlayingViewController* NPUIPlaylist::nowPlaying() const {
  // In Now Playing's pager the page's view lies inside Now Playing's.
  const View* start = isViewLoaded() ? const_cast<NPUIPlaylist*>(this)->view() : nullptr;
  for (Responder* r = start ? start->superview() : nullptr; r; r = r->nextResponder()) {
    if (auto* np = dynamic_cast<NowPlayingViewController*>(r)) return np;
  }
  YVShell* shell = YVShell::appDelegate();
  const auto np = shell ? shell->NPviewController() : nullptr;
  return dynamic_cast<NowPlayingViewController*>(np.get());
}

// ------------------------------------------------------------------ loading

Value NPUIPlaylist::cmdLoadDict() { return Value{{"cmd", {"status"}}, {"params", {{"tags", "uBjJKlaxdN"}}}}; }

void NPUIPlaylist::populate() {
  if (!m_requestor) {
    m_requestor = YVCometdLoader::initWithServer(YVServer::currentServer(), player() ? player()->ref() : YVPlayerRef{});
    m_requestor->setMenuCommand(cmdLoadDict());
    m_requestor->setStartIncrement(kChunk, kChunk);
    m_requestor->setCountKey("playlist_tracks", "playlist_loop");
    m_requestor->setTarget(platform::makeAction(this, &NPUIPlaylist::popCometdTracks), YVErrorAction());
  }
  // A load under way belongs to the playlist as it was: it starts again
  // from the first page, so the copy never mixes two playlists.
  m_requestor->cancel();
  m_requestor->startLoading();
}

void NPUIPlaylist::popCometdTracks(const Value& message, const std::shared_ptr<YVPlayer>&) {
  if (const Value* data = dictionaryForKey(message, "data")) popTracks(*data);
}

void NPUIPlaylist::popTracks(const Value& data) {
  const NPPlaylistCopy::PageResult page = m_copy.mergePage(data);
  using Merge = NPPlaylistCopy::Merge;
  if (page.merge == Merge::OtherPlaylist) {
    // The playlist changed since the load's first page.
    populate();
    return;
  }
  if (page.merge == Merge::Merged && page.currentIndex) updateCurrentTrack(*page.currentIndex);
  m_copy.setNumTracks(page.total);
  launchNotifications(kChangedFlag);
  if (m_table) m_table->reloadData();
  // The current track's row has just come: it comes into view, unless the
  // user has taken the table somewhere meanwhile (the page's own scrolls
  // while the list grows do not count here).
  if (page.holds(m_copy.currentTrack())) scrollHomeAnimated(false, !userScrolledLately());
}

void NPUIPlaylist::popCurrentTrack(const Value& track) {
  // Only a record inside the copy: one beyond it would land at another
  // index than the server's; the loader brings it in its place.
  if (!m_copy.mergeCurrentTrack(track)) return;
  launchNotifications(kChangedFlag);
  if (m_table) m_table->reloadData();
}

void NPUIPlaylist::checkPlaylistWithTimestamp(double timestamp, int32_t tracks) {
  const auto current = player();
  if (!(m_copy.timestamp() < timestamp) && tracks == m_copy.numTracks() && current == m_currentPlayer.lock()) return;
  m_currentPlayer = current;
  // The status shows the count one of the page's own edits leads to.
  if (current && current->checkInhibit()) return;
  m_copy.setNumTracks(tracks);
  if (current) current->resetInhibit(true);
  populate();
}

// ------------------------------------------------------------ current track

void NPUIPlaylist::setCurrentIndex(int32_t index) {
  if (index == m_copy.currentTrack()) return;
  m_copy.setCurrentTrack(index);
  launchNotifications(kTrackChangeFlag);
}

void NPUIPlaylist::updateCurrentTrack(int32_t index) {
  const int32_t old = m_copy.currentTrack();
  if (index == old) return;
  setCurrentIndex(index);
  if (!m_copy.contains(index)) return;
  reconfigureRow(old);
  reconfigureRow(index);
  scrollHome();
}

void NPUIPlaylist::startTimer() {
  if (m_updateTimer) return;
  m_updateTimer = platform::Scheduler::main().every(kHomeInterval, this, "updateTimer", [this] { scrollHome(); });
}

void NPUIPlaylist::suspend() {
  platform::Scheduler::main().cancel(m_updateTimer);
  m_updateTimer = 0;
}

void NPUIPlaylist::wakeup() { startTimer(); }

void NPUIPlaylist::scrollHome() { scrollHomeAnimated(true, false); }

void NPUIPlaylist::scrollHomeAnimated(bool animated, bool enforce) {
  const double now = platform::Scheduler::main().now();
  if (!enforce && m_lastscroll && now - *m_lastscroll < kScrollQuiet) return;
  if (!m_table) return;
  const IndexPath home = NPPlaylistSections::indexPathOf(m_copy.currentTrack());
  if (m_copy.currentTrack() < 0 || home.section >= m_table->numberOfSections() ||
      home.row >= m_table->numberOfRowsInSection(home.section)) {
    return;
  }
  m_table->scrollToRowAtIndexPath(home, TableViewScrollPosition::Middle, animated);
}

void NPUIPlaylist::notifyOfTouch() { m_lastscroll = platform::Scheduler::main().now(); }

bool NPUIPlaylist::userScrolledLately() const {
  return m_lastUserScroll && platform::Scheduler::main().now() - *m_lastUserScroll < kScrollQuiet;
}

void NPUIPlaylist::scrollViewDidScroll(ScrollView&) { notifyOfTouch(); }

void NPUIPlaylist::scrollViewWillBeginDragging(ScrollView&) {
  m_lastUserScroll = platform::Scheduler::main().now();
}

void NPUIPlaylist::hitNotification(const Touches&, const Event&) {
  m_lastUserScroll = platform::Scheduler::main().now();
  notifyOfTouch();
}

// ------------------------------------------------------------ notifications

void NPUIPlaylist::launchNotifications(uint32_t flags) {
  auto& center = platform::NotificationCenter::defaultCenter();
  if (flags & kChangedFlag) center.post(kPlaylistChanged, this);
  if (flags & kTrackChangeFlag) center.post(kPlaylistTrackChange, this);
}

void NPUIPlaylist::registerPlaylistNotifier(NPPlaylistObserver* target, uint32_t events) {
  if (!target) return;
  auto& center = platform::NotificationCenter::defaultCenter();
  const platform::Trackable* observer = target;
  // Registering again adds notifications, never a second delivery.
  if (events & kChangedFlag) {
    center.removeObserver(observer, kPlaylistChanged);
    center.addObserver(observer, kPlaylistChanged, nullptr,
                       [target](const platform::Notification&) { target->notifyPlaylistChange(); });
  }
  if (events & kTrackChangeFlag) {
    center.removeObserver(observer, kPlaylistTrackChange);
    center.addObserver(observer, kPlaylistTrackChange, nullptr,
                       [target](const platform::Notification&) { target->notifyCurrentTrackChanged(); });
  }
}

void NPUIPlaylist::unregisterNotifiersForTarget(NPPlaylistObserver* target, uint32_t events) {
  if (!target) return;
  auto& center = platform::NotificationCenter::defaultCenter();
  const platform::Trackable* observer = target;
  if (events & kChangedFlag) center.removeObserver(observer, kPlaylistChanged);
  if (events & kTrackChangeFlag) center.removeObserver(observer, kPlaylistTrackChange);
}

}  // namespace yarvo
