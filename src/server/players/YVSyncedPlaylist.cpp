/*
 * Keeps the sync groups: which players belong together, which of them is master, and the volume,
 * power and mute the group shows as if it were one player. Each group observes its members, and a
 * change in one of them leads through memberChanged to the matching update method, which
 * recomputes the group's value. Commands go the other way, from the group to its members. A group
 * holds its members and master weakly, while the list in the model context holds the groups
 * strongly. Membership and the player's own reference to its group are set separately, so code
 * that moves a player has to do both.
 */
#include "server/players/YVSyncedPlaylist.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Scheduler.h"
#include "server/ModelContext.h"
#include "server/players/YVPlayer.h"
#include "server/players/YVPlayerCommands.h"
#include "server/YVServer.h"

namespace yarvo {

namespace {

// The groups' list, held by the model context; made with the first group.
std::vector<std::shared_ptr<YVSyncedPlaylist>>& groups() {
  // Calling this makes the list when there is none, so code that only reads asks listExists()
  // first.
  auto& list = ModelContext::instance().syncGroups();
  if (!list) list.emplace();
  return *list;
}

// Each key has its branch in memberChanged; a key added here needs one there to have an effect.
const char* const kObservedKeys[] = {"volume", "power", "mute", "mode", "volFeatures", "digitalVolumeControl"};

bool onCurrentServer(const YVPlayer& player) {
  const auto server = player.server();
  // The first test matters when there is no current server: a player without a server would
  // otherwise compare equal to it.
  return server && server == YVServer::currentServer();
}

// Keeps an object that was just dropped alive until the current event has
// been handled, so callers up the stack may still use it.
template <class T>
void keepUntilLater(std::shared_ptr<T> object) {
  if (ModelContext* context = ModelContext::current()) context->keepUntilLater(std::move(object));
}

}  // namespace

YVSyncedPlaylist::~YVSyncedPlaylist() {
  // Members that remain are let go; their weak reference to the group
  // expires with it.
  for (const Member& member : m_members) {
    // The observers registered by observe hold a bare pointer to this group, so they must not
    // outlive it.
    if (auto player = member.player.lock()) player->removeObserver(this);
  }
}

std::shared_ptr<YVSyncedPlaylist> YVSyncedPlaylist::initWithMaster(const std::shared_ptr<YVPlayer>& master) {
  auto group = std::shared_ptr<YVSyncedPlaylist>(new YVSyncedPlaylist());
  // Only the group's side is set up here: the caller still has to give the master its reference
  // with setSyncedPlaylist.
  groups().push_back(group);
  if (master) {
    group->addPlayer(master);
    group->setMaster(master);
  }
  return group;
}

bool YVSyncedPlaylist::listExists() {
  ModelContext* context = ModelContext::current();
  return context && context->syncGroups().has_value();
}

const std::vector<std::shared_ptr<YVSyncedPlaylist>>& YVSyncedPlaylist::allSyncedPlaylists() { return groups(); }

const std::vector<std::shared_ptr<YVSyncedPlaylist>>& YVSyncedPlaylist::groupsOrNone() {
  static const std::vector<std::shared_ptr<YVSyncedPlaylist>> none;
  return listExists() ? groups() : none;
}

int32_t YVSyncedPlaylist::count() { return listExists() ? static_cast<int32_t>(groups().size()) : 0; }

// ------------------------------------------------------------------ members

YVSyncedPlaylist::Players YVSyncedPlaylist::players() const {
  Players out;
  for (const Member& member : m_members) {
    // Members whose player has expired are skipped, so the result can be shorter than m_members.
    // The strong pointers keep the players alive while a caller loops, even if membership changes
    // meanwhile.
    if (auto player = member.player.lock()) out.push_back(std::move(player));
  }
  return out;
}

bool YVSyncedPlaylist::isMember(const YVPlayer* player) const {
  // Compares addresses rather than locking the weak reference, so a player that is already going
  // away is still found and can be removed.
  return std::any_of(m_members.begin(), m_members.end(), [player](const Member& m) { return m.raw == player; });
}

std::string YVSyncedPlaylist::mode() const {
  const auto master = m_master.lock();
  return master ? master->mode() : std::string();
}

void YVSyncedPlaylist::setMaster(const std::shared_ptr<YVPlayer>& player) {
  const auto previous = m_master.lock();
  // Read before the master is replaced, since mode() asks whoever is master at the moment.
  const std::string before = mode();
  m_master = player;
  // Announced with the players' identities (a number, or null for none),
  // as a player announces its group.
  auto identity = [](const std::shared_ptr<YVPlayer>& p) {
    return p ? Value(reinterpret_cast<uintptr_t>(p.get())) : Value();
  };
  if (previous != player) didChange("master", identity(previous), identity(player));
  // The group's mode is its master's, so a new master may change it.
  didChange("mode", Value(before), Value(mode()));
}

void YVSyncedPlaylist::observe(const std::shared_ptr<YVPlayer>& player) {
  const YVPlayer* raw = player.get();
  for (const char* key : kObservedKeys) {
    // Captures the bare address, not the shared pointer: a player whose own observer held it
    // strongly would never be released.
    player->addObserver(this, key, [this, raw](const std::string& changed, const Value&, const Value&) {
      memberChanged(changed, raw);
    });
  }
}

void YVSyncedPlaylist::addPlayer(const std::shared_ptr<YVPlayer>& player) {
  // A second add of the same player is ignored, so it is neither observed nor counted twice.
  if (!player || isMember(player.get())) return;
  const int32_t before = playerCount();
  m_members.push_back(Member{player.get(), player});
  observe(player);
  recomputeAll();
  didChange("playerCount", Value(before), Value(playerCount()));
}

// Answers true only when the removal emptied the group and took it off the list; false means that
// members remain or that the player was no member.
bool YVSyncedPlaylist::removePlayer(const YVPlayer* player) {
  if (!player || !isMember(player)) return false;
  // Clearing the player's reference below may release the last other owner of this group, so it is
  // held until the method ends.
  auto self = shared_from_this();
  const int32_t before = playerCount();
  std::shared_ptr<YVPlayer> leaving;
  for (const Member& member : m_members) {
    if (member.raw == player) leaving = member.player.lock();
  }
  std::erase_if(m_members, [player](const Member& m) { return m.raw == player; });
  if (leaving) leaving->removeObserver(this);
  recomputeAll();
  didChange("playerCount", Value(before), Value(playerCount()));
  // A player that already points to another group keeps that reference.
  if (leaving && leaving->syncedPlaylist() == self) leaving->setSyncedPlaylist(nullptr);

  // An expired master counts as leaving too, so a group whose master is gone gets a new one at the
  // next removal.
  const bool wasMaster = m_master.expired() || m_master.lock().get() == player;
  const auto remaining = players();
  if (!remaining.empty()) {
    if (wasMaster) setMaster(remaining.front());
    return false;
  }
  setMaster(nullptr);
  dropFromList();
  return true;
}

void YVSyncedPlaylist::dropFromList() {
  auto self = shared_from_this();
  if (listExists()) std::erase_if(groups(), [this](const auto& g) { return g.get() == this; });
  // The list may have been the last owner, and callers up the stack can still be inside this
  // group.
  keepUntilLater(std::move(self));
}

// True means the player is master on return, also when it already was; a player outside the group
// is refused.
bool YVSyncedPlaylist::changeMaster(const std::shared_ptr<YVPlayer>& player) {
  if (!player) return false;
  if (m_master.lock() == player) return true;
  if (!isMember(player.get())) return false;
  setMaster(player);
  return true;
}

std::shared_ptr<YVSyncedPlaylist> YVSyncedPlaylist::normalizeList(const Players& list) {
  auto self = shared_from_this();
  // players() answers a copy, so removePlayer can change m_members during the loop.
  for (const auto& member : players()) {
    if (!onCurrentServer(*member)) removePlayer(member.get());
  }
  for (const auto& player : list) {
    if (!player || !onCurrentServer(*player)) continue;
    const auto old = player->syncedPlaylist();
    if (old == self) continue;
    // Leaving the old group comes first, because removePlayer clears the player's reference; done
    // after setSyncedPlaylist it would come too late to see the old group as the player's own.
    if (old) old->removePlayer(player.get());
    addPlayer(player);
    player->setSyncedPlaylist(self);
  }
  const auto remaining = players();
  if (remaining.empty()) return nullptr;
  // A group that emptied above and gained members again belongs in the list.
  if (std::none_of(groups().begin(), groups().end(), [this](const auto& g) { return g.get() == this; })) {
    groups().push_back(self);
  }
  // An expired master locks to null, which is never a member, so this also replaces a master that
  // is gone.
  if (!isMember(m_master.lock().get())) setMaster(remaining.front());
  return self;
}

void YVSyncedPlaylist::playerGone(const YVPlayer* player) {
  if (!listExists()) return;
  // removePlayer takes an emptied group off the list, which would invalidate a loop over the list
  // itself.
  const auto snapshot = groups();
  for (const auto& group : snapshot) group->removePlayer(player);
}

// -------------------------------------------------------------- aggregation

void YVSyncedPlaylist::memberChanged(const std::string& key, const YVPlayer* member) {
  if (key == "volume") {
    update_volume();
  } else if (key == "power") {
    update_power();
  } else if (key == "mute") {
    update_mute();
  } else if (key == "digitalVolumeControl") {
    update_digitalVolumeControl();
    // Without learnt features a member's level follows its digital volume
    // control, so the group's level may change with it.
    update_volFeatures();
  } else if (key == "volFeatures") {
    update_volFeatures();
  } else if (key == "mode") {
    update_mode(member);
  }
}

void YVSyncedPlaylist::recomputeAll() {
  update_volume();
  update_power();
  update_mute();
  update_digitalVolumeControl();
  update_volFeatures();
}

// Folds the members' on/off values into one state. Members on, on give kOn; on, off give kMixed; a
// group without live members gives kMixed as well. Any value other than 0 counts as on.
int32_t YVSyncedPlaylist::aggregateState(const std::function<int64_t(const YVPlayer&)>& getter) const {
  // The first real player gives the start value; a listed device that is
  // no player before it makes the group mixed. After the start, any member
  // that disagrees makes it mixed.
  int32_t answer = kMixed;
  bool started = false;
  for (const auto& member : players()) {
    const bool on = getter(*member) != 0;
    if (!started) {
      if (!member->isplayer()) return kMixed;
      answer = on ? kOn : kOff;
      started = true;
      continue;
    }
    if ((answer == kOn && on) || (answer == kOff && !on)) continue;
    return kMixed;
  }
  return answer;
}

void YVSyncedPlaylist::update_volume() {
  double sum = 0;
  int count = 0;
  for (const auto& member : players()) {
    // Only members with precise volume count. With precise members at 30 and 50 and a relative
    // one, the group shows 40; with no precise member it shows 0.
    if (member->volumeFeatureLevel() != kPreciseVolume) continue;
    sum += member->volume();
    ++count;
  }
  setObserved(m_volume, count ? static_cast<float>(sum / count) : 0.0f, "volume");
}

void YVSyncedPlaylist::update_power() {
  setObserved(m_power, aggregateState([](const YVPlayer& p) { return p.power(); }), "power");
}

void YVSyncedPlaylist::update_mute() {
  // aggregateState would call an empty group mixed; for mute it is off.
  const int32_t mute = m_members.empty() ? kOff : aggregateState([](const YVPlayer& p) { return p.mute(); });
  setObserved(m_mute, mute, "mute");
}

void YVSyncedPlaylist::update_digitalVolumeControl() {
  // Mixed counts as digital, so one member with digital volume control is enough.
  const bool digital = aggregateState([](const YVPlayer& p) { return p.digitalVolumeControl() ? 1 : 0; }) != kOff;
  setObserved(m_digitalVolumeControl, digital, "digitalVolumeControl");
}

// Takes the best level among the members: precise wins over relative, and relative over none.
void YVSyncedPlaylist::update_volFeatures() {
  int32_t level = kNoVolume;
  for (const auto& member : players()) {
    const int32_t memberLevel = member->volumeFeatureLevel();
    if (memberLevel == kPreciseVolume) {
      level = kPreciseVolume;
      break;
    }
    if (memberLevel == kRelativeVolume) level = kRelativeVolume;
  }
  setObserved(m_volFeatures, level, "volFeatures");
  // A member's level decides whether it counts in the average, so the volume is recomputed along
  // with the level.
  update_volume();
}

void YVSyncedPlaylist::update_mode(const YVPlayer* member) {
  const auto master = m_master.lock();
  // Mode changes of other members do not concern the group, whose mode is the master's alone.
  if (!member || master.get() != member) return;
  // The master's own announcement carries the values; the group repeats it.
  didChange("mode", Value(), Value(master->mode()));
}

// ----------------------------------------------------------------- commands

void YVSyncedPlaylist::doPower(bool on) {
  const auto master = m_master.lock();
  const auto members = players();
  // The master is switched on before the other members and off after them.
  if (on && master) master->doPower(true);
  for (const auto& member : members) {
    if (member != master && member->isplayer()) member->doPower(on);
  }
  if (!on && master) master->doPower(false);
}

void YVSyncedPlaylist::doMute(bool on) {
  for (const auto& member : players()) {
    if (member->isplayer()) member->doMute(on);
  }
}

void YVSyncedPlaylist::doVolume(float requested) {
  const int32_t level = m_volFeatures;
  double target = requested;
  // A group with only relative control has no average, so m_volume is 0 and the request serves as
  // a direction: doVolumeDown asks for -5, which clamping would turn into 0. Other groups clamp,
  // and stop when the volume is already there.
  if (level != kRelativeVolume) {
    target = std::clamp(target, 0.0, 100.0);
    if (static_cast<float>(target) == m_volume) return;
  }
  // Copied before the loop, because a member that announces its new volume makes update_volume
  // rewrite m_volume while the others still need the old average.
  const double average = m_volume;
  const double delta = target - average;
  const double factor = average == 0 ? 0 : delta / (2 * average);
  const auto members = players();
  for (const auto& member : members) {
    if (member->volumeFeatureLevel() == kPreciseVolume) {
      const double own = member->volume();
      // Each member moves by (delta/2)(1 + own/average). With every precise
      // member at 0 that ratio is undefined; they all move by delta.
      const double moved = average == 0 ? own + delta : own + (own * factor + delta / 2);
      member->doVolume(static_cast<float>(moved + 0.01));
    } else if (delta > 0) {
      member->doVolumeUp(5);
    } else {
      member->doVolumeDown(5);
    }
  }
  if (m_volFeatures == kPreciseVolume) setObserved(m_volume, static_cast<float>(target), "volume", true);
  for (const auto& member : members) {
    // Whole numbers are set only after every member has its share, so the shares are worked out on
    // unrounded values.
    if (member->volumeFeatureLevel() == kPreciseVolume) member->setVolume(std::round(member->volume()));
  }
}

// The step passed in is ignored; the group moves by 5. From 98 the request is 103, which doVolume
// clamps to 100.
void YVSyncedPlaylist::doVolumeUp(float) { doVolume(m_volume + 5); }

void YVSyncedPlaylist::doVolumeDown(float) { doVolume(m_volume - 5); }

bool YVSyncedPlaylist::isMyself() const {
  const auto members = players();
  // Holds only for a group of exactly one live member; a larger group is never the device itself.
  return members.size() == 1 && members.front()->isMyself();
}

void YVSyncedPlaylist::addSyncedPlayer(const std::shared_ptr<YVPlayer>& player) {
  if (!player) return;
  auto self = shared_from_this();
  // The command goes to the master and names the joining player; without a master nothing is sent,
  // but the group still takes the player in.
  if (const auto master = m_master.lock()) master->requestCMD(YVPlayerCommands::sync(player->playerID()));
  addPlayer(player);
  const auto old = player->syncedPlaylist();
  if (old != self) {
    if (old) old->removePlayer(player.get());
    // Must follow the old group's removePlayer, which sets the player's reference to null.
    player->setSyncedPlaylist(self);
  }
}

void YVSyncedPlaylist::unSyncPlayer(const std::shared_ptr<YVPlayer>& player, int32_t index) {
  if (!player) return;
  auto self = shared_from_this();
  // A player alone in its group is already unsynced, so it gets no command and no new group, but
  // its group may still be moved in the list.
  if (m_members.size() > 1 && isMember(player.get())) {
    player->requestCMD(YVPlayerCommands::unsync());
    removePlayer(player.get());
    // The new group has the player as its only member and master, and starts at the end of the
    // list.
    player->setSyncedPlaylist(initWithMaster(player));
  }
  auto& list = groups();
  const auto own = player->syncedPlaylist();
  // An index outside the list, such as -1, leaves the order alone.
  if (!own || index < 0 || index >= static_cast<int32_t>(list.size())) return;
  const auto at = std::find(list.begin(), list.end(), own);
  if (at == list.end()) return;
  list.erase(at);
  // The index counts places in the finished list: with groups A, B, C, moving A to 1 first leaves
  // B, C and then gives B, A, C. The local pointer keeps the group alive while it is off the list.
  list.insert(list.begin() + std::min<ptrdiff_t>(index, static_cast<ptrdiff_t>(list.size())), own);
}

// ------------------------------------------------------ building from status

std::shared_ptr<YVSyncedPlaylist> YVSyncedPlaylist::findPlaylist4Master(const YVPlayer* master) {
  if (!master || !listExists()) return nullptr;
  for (const auto& group : groups()) {
    // An expired master locks to null and cannot match, as a null argument was turned away above.
    if (group->m_master.lock().get() == master) return group;
  }
  return nullptr;
}

std::shared_ptr<YVSyncedPlaylist> YVSyncedPlaylist::findPlaylist4Player(const YVPlayer* player) {
  if (!player || !listExists()) return nullptr;
  for (const auto& group : groups()) {
    if (group->isMember(player)) return group;
  }
  return nullptr;
}

std::shared_ptr<YVSyncedPlaylist> YVSyncedPlaylist::findPlaylist4Master(const std::shared_ptr<YVPlayer>& master,
                                                                        const Players& list) {
  if (!master) return nullptr;
  if (auto found = findPlaylist4Master(master.get())) return found;
  const auto present = master->syncedPlaylist();
  if (present && !list.empty() &&
      std::all_of(list.begin(), list.end(), [&](const auto& p) { return p && present->isMember(p.get()); })) {
    present->changeMaster(master);
  }
  return nullptr;
}

std::shared_ptr<YVSyncedPlaylist> YVSyncedPlaylist::syncedPlaylistWithMaster(const std::shared_ptr<YVPlayer>& given,
                                                                             const Players& list) {
  std::shared_ptr<YVPlayer> master = given;
  // Without a given master, the first listed player on the current server takes the role; if there
  // is none, no group is made.
  if (!master) {
    for (const auto& player : list) {
      if (player && onCurrentServer(*player)) {
        master = player;
        break;
      }
    }
    if (!master) return nullptr;
  }
  if (!onCurrentServer(*master)) return nullptr;
  // A group that already has this master is kept and only brought into line with the list, so its
  // observers stay attached.
  if (auto group = findPlaylist4Master(master.get())) return group->normalizeList(list);
  findPlaylist4Master(master, list);
  // The master leaves its old group first; that group then picks another master, or drops off the
  // list if it is empty.
  if (const auto old = master->syncedPlaylist()) old->removePlayer(master.get());
  auto group = initWithMaster(master);
  master->setSyncedPlaylist(group);
  // The other listed players are moved over here, each leaving its former group.
  return group->normalizeList(list);
}

}  // namespace yarvo
