/*
 * Keeps the current screens object in one slot of the model context, which shared() reads and
 * install() replaces.
 */
#include "server/ServerScreens.h"

#include "server/ModelContext.h"

namespace yarvo {

namespace {

struct InstalledScreens {
  std::shared_ptr<ServerScreens> screens = std::make_shared<ServerScreens>();
};

std::shared_ptr<ServerScreens>& installed() { return ModelContext::instance().part<InstalledScreens>().screens; }

}  // namespace

ServerScreens& ServerScreens::shared() { return *installed(); }

void ServerScreens::install(std::shared_ptr<ServerScreens> screens) {
  // Null becomes a fresh default here because shared() dereferences the slot unchecked.
  installed() = screens ? std::move(screens) : std::make_shared<ServerScreens>();
}

}  // namespace yarvo
