// The Multi Player page: its life, the page contract, the sections with
// their rows and headers, and what taps, holds and accessory buttons do.
#include "nowplaying/multiplayer/NPUIMultiPlayer.h"

#include <algorithm>

#include "browse/ui/BVTableView.h"
#include "nowplaying/NPUIMultiStateButton.h"
#include "nowplaying/NowPlayingViewController.h"
#include "nowplaying/multiplayer/MPAVSelectPlayers.h"
#include "nowplaying/multiplayer/MPAVSelectServer.h"
#include "nowplaying/multiplayer/MPSelections.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Toolbar.h"
#include "server/players/PlayerAnnounce.h"
#include "server/discovery/WakeOnLan.h"
#include "server/appstate/YVAppState.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"
#include "server/players/YVSyncedPlaylist.h"
#include "settings/BVSPartyModeBase.h"
#include "settings/ui/YVImageControl.h"
#include "shell/ControllerHandle.h"
#include "shell/HelpOverlayHost.h"
#include "shell/ScreenRegistry.h"
#include "shell/ScreenRequest.h"

namespace yarvo {

using namespace platform::ui;

namespace {

// One flag for the whole process, shared by all instances of the page, so a page built anew does
// not start the help overlay afresh.
HelpRunFlag& helpFlag() {
  static HelpRunFlag flag;
  return flag;
}

// The kind of a row is the second entry of its code: {4, k} gives k, while no code or a code of
// one entry gives -1. Callers can therefore ask for the kind before they know whether there is a
// code.
int32_t kindOf(const std::optional<YVIndexPath>& code) { return code && code->size() > 1 ? (*code)[1] : -1; }

std::string text(const char* token, const char* fallback) { return YVAppState::globalDictString(token, fallback); }

}  // namespace

// The player events reach the page through this relay: the registry holds
// its targets by a life token of their own, which the page (trackable as a
// view controller) cannot lend twice.
class NPUIMultiPlayer::Events final : public PlayerAnnounce {
 public:
  explicit Events(NPUIMultiPlayer& owner) : m_owner(owner) {}
  void announcePlayerChange(const std::shared_ptr<YVPlayer>& player) override { m_owner.announcePlayerChange(player); }
  void announcePlayerAdded(const std::shared_ptr<YVPlayer>& player) override { m_owner.announcePlayerAdded(player); }
  void announcePlayerRemoved(const std::shared_ptr<YVPlayer>& player) override {
    m_owner.announcePlayerRemoved(player);
  }
  void announcePlayersReordered() override { m_owner.announcePlayersReordered(); }

