#include "server/YVPlayerHooks.h"

namespace yarvo {

namespace {

YVPlayerHooks& slot() {
  static YVPlayerHooks hooks;
  return hooks;
}

}  // namespace

const YVPlayerHooks& YVPlayerHooks::installed() { return slot(); }

void YVPlayerHooks::install(YVPlayerHooks hooks) { slot() = std::move(hooks); }

}  // namespace yarvo
