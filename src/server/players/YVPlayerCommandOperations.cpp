// YVPlayer's command operations and command sequences: how each user
// action becomes a command of the server's language and leaves over the
// player's send path, singly, collected into one request, or serialized.
// The rest of YVPlayer is in YVPlayer.cpp.
#include <algorithm>
#include <cmath>

#include "platform/foundation/ValueAccess.h"
#include "server/ModelContext.h"
#include "server/players/YVPlayer.h"
#include "server/players/YVPlayerCommands.h"
#include "server/players/YVPlayerStatusParser.h"
#include "server/players/YVPlayerTransport.h"
#include "server/players/YVSerializedRun.h"
#include "server/YVServer.h"

namespace yarvo {

// ------------------------------------------------------------------ commands

int32_t YVPlayer::requestCMD(const Value& fragment, YVResultAction action, YVResultAction feedback,
                             YVErrorAction error) {
  // server() locks a weak reference, so the transport gets null here once the server is gone or
  // was never set.
  return YVPlayerTransport::requestCometCMD(server(), fragment, ref(),
                                            YVCometActions{std::move(action), std::move(feedback), std::move(error)});
}

int32_t YVPlayer::requestCMD(const Value& fragment, YVResultAction action, YVErrorAction error) {
  return requestCMD(fragment, std::move(action), {}, std::move(error));
}

int32_t YVPlayer::requestCMD(const Value& fragment) { return requestCMD(fragment, {}, {}, {}); }

void YVPlayer::doPlayPause(bool play) { requestCMD(play ? YVPlayerCommands::play() : YVPlayerCommands::pause()); }

void YVPlayer::doPower(bool on) { requestCMD(YVPlayerCommands::power(on)); }

// A mute equal to the held state is dropped only when the server reports canMute; without a server
// or that ability the command is requested anyway. m_mute is not written here.
void YVPlayer::doMute(bool on) {
  const auto server = this->server();
  if (on == (m_mute == kOn) && server && server->canMute()) return;
  requestCMD(YVPlayerCommands::muting(on));
}

// Only a change of the rounded volume makes a command, yet the fraction is kept either way, so a
// slow drag still adds up: 40.2 to 40.4 just stores the value, then 40.6 rounds to 41 and is sent.
// The comparison must come before setVolume, which overwrites the value compared against.
void YVPlayer::doVolume(float volume) {
  if (std::round(volume) == std::round(m_volume)) {
    setVolume(volume);
    return;
  }
  requestCMD(YVPlayerCommands::volume(volume));
  setVolume(volume);
  _setInternalVolume(volume);
}

// A value that numberOf cannot read as a number changes nothing and sends nothing.
void YVPlayer::doVolumeWithNumber(const Value& volume) {
  if (const auto number = YVPlayerStatusParser::numberOf(&volume)) doVolume(static_cast<float>(*number));
}

void YVPlayer::doVolumeUp(float step) {
  // The cast drops the fraction and the floor of 1 keeps a small step from becoming none: 0.4
  // sends 1, 2.7 sends 2.
  requestCMD(YVPlayerCommands::volumeStep(true, std::max(1, static_cast<int32_t>(step))));
  // Without precise volume the held value is no basis for adding a step, so it stays as it is and
  // the shell is not told.
  if (volumeFeatureLevel() != kPreciseVolume) return;
  setVolume(m_volume + step, true);
  _setInternalVolume(m_volume);
}

void YVPlayer::doVolumeDown(float step) {
  requestCMD(YVPlayerCommands::volumeStep(false, std::max(1, static_cast<int32_t>(step))));
  setVolume(m_volume - step, true);
  _setInternalVolume(m_volume);
}

// Goes through _processCommandFragment and so joins an open sequence, whereas play, power, mute
// and volume call requestCMD and leave at once even while one is open.
void YVPlayer::doSkip(bool forward) { _processCommandFragment(YVPlayerCommands::skip(forward)); }

void YVPlayer::gotoTrack(int32_t index) { _processCommandFragment(YVPlayerCommands::gotoTrack(index)); }

int32_t YVPlayer::moveTrack(int32_t from, int32_t to, YVResultAction action, YVErrorAction error) {
  return requestCMD(YVPlayerCommands::moveTrack(from, to), std::move(action), std::move(error));
}

int32_t YVPlayer::deleteTrack(int32_t index, YVResultAction action, YVErrorAction error) {
  return requestCMD(YVPlayerCommands::deleteTrack(index), std::move(action), std::move(error));
}

// Sends its own request even while a sequence is open. True means that the transport gave a
// request; how the deletes went is reported through action and error.
bool YVPlayer::deleteTracks(const std::set<int32_t>& indexes, YVResultAction action, YVErrorAction error) {
  if (indexes.empty()) return false;
  // Highest first, so earlier deletions do not shift the later indexes.
  std::vector<Value> fragments;
  for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) fragments.push_back(YVPlayerCommands::deleteTrack(*it));
  return requestMultipleCMDs(fragments, std::move(action), {}, std::move(error)).has_value();
}

