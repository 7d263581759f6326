/*
 * Caches one controller behind a mutex; installing a provider clears the cached pointer, so the
 * next request asks the new provider.
 */
#include "server/BuiltInPlayer.h"

#include <mutex>

namespace yarvo {

namespace {

struct Shared {
  std::mutex mutex;
  std::function<BuiltInPlayer*()> provider;
  BuiltInPlayer* controller = nullptr;
};

Shared& shared() {
  static Shared* s = new Shared;
  return *s;
}

}  // namespace

BuiltInPlayer* BuiltInPlayer::sharedNetPlayerController() {
  Shared& s = shared();
  std::lock_guard lock(s.mutex);
  // The provider runs with the non-recursive mutex held, so it must not call either function here.
  if (!s.controller && s.provider) s.controller = s.provider();
  return s.controller;
}

void BuiltInPlayer::setSharedProvider(std::function<BuiltInPlayer*()> provider) {
  Shared& s = shared();
  std::lock_guard lock(s.mutex);
  s.provider = std::move(provider);
  s.controller = nullptr;
}

}  // namespace yarvo
