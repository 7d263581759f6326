/*
 * Answers the three requests for a screen or dialog with one shared failure text, so callers get a
 * reason instead of a null handle or a silent success.
 */
#include "server/ModelShell.h"

namespace yarvo {

namespace {
constexpr const char* kNoScreens = "this program has no screens";
}  // namespace

Result<void> HeadlessModelShell::presentModalServerMenu(const ServerMenuRequest&) { return Failure{kNoScreens}; }

Result<std::shared_ptr<ScreenHandle>> HeadlessModelShell::makeServerConfigScreen(const std::shared_ptr<YVServer>&) {
  return Failure{kNoScreens};
}

Result<std::shared_ptr<YVPasswordDialog>> HeadlessModelShell::showPasswordQuest() { return Failure{kNoScreens}; }

}  // namespace yarvo