 private:
  // The page owns the relay through m_events, so the reference stays valid for as long as the
  // relay exists.
  NPUIMultiPlayer& m_owner;
};

// The relay only stores its reference to the page, so it can be built while the page is still
// under construction.
NPUIMultiPlayer::NPUIMultiPlayer(NowPlayingViewController* nowPlaying)
    : m_nowPlaying(nowPlaying),
      m_nowPlayingLife(nowPlaying ? nowPlaying->lifeToken() : std::weak_ptr<const void>()),
      m_events(std::make_unique<Events>(*this)) {
  const Value hidden = YVAppState::getAppStateForKey(kHideServersKey);
  // The stored state says whether the servers are hidden, the member whether they are shown. The
  // value is therefore inverted here on reading and again in toggleServerDisplay on writing.
  m_showServers = !boolOf(&hidden);
  // Server events are asked for from construction on, player events only from viewDidLoad, so a
  // server event can arrive before the page has a view.
  YVServer::registerServerNotifier(this, 0x1700);
  setTitle(pageTitle());
}

// Cuts off what could still call the page while its members are alive: scheduled work, notifiers,
// observed players and the action sheet. The page is the registered target for servers but
// m_events is the one for players, so each is unregistered under its own pointer.
NPUIMultiPlayer::~NPUIMultiPlayer() {
  platform::Scheduler::main().cancelAll(this);
  YVServer::unregisterNotifiersForTarget(this);
  // The loop that follows runs until m_observed is empty, so releasePlayer has to remove the entry
  // it is given, or the destructor would never end.
  YVPlayer::unregisterNotifiersForTarget(m_events.get());
  while (!m_observed.empty()) releasePlayer(m_observed.begin()->first);
  // A sheet that outlives the page would otherwise call a destroyed delegate.
  if (m_actionSheet) m_actionSheet->setDelegate<NPUIMultiPlayer>(nullptr);
}

// Now Playing is not owned, so callers must expect null. A page built with a null pointer holds an
// empty token, which counts as expired, so that case gives null as well.
NowPlayingViewController* NPUIMultiPlayer::nowPlaying() const {
  return m_nowPlayingLife.expired() ? nullptr : m_nowPlaying;
}

// ---------------------------------------------------------- page contract

std::string NPUIMultiPlayer::pageTitle() const { return localized("MultiPlayer Control"); }

// The remembered player serves only as a mark: while it is alive the title is the name of the
// current player, so it follows a change of player. A remembered server gives its own name. With
// neither alive there is no title.
std::optional<std::string> NPUIMultiPlayer::universalPageTitle() const {
  if (!m_lastOpenedPlayer.expired()) {
    const auto current = YVPlayer::currentPlayer();
    return current ? std::optional<std::string>(current->name()) : std::nullopt;
  }
  if (const auto server = m_lastOpenedServer.lock()) return server->name();
  return std::nullopt;
}

// doToggleEdit does not check party mode itself, so callers have to ask here first, as MPRootView
// does.
bool NPUIMultiPlayer::answersToggleEdit() const { return !BVSPartyModeBase::blockPlayerManagement(); }

void NPUIMultiPlayer::doToggleEdit() { setEditing(!isEditing(), true); }

std::optional<std::string> NPUIMultiPlayer::getEditLabel() const {
  return isEditing() ? text("DONE_EDITING", "Done Editing") : text("EDIT", "Edit");
}

void NPUIMultiPlayer::reloadTable() { reloadTableData(); }

// Each of the two overloads clears the other's member, so at most one is set and
// universalPageTitle never has to decide which was opened later. The references are weak and keep
// neither player nor server alive.
void NPUIMultiPlayer::setLastOpened(const std::shared_ptr<YVPlayer>& player) {
  m_lastOpenedPlayer = player;
  m_lastOpenedServer.reset();
}

void NPUIMultiPlayer::setLastOpened(const std::shared_ptr<YVServer>& server) {
  m_lastOpenedServer = server;
  m_lastOpenedPlayer.reset();
}

// -------------------------------------------------------------- hooks

std::shared_ptr<YVServer> NPUIMultiPlayer::server4IndexPath(const YVIndexPath& code) const {
  // The hooks keep the sources of the rows apart: servers and the players under them come from
  // YVServer, the synced lists from YVSyncedPlaylist, the unconnected players from YVPlayer.
  return YVServer::server4IndexPath(code);
}
std::shared_ptr<YVPlayer> NPUIMultiPlayer::serverPlayer4IndexPath(const YVIndexPath& code) const {
  return YVServer::player4IndexPath(code);
}
std::shared_ptr<YVPlayer> NPUIMultiPlayer::listPlayer4IndexPath(const YVIndexPath& code) const {
  return YVSyncedPlaylist::player4IndexPath(code);
}
std::shared_ptr<YVPlayer> NPUIMultiPlayer::unconPlayer4IndexPath(const YVIndexPath& code) const {
  return YVPlayer::unconPlayer4IndexPath(code);
}

// --------------------------------------------------------------- view life

void NPUIMultiPlayer::loadView() {
  // The base has to run first, since the rest of this method changes the view and the table.
  MPBase::loadView();
  view()->setBackgroundColor(cellBackgroundColor());
  BVTableView& table = *tableView();
  // Keeps rows tappable in edit mode, so didSelectRowAtIndexPath has to work in both modes.
  table.setAllowsSelectionDuringEditing(true);
  table.setSectionHeaderHeight(kHeaderHeight);
  EdgeInsets insets = table.contentInset();
  // The room is added to the inset the table already has, not put in its place, so the last rows
  // can be scrolled clear of the controls.
  insets.bottom += kControlsRoom;
  table.setContentInset(insets);
  buildToolbar();
}

void NPUIMultiPlayer::viewDidLoad() {
  observeAllPlayers();
  YVPlayer::registerPlayerNotifier(m_events.get(), 0x17);
  YVServer::registerServerNotifier(this, 0x20);
}

void NPUIMultiPlayer::viewWillAppear(bool animated) {
  MPBase::viewWillAppear(animated);
  // A row still selected when the page comes back is released without animation.
  if (const auto selected = tableView()->indexPathForSelectedRow()) tableView()->deselectRowAtIndexPath(*selected, false);
  // Decided anew at each appearance, so a change of party mode made while the page was away takes
  // effect. Null leaves the bar without an edit button.
  navigationItem()->setRightBarButtonItem(BVSPartyModeBase::blockPlayerManagement() ? nullptr : editButtonItem(), false);
  // Once a run: the page's help overlay, over Now Playing.
  HelpOverlayHost::showOnce(help::kMultiPlayerHost, helpFlag(), *this, {}, nowPlaying());
}

void NPUIMultiPlayer::viewWillDisappear(bool animated) {
  MPBase::viewWillDisappear(animated);
  // Edit mode ends with the visit, so the page comes back with its normal row heights and edit
  // label.
  setEditing(false, true);
}

// ------------------------------------------------------------------ table

int NPUIMultiPlayer::numberOfSectionsInTableView(TableView&) { return 3; }

// These counts have to agree with the rows toggleServerDisplay inserts and deletes: m_showServers
// alone takes section 2 from all its rows to none, while its header stays.
int NPUIMultiPlayer::numberOfRowsInSection(TableView&, int section) {
  switch (section) {
    case 0:
      return YVSyncedPlaylist::rows();
    case 1:
      return YVPlayer::unconRows();
    case 2:
      return m_showServers ? YVServer::rows() : 0;
    default:
      return 0;
  }
}

// Section 1 has one sort of row, so its identifier does not depend on the code. In the other
// sections a kind that is not listed falls to the empty cell, so a row without a code still gets
// an identifier.
std::string NPUIMultiPlayer::identifierFor(int section, const std::optional<YVIndexPath>& code) {
  const int32_t kind = kindOf(code);
  switch (section) {
    case 0:
      if (kind == YVRowCode::kPlayer || kind == YVRowCode::kLastPlayer) return MPCell::kPlayer;
      if (kind == YVRowCode::kGroupTitle) return MPCell::kSyncedList;
      return MPCell::kEmpty;
    case 1:
      return MPCell::kUnconPlayer;
    default:
      if (kind == YVRowCode::kPlayer || kind == YVRowCode::kLastPlayer) return MPCell::kServerPlayer;
      if (kind == YVRowCode::kServer || kind == YVRowCode::kServerWithoutPlayers) return MPCell::kServer;
      return MPCell::kEmpty;
  }
}

std::shared_ptr<TableViewCell> NPUIMultiPlayer::cellForRowAtIndexPath(TableView& table, IndexPath indexPath) {
  const auto code = playerIndexForTableIndex(indexPath);
  // The table needs a cell for each row it counts, so a missing code is passed on as an empty path
  // instead of ending the call.
  return cellWithIdentifier(table, identifierFor(indexPath.section, code), code.value_or(YVIndexPath{}));
}

std::string NPUIMultiPlayer::titleForHeaderInSection(TableView&, int section) {
  switch (section) {
    case 0: {
      const auto server = YVServer::currentServer();
      return server ? server->name() : localized("No Server Found");
    }
    case 1:
      return YVPlayer::unconRows() > 0 ? localized("Unconnected Players") : std::string();
    case 2:
      return text("MUSICSOURCE", "Music Source");
    default:
      return {};
  }
}

// Heights follow the kind of the row and, in sections 0 and 2, edit mode too: a player of a synced
// list takes 64 points, but 53 while editing. The table therefore has to measure again when the
// mode changes.
double NPUIMultiPlayer::heightForRowAtIndexPath(TableView&, IndexPath indexPath) {
  const auto code = playerIndexForTableIndex(indexPath);
  const int32_t kind = kindOf(code);
  switch (indexPath.section) {
    case 0:
      if (!code || code->size() < 2) return 13;
      if (kind == YVRowCode::kGroupTitle) return 24;
      if (kind == YVRowCode::kPlayer || kind == YVRowCode::kLastPlayer) return editing() ? 53 : 64;
      if (kind == YVRowCode::kClosing) return 13;
      return 2;
    case 1:
      return 53;
    default:
      // The length is tested before the kind: a code of three or more entries belongs to a player
      // under a server and takes 53 points, whatever its second entry is.
      if (code && code->size() > 2) return 53;
      if (kind == YVRowCode::kServer) return serverHeaderHeight();
      if (kind == YVRowCode::kServerWithoutPlayers) return serverHeight();
      if (kind == YVRowCode::kClosing) return 13;
      // Rows of the remaining kinds are 2 points thin in normal use and open to the height of a
      // server in edit mode.
      return editing() ? serverHeight() : 2;
  }
}

double NPUIMultiPlayer::heightForHeaderInSection(TableView& table, int section) {
  // Asking for the view ties the height to it: section 1 without unconnected players has neither.
  // As a side effect the call builds or refreshes the header.
  return viewForHeaderInSection(table, section) ? kHeaderHeight : 0;
}

std::shared_ptr<View> NPUIMultiPlayer::viewForHeaderInSection(TableView& table, int section) {
  if (section < 0 || section > 2) return nullptr;
  if (section == 1 && YVPlayer::unconRows() == 0) return nullptr;
  // A header is built once for each section and kept; later calls only bring its text and, in
  // section 0, its wake button up to date. The range check above keeps the index within the three
  // slots.
  auto& header = m_sectionHeaders[static_cast<size_t>(section)];
  if (!header) header = createHeaderViewForSection(section);
  if (auto* label = dynamic_cast<Label*>(header->viewWithTag(MPTag::kName))) {
    label->setText(titleForHeaderInSection(table, section));
  }
  if (section == 0) {
    const auto server = YVServer::currentServer();
    const uint32_t flags = server ? server->useWOL() : 0;
    // Both flags have to be set for the button to show; with one of them, or without a current
    // server, it stays hidden.
    const bool wol = (flags & WakeOnLan::kEnabled) && (flags & WakeOnLan::kOnRequestOnly);
    if (auto* button = dynamic_cast<NPUIMultiStateButton*>(header->viewWithTag(MPTag::kHeaderWol))) {
      button->setHidden(!wol);
      if (wol) button->setMode("WOL_OFF");
    }
    if (View* label = header->viewWithTag(MPTag::kName)) {
      Rect frame = label->frame();
      // The button covers x from 10 to 40, so the name starts at 45 beside it and moves back to 11
      // when the button is hidden.
      frame.origin.x = wol ? 45 : 11;
      label->setFrame(frame);
    }
  }
  return header;
}

// Builds a header without its name, which viewForHeaderInSection fills in. The tags set here are
// how later calls find the label and the buttons. Backgrounds are added first so that the rest
// lies on top of them. Sections 0 and 1 return early; what follows them is for section 2.
std::shared_ptr<View> NPUIMultiPlayer::createHeaderViewForSection(int section) {
  auto header = std::make_shared<View>(Rect(0, 0, 320, kHeaderHeight));
  auto label = std::make_shared<Label>(Rect(section == 0 ? 11 : 45, 0, 264, kHeaderHeight));
  label->setTag(MPTag::kName);
  label->setTextColor(Color::whiteColor());
  label->setShadowColor(Color::darkGray());
  label->setShadowOffset({0, -1});
  label->setBackgroundColor(Color::clear());
  if (section == 0) {
    auto background = std::make_shared<ImageView>(Rect(0, 0, 320, kHeaderHeight));
    background->setImage(backgroundImage("MPserverhead_blauer_hg.png", 0));
    header->addSubview(background);
    label->setFont(Font::boldSystemFont(14));
    label->setTextAlignment(TextAlignment::Left);
    label->setAccessibilityHint(text("MUSICSOURCE", "Music Source"));
    header->addSubview(label);
    auto disclosure = Button::buttonWithType(ButtonType::DetailDisclosure);
    const Size size = disclosure->sizeThatFits({});
    // Aligned by its right edge at x 313, whatever size the button asks for: a width of 29 would
    // put it at 284.
    disclosure->setFrame(Rect(313 - size.width, 4, size.width, size.height));
    disclosure->setTag(MPTag::kHeaderButton);
    disclosure->addTarget(ControlAction::make(this, "configMenu4CurrentServer:", &NPUIMultiPlayer::configMenu4CurrentServer),
                          ControlEvent::TouchUpInside);
    disclosure->setAccessibilityLabel(localized("Configure Music Source"));
    header->addSubview(disclosure);
    auto wol = std::make_shared<NPUIMultiStateButton>(Rect(10, 4, 30, 28));
    wol->setTag(MPTag::kHeaderWol);
    const auto action = ControlAction::make(this, "doSelectWol:", &NPUIMultiPlayer::doSelectWol);
    wol->addStateWithMode("WOL_ON", action, Image::named("smallOn.png"));
    wol->setAccessibilityLabel(localized("Suspend server"), "WOL_ON");
    wol->addStateWithMode("WOL_OFF", action, Image::named("smallOff.png"));
    wol->setAccessibilityLabel(localized("Wake up server"), "WOL_OFF");
    wol->setMode("WOL_OFF");
    wol->setHidden(true);
    header->addSubview(wol);
    return header;
  }
  const Image band = backgroundImage("MPhg_blau_verlauf4.png", 0);
  label->setFont(Font::boldSystemFont(18));
  label->setTextAlignment(TextAlignment::Right);
  if (section == 1) {
    auto background = std::make_shared<ImageView>(Rect(0, 0, 320, 39));
    background->setImage(band);
    header->addSubview(background);
    header->addSubview(label);
    return header;
  }
  auto background = std::make_shared<YVImageControl>(Rect(0, 0, 320, 39));
  background->setImage(band);
  // The band carries the same action as the arrow button, so a tap on either shows or hides the
  // servers.
  background->addTarget(ControlAction::make(this, "toggleServerDisplay:", &NPUIMultiPlayer::toggleServerDisplay),
                        ControlEvent::TouchUpInside);
  header->addSubview(background);
  label->setAccessibilityTraits(AccessibilityTrait::Button);
  header->addSubview(label);
  const Image arrow = Image::named(m_showServers ? "DetailsUp.png" : "DetailsDown.png");
  auto toggle = std::make_shared<Button>(Rect(Point{10, 4}, arrow.size()));
  toggle->setImage(arrow, ControlState::Normal);
  toggle->setTag(MPTag::kHeaderButton);
  toggle->addTarget(ControlAction::make(this, "toggleServerDisplay:", &NPUIMultiPlayer::toggleServerDisplay),
                    ControlEvent::TouchUpInside);
  header->addSubview(toggle);
  // Stored before the next call, because updateServerHeaderTexts looks the header up in this slot
  // and would return without setting the texts. The caller then stores the same header again.
  m_sectionHeaders[2] = header;
  updateServerHeaderTexts();
  return header;
}

void NPUIMultiPlayer::updateServerHeaderTexts() {
  View* header = m_sectionHeaders[2].get();
  // The header is built on demand, so there may be nothing to update yet; creating it sets the
  // texts.
  if (!header) return;
  if (View* label = header->viewWithTag(MPTag::kName)) {
    label->setAccessibilityValue(localized(m_showServers ? "Other Music Sources. Shown" : "Other Music Sources. Hidden"));
    label->setAccessibilityHint(
        localized(m_showServers ? "Double tap to hide other Servers" : "Double tap to show other Servers"));
  }
  if (View* button = header->viewWithTag(MPTag::kHeaderButton)) {
    button->setAccessibilityLabel(localized(m_showServers ? "Hide other Music Sources" : "Show other Music Sources"));
  }
}

void NPUIMultiPlayer::toggleServerDisplay(Control*) {
  // Switched before the table is touched, since numberOfRowsInSection reads this flag and must
  // already give the new count when the rows are inserted or deleted.
  m_showServers = !m_showServers;
  YVAppState::addAppState(!m_showServers, kHideServersKey);
  View* header = m_sectionHeaders[2].get();
  if (auto* button = header ? dynamic_cast<Button*>(header->viewWithTag(MPTag::kHeaderButton)) : nullptr) {
    button->setImage(Image::named(m_showServers ? "DetailsUp.png" : "DetailsDown.png"), ControlState::Normal);
  }
  BVTableView& table = *tableView();
  const int rows = YVServer::rows();
  std::vector<IndexPath> paths;
  // The servers come and go as a whole: three rows give {2, 0}, {2, 1} and {2, 2}.
  for (int row = 0; row < rows; ++row) paths.push_back({2, row});
  Animation::begin("serverUpdate");
  if (m_showServers) {
    table.insertRowsAtIndexPaths(paths, TableViewRowAnimation::Bottom);
  } else {
    table.deleteRowsAtIndexPaths(paths, TableViewRowAnimation::Bottom);
  }
  Animation::commit();
  // Opening brings the first server row into view. Closing, or opening with no rows to show, goes
  // back to the end of section 0 instead.
  if (m_showServers && rows != 0) {
    table.scrollToRowAtIndexPath({2, 0}, TableViewScrollPosition::Middle, true);
  } else {
    // Five rows in section 0 give row 4, the last one.
    const int last = table.numberOfRowsInSection(0) - 1;
    table.scrollToRowAtIndexPath({0, std::max(0, last)}, TableViewScrollPosition::Middle, true);
  }
  updateServerHeaderTexts();
  checkToolbarItems();
}

// ------------------------------------------------------------ taps, holds

void NPUIMultiPlayer::deselectRowAtIndexPath(IndexPath indexPath) { tableView()->deselectRowAtIndexPath(indexPath, true); }

// Finds the player a row stands for, looking in the source that belongs to its section. In section
// 0 a group title yields a player as the player rows do, so a tap on the title selects one too. In
// section 2 only codes of three or more entries name a player; a server's own row gives null.
std::shared_ptr<YVPlayer> NPUIMultiPlayer::rowPlayer(IndexPath indexPath) const {
  const auto code = playerIndexForTableIndex(indexPath);
  if (!code) return nullptr;
  switch (indexPath.section) {
    case 0:
      return (kindOf(code) & YVRowCode::kPlayer) || kindOf(code) == YVRowCode::kGroupTitle
                 ? YVSyncedPlaylist::player4IndexPath(*code)
                 : nullptr;
    case 1:
      return YVPlayer::unconPlayer4IndexPath(*code);
    case 2:
      return code->size() > 2 ? YVServer::player4IndexPath(*code) : nullptr;
    default:
      return nullptr;
  }
}

// A tap means something else in each section: in 0 it makes the row's player the current one, in 1
// it asks for a server to move the player to, in 2 it opens the player picker for the server.
// Party mode blocks the last two; choosing the current player stays open to guests.
void NPUIMultiPlayer::didSelectRowAtIndexPath(TableView&, IndexPath indexPath) {
  deselectRowAtIndexPath(indexPath);
  switch (indexPath.section) {
    case 0: {
      const auto player = rowPlayer(indexPath);
      if (!player) return;
      const auto previous = YVPlayer::currentPlayer();
      YVPlayer::setCurrentPlayer(player);
      // The former player is read before the switch, as it could not be asked for afterwards. It
      // is announced because it has just stopped being current; a tap on the player already
      // current announces nothing.
      if (previous && previous != player) announcePlayerUpdated(previous);
      return;
    }
    case 1: {
      // Moving players and switching servers is what party mode keeps
      // from guests, as edit mode is.
      if (BVSPartyModeBase::blockPlayerManagement()) return;
      const auto player = rowPlayer(indexPath);
      if (!player) return;
      Value selection = Value::object();
      selection[player->playerID()] = true;
      _doMoveSelection(selection);
      return;
    }
    case 2:
      if (BVSPartyModeBase::blockPlayerManagement()) return;
      doSelectServerAtIndexPath(indexPath);
      return;
    default:
      return;
  }
}

// Opens the player picker for the server of the row. It starts from the players ticked on the
// page, or, when none is ticked and a server row was tapped, from the group of the current player.
void NPUIMultiPlayer::doSelectServerAtIndexPath(IndexPath indexPath) {
  const auto code = playerIndexForTableIndex(indexPath);
  if (!code || code->size() < 2) return;
  const auto server = YVServer::server4IndexPath(*code);
  if (!server) return;
  const auto player = YVServer::player4IndexPath(*code);
  // Works on a copy, so the defaults filled in below do not become ticks of the page.
  Value selection = m_selections.is_object() ? m_selections : Value::object();
  if (!hasSelectedBoolEntry(selection) && (*code)[1] & YVRowCode::kServer) {
    selection = Value::object();
    const auto current = YVPlayer::currentPlayer();
    if (const auto group = current ? current->syncedPlaylist() : nullptr) {
      // With A and B synced in the current player's group the picker starts with {A: true, B:
      // true}. Without a current player or a group it starts empty.
      for (const auto& member : group->players()) selection[member->playerID()] = true;
    }
  }
  auto picker = std::make_shared<MPAVSelectPlayers>(selection, this, server, player);
  presentPicker(picker, true);
  // The picker has been given its own selection, so the page's ticks can be cleared without
  // changing what it shows.
  doUnselectAll(nullptr);
}

// On the row of the player that is already current, selecting it again would change nothing, so
// its settings menu opens instead. Elsewhere this acts as a tap does, with the party mode checks
// of didSelectRowAtIndexPath.
void NPUIMultiPlayer::directPlayWithIndexPath(IndexPath indexPath) {
  if (indexPath.section == 0) {
    const auto code = playerIndexForTableIndex(indexPath);
    const auto player = kindOf(code) & YVRowCode::kPlayer ? YVSyncedPlaylist::player4IndexPath(*code) : nullptr;
    if (player && player == YVPlayer::currentPlayer()) {
      doContextMenuAtIndexPath(indexPath);
      return;
    }
  }
  if (auto* table = tableView()) didSelectRowAtIndexPath(*table, indexPath);
}

void NPUIMultiPlayer::accessoryButtonTappedForRowWithIndexPath(TableView&, IndexPath indexPath) {
  if (indexPath.section == 0) {
    doContextMenuAtIndexPath(indexPath);
    return;
  }
  if (indexPath.section != 2) return;
  const auto code = playerIndexForTableIndex(indexPath);
  const int32_t kind = kindOf(code);
  // Only the rows of servers themselves go on; rows of players under a server stop here.
  if (kind != YVRowCode::kServer && kind != YVRowCode::kServerWithoutPlayers) return;
  const auto server = YVServer::server4IndexPath(*code);
  if (!server) return;
  // Remembered before the push, so that universalPageTitle already answers for this server when
  // the new screen appears.
  setLastOpened(server);
  pushScreen(ControllerHandle::controllerOf(server->otherConfigMenu()));
}

// The index path is not used: the menu is for the current player, whichever row of section 0 asked
// for it. Without a current player nothing opens.
void NPUIMultiPlayer::doContextMenuAtIndexPath(IndexPath) {
  const auto player = YVPlayer::currentPlayer();
  if (!player) return;
  setLastOpened(player);
  ScreenRequest request;
  request.kind = ScreenRequest::Kind::NodeMenu;
  request.title = player->name();
  request.nodes = "settingsPlayer";
  request.windowFields = Value();
  auto menu = ScreenRegistry::makeScreen("BVMenu", request);
  // Without a screen from the registry the tap ends with a log line, and the stack stays as it is.
  if (!menu) {
    platform::logLine("No menu screen for the player settings of \"" + player->name() + "\"");
    return;
  }
  pushScreen(menu);
}

void NPUIMultiPlayer::configMenu4CurrentServer(Control*) {
  // Either block is enough to keep the menu closed, whereas taps on servers in the list check
  // player management alone.
  if (BVSPartyModeBase::blockPlay() || BVSPartyModeBase::blockPlayerManagement()) return;
  const auto server = YVServer::currentServer();
  if (!server) return;
  setLastOpened(server);
  pushScreen(ControllerHandle::controllerOf(server->activeConfigMenu()));
}

void NPUIMultiPlayer::pushScreen(const std::shared_ptr<ViewController>& screen) {
  if (!screen) return;  // the server or player offers no such screen
  // In the container that registerMultiPlayerScreens builds, this reaches the push override of
  // MPRootView, which also posts the stack change. A page outside a navigation controller opens
  // nothing.
  if (NavigationController* nav = navigationController()) nav->pushViewController(screen, true);
}

// ------------------------------------------------------------- pickers

std::shared_ptr<NavigationController> NPUIMultiPlayer::pickerNavigation(const std::shared_ptr<MPPicker>& picker,
                                                                        bool withDone) {
  auto nav = std::make_shared<NavigationController>(picker);
  nav->navigationBar()->setTintColor(Color::rgb255(23, 59, 102));
  MPPicker* raw = picker.get();
  picker->navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(
      BarButtonSystemItem::Cancel, ControlAction::make(raw, "dismissMe", &MPPicker::dismissMe)));
  auto* players = dynamic_cast<MPAVSelectPlayers*>(raw);
  // Done appears only when the caller wants it and the picker is an MPAVSelectPlayers, the class
  // that has dismissDone. Cancel is set for each picker, as dismissMe belongs to the shared base.
  if (withDone && players) {
    picker->navigationItem()->setRightBarButtonItem(std::make_shared<BarButtonItem>(
        BarButtonSystemItem::Done, ControlAction::make(players, "dismissDone", &MPAVSelectPlayers::dismissDone)));
  }
  return nav;
}

void NPUIMultiPlayer::presentPicker(const std::shared_ptr<MPPicker>& picker, bool withDone) {
  auto nav = pickerNavigation(picker, withDone);
  // Now Playing presents the picker while it is alive; otherwise the page does so itself, so the
  // picker opens in both cases.
  if (NowPlayingViewController* np = nowPlaying()) {
    np->presentModalViewController(nav, true);
  } else {
    presentModalViewController(nav, true);
  }
}

void NPUIMultiPlayer::_doMoveSelection(const Value& selection) {
  // The server picker is no MPAVSelectPlayers, so it is presented without asking for a Done
  // button.
  presentPicker(std::make_shared<MPAVSelectServer>(selection, this), false);
}

}  // namespace yarvo