int32_t YVPlayer::clearPlaylistWithTarget(YVResultAction action, YVErrorAction error) {
  return requestCMD(YVPlayerCommands::clearPlaylist(), std::move(action), std::move(error));
}

int32_t YVPlayer::singleUpdateWithTarget(YVResultAction action, YVErrorAction error) {
  return requestCMD(YVPlayerCommands::singleStatus(), std::move(action), std::move(error));
}

// Bypasses an open sequence, unlike playlistControlWithCriterion, which is collected into it.
void YVPlayer::playlistControl(const std::string& command, const std::string& element) {
  if (element.empty()) return;
  requestCMD(YVPlayerCommands::playlistControl(command, element));
}

void YVPlayer::playlistControlWithCriterion(const std::string& command, const Value& criterion) {
  if (!criterion.is_object()) return;
  _processCommandFragment(YVPlayerCommands::playlistControlWithCriterion(command, criterion));
}

void YVPlayer::playlistLoadWithCriterion(const Value& criterion, int32_t index) {
  if (!criterion.is_object()) return;
  _CommandInternal* open = m_openCmds.innermost();
  std::vector<Value> ownList;
  // Both branches below write through this reference: straight into the open sequence, or into a
  // local list that is sent at the end.
  std::vector<Value>& list = open ? open->cmds : ownList;
  const auto server = this->server();
  std::optional<Value> fromIndex;
  if (server && server->canPlaytrackalbum()) {
    fromIndex = YVPlayerCommands::playFromIndex(server->playtrackalbumFormatString(), criterion, index);
  }
  // One command is enough when the server can play from an index; if playFromIndex gives none, the
  // three-step form below takes over.
  if (fromIndex) {
    list.push_back(std::move(*fromIndex));
  } else {
    // The order matters: index counts within the newly loaded tracks, so the old list must be gone
    // and the new one added before the jump.
    list.push_back(YVPlayerCommands::clearPlaylist());
    list.push_back(YVPlayerCommands::playlistControlWithCriterion("add", criterion));
    list.push_back(YVPlayerCommands::gotoTrack(index));
  }
  // With a sequence open, its commit sends these fragments later, together with the others in it.
  if (!open) requestMultipleCMDs(ownList, {}, {}, {});
}

void YVPlayer::playlistPlay(const std::string& item) { _processCommandFragment(YVPlayerCommands::playlistPlay(item)); }

void YVPlayer::searchAction(int32_t kind, const std::string& playWord, const std::string& text) {
  if (auto fragment = YVPlayerCommands::search(kind, playWord, text)) _processCommandFragment(*fragment);
}

void YVPlayer::xmlControl(const std::string& treeCommand, const std::string& playCommand,
                          const std::optional<std::string>& itemId) {
  // Only an absent id suppresses the command; an empty text still counts as an id.
  if (itemId) _processCommandFragment(YVPlayerCommands::xmlControl(treeCommand, playCommand, *itemId));
}

void YVPlayer::xmlControl(const std::string& treeCommand, const std::string& playCommand,
                          const std::optional<std::string>& itemId, const std::string& search) {
  if (itemId) _processCommandFragment(YVPlayerCommands::xmlControl(treeCommand, playCommand, *itemId, search));
}

void YVPlayer::executeMenuCommand(const Value& command) {
  // A fragment may come as the text of its array; text that holds no array
  // or dictionary sends nothing.
  const Value fragment = command.is_string() ? parseJson(command.get<std::string>()) : command;
  if (fragment.is_array() || fragment.is_object()) _processCommandFragment(fragment);
}

// For mode -1 a dictionary in customCommand replaces the stored button before its "command" is
// read; otherwise the button stored earlier is used, and with none nothing is sent. The
// conditionally flag affects explicit modes only, where it drops a mode equal to the held one.
// m_shuffle itself is not written here.
void YVPlayer::setShuffleMode(int32_t mode, const Value& customCommand, bool conditionally) {
  Value fragment;
  if (mode == -1) {
    if (customCommand.is_object()) setUseCustomShuffle(customCommand);
    const Value* command = nonNullObjextForKey(m_useCustomShuffle, "command");
    if (!command) return;
    fragment = *command;
  } else {
    if (conditionally && mode == m_shuffle) return;
    fragment = YVPlayerCommands::shuffle(mode);
  }
  _processCommandFragment(fragment);
}

int32_t YVPlayer::getTrackStatRating(const Value& trackId, YVResultAction action) {
  return requestCMD(YVPlayerCommands::getRating(trackId), std::move(action), {});
}

