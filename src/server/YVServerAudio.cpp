// The built-in player's stream towards the current server: whether it
// should run, its start and its pacing.
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/net/Reachability.h"
#include "server/ModelContext.h"
#include "server/appstate/YVAppState.h"
#include "server/players/YVLocalAudioController.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"
#include "server/discovery/YVServerDiscoverer.h"

namespace yarvo {

namespace {

// Starts and start requests are paced to one a second.
constexpr double kStartPacing = 1.0;
// After a start the status is asked again, so the new player shows up soon.
constexpr double kStatusRefreshDelays[] = {1, 3, 5, 10};

// A part of the model context; main thread.
struct AudioState {
  bool wish = false;                        // the built-in player should run towards the current server
  std::optional<double> startRequestedAt;   // for the retry of a start request
  std::optional<double> lastStartAt;        // for the debounce of starts
};

AudioState& audio() { return ModelContext::instance().part<AudioState>(); }

double now() { return platform::Scheduler::main().now(); }


bool playbackEnabled() {
  const Value v = YVAppState::getAppStateForKey("enablePlayback");
  return boolOf(&v);
}

}  // namespace

bool YVServer::audioWish() { return audio().wish; }

void YVServer::setAudioWish(bool wish) { audio().wish = wish; }

void YVServer::_checkAudioStream() {
  const auto current = ModelContext::instance().servers().current();
  if (current.get() != this) return;
  AudioState& state = audio();
  if (!playbackEnabled()) {
    closeAudioStream(true);
    state.startRequestedAt.reset();
    return;
  }
  auto& scheduler = platform::Scheduler::main();
  if (state.startRequestedAt && now() - *state.startRequestedAt < kStartPacing) {
    scheduler.performAfterCancellingPrevious(this, "_checkAudioStream", kStartPacing, [this] { _checkAudioStream(); });
    return;
  }
  const auto player = YVPlayer::localAudioController();
  if (!(player && player->connected()) && state.wish) {
    YVServer* raw = current.get();
    scheduler.performAfterCancellingPrevious(raw, "initAudioStream", 0, [raw] { raw->initAudioStream(); });
    state.startRequestedAt = now();
    return;
  }
  state.startRequestedAt.reset();
}

void YVServer::initAudioStream() {
  AudioState& state = audio();
  if (state.lastStartAt && now() - *state.lastStartAt < kStartPacing) return;
  state.lastStartAt = now();
  if (const auto player = YVPlayer::localAudioController()) {
    if (player->isPlaying()) return;
    player->disconnect();
  }
  const auto address = IP();
  if (!address) return;  // unresolved: the next status tries again
  m_useLossless = YVServerDiscoverer::isOnSubnet(urlIdentity()) ||
                  !platform::net::Reachability::shared()->isReachableViaCellular(*address);
  YVPlayer::initLocalAudioWithIPString(*address, m_useLossless);
  for (double delay : kStatusRefreshDelays)
    platform::Scheduler::main().performAfter(this, "requestStatusUpdate", delay, [this] { requestStatusUpdate(); },
                                             Value(delay));
}

void YVServer::closeAudioStream(bool clearWish) {
  const auto player = YVPlayer::localAudioController();
  if (clearWish) {
    audio().wish = false;
    if (player) player->disconnect();
  } else if (player && !player->isPlaying()) {
    player->disconnect();
  }
}

}  // namespace yarvo
