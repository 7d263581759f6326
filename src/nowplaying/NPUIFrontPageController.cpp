/*
 * Keeps the page's name fixed, while its title is looked up in the string table at each call.
 */
#include "nowplaying/NPUIFrontPageController.h"

#include "server/appstate/YVAppState.h"

namespace yarvo {

std::string NPUIFrontPageController::pageName() const { return "Now Playing"; }

std::string NPUIFrontPageController::pageTitle() const {
  return YVAppState::globalDictString("NOW_PLAYING", "Now Playing");
}

}  // namespace yarvo
