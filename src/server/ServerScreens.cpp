#include "server/ServerScreens.h"

namespace yarvo {

namespace {

std::shared_ptr<ServerScreens>& installed() {
  static auto* screens = new std::shared_ptr<ServerScreens>(std::make_shared<ServerScreens>());
  return *screens;
}

}  // namespace

ServerScreens& ServerScreens::shared() { return *installed(); }

void ServerScreens::install(std::shared_ptr<ServerScreens> screens) {
  installed() = screens ? std::move(screens) : std::make_shared<ServerScreens>();
}

}  // namespace yarvo
