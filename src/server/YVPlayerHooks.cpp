/*
 * Keeps one set of hooks as a part of the model context, so install replaces the whole set at
 * once.
 */
#include "server/YVPlayerHooks.h"

#include "server/ModelContext.h"

namespace yarvo {

namespace {

YVPlayerHooks& slot() { return ModelContext::instance().part<YVPlayerHooks>(); }

}  // namespace

const YVPlayerHooks& YVPlayerHooks::installed() { return slot(); }

void YVPlayerHooks::install(YVPlayerHooks hooks) { slot() = std::move(hooks); }

}  // namespace yarvo