void YVPlayer::setTrackStatRating(int32_t rating, const Value& trackId) {
  requestCMD(YVPlayerCommands::setRating(trackId, rating));
  // The held rating follows at once, without waiting for the reply.
  setRating(static_cast<float>(rating));
}

void YVPlayer::playlistMultipleCMDs(const std::vector<Value>& fragments) {
  requestMultipleCMDs(fragments, {}, {}, {});
}

int32_t YVPlayer::volumeFeatureLevel() const {
  if (m_volFeatures != 0) {
    // Relative is answered only when its bit is set without the precise one; both bits together
    // count as precise. With no feature bits at all, the digitalVolumeControl flag decides below.
    return (m_volFeatures & (kPreciseVolume | kRelativeVolume)) == kRelativeVolume ? kRelativeVolume : kPreciseVolume;
  }
  return m_digitalVolumeControl ? kPreciseVolume : kNoVolume;
}

void YVPlayer::_setInternalVolume(float volume, OwnVolumeSource source) {
  if (!m_myself) return;
  // The shell takes a fraction of 0 to 1 in whole percent steps: 42.6 becomes 0.43, and 104 is
  // clamped to 1.
  ModelContext::instance().shell().ownPlayerVolumeChanged(std::clamp(std::round(volume), 0.0f, 100.0f) / 100.0,
                                                          source);
}

void YVPlayer::addInhibit(bool removesTrack) {
  // The track count is taken only by the first inhibit. Later ones lower the expected count
  // further: with 10 tracks, two removals leave m_inhibit at 2 and expect 8, even if
  // m_playlist_tracks still says 10.
  if (m_inhibit == 0) m_inhibit_tracks = m_playlist_tracks;
  ++m_inhibit;
  if (removesTrack) --m_inhibit_tracks;
}

// Undoes one addInhibit, or all of them. The expected count may stay stale, since the next
// addInhibit from 0 takes it afresh.
void YVPlayer::resetInhibit(bool all) { m_inhibit = all ? 0 : std::max(0, m_inhibit - 1); }

// True only once the held track count matches the expected one: after one removal from 10 tracks
// it is false at 10 and true at 9.
bool YVPlayer::checkInhibit() const { return m_inhibit > 0 && m_playlist_tracks == m_inhibit_tracks; }

// --------------------------------------------------------- command sequences

void YVPlayer::beginCommandSequence() { m_openCmds.open(_CommandInternal{}); }

void YVPlayer::beginCommandSequenceWithTarget(YVResultAction action, YVErrorAction error, bool serialized) {
  m_openCmds.open(_CommandInternal{std::move(action), std::move(error), serialized, {}});
}

// Sequences nest, and an inner one is sent by its own commit instead of being merged into the
// outer one.
std::optional<std::vector<int32_t>> YVPlayer::commitCommandSequence() {
  if (!m_openCmds.innermost()) return std::nullopt;
  // Closed before anything is sent, so a fragment processed from here on goes to the next outer
  // sequence or straight out, not into this one.
  _CommandInternal sequence = m_openCmds.close();
  // An empty sequence answers an empty list, distinct from the nullopt for none open, and neither
  // of its callbacks is called.
  if (sequence.cmds.empty()) return std::vector<int32_t>();
  if (sequence.serialized) {
    return std::vector<int32_t>{
        requestMultipleCMDsSerialized(sequence.cmds, std::move(sequence.action), std::move(sequence.errorAction))};
  }
  return requestMultipleCMDs(sequence.cmds, std::move(sequence.action), {}, std::move(sequence.errorAction));
}

void YVPlayer::_processCommandFragment(const Value& fragment) {
  if (_CommandInternal* open = m_openCmds.innermost()) {
    open->cmds.push_back(fragment);
  } else {
    requestCMD(fragment, {}, {});
  }
}

std::optional<std::vector<int32_t>> YVPlayer::requestMultipleCMDs(const std::vector<Value>& fragments,
                                                                  YVResultAction action, YVResultAction feedback,
                                                                  YVErrorAction error) {
  auto request = YVPlayerTransport::request(
      server(), ref(), false, YVCometActions{std::move(action), std::move(feedback), std::move(error)});
  if (!request) return std::nullopt;
  std::vector<int32_t> ids;
  for (const Value& fragment : fragments) {
    const int32_t id = request->addRequestWithJSONFragment(fragment);
    // Refused fragments are left out, so the ids can be fewer than the fragments and need not
    // match them by position.
    if (id >= 0) ids.push_back(id);
  }
  // One call, so that every message travels in one post.
  if (!ids.empty()) request->call();
  return ids;
}

int32_t YVPlayer::requestMultipleCMDsSerialized(const std::vector<Value>& fragments, YVResultAction action,
                                                YVErrorAction error) {
  return YVSerializedRun::start(*this, fragments, std::move(action), std::move(error));
}

}  // namespace yarvo
