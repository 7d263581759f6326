#include "shell/HelpOverlayHost.h"

#include <string>

#include "platform/foundation/Log.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ViewController.h"
#include "server/appstate/YVAppState.h"
#include "shell/ScreenRegistry.h"

namespace yarvo {

using platform::ui::ViewController;

bool HelpOverlayHost::wasSeen(const HelpOverlayKind& kind) {
  return YVAppState::getAppStateForKey(Value(kind.helpKey)) == Value(help::kSeenMark);
}

std::shared_ptr<ViewController> HelpOverlayHost::makeOverlay(const HelpOverlayKind& kind) {
  if (!ScreenRegistry::hasLayout(kind.className)) {
    platform::logLine(std::string("No help overlay registered as ") + kind.className);
    return nullptr;
  }
  return ScreenRegistry::loadLayout<ViewController>(kind.className);
}

bool HelpOverlayHost::present(const HelpOverlayKind& kind, ViewController& presenter) {
  auto overlay = makeOverlay(kind);
  if (!overlay) return false;
  presenter.presentModalViewController(std::move(overlay), true);
  return true;
}

bool HelpOverlayHost::showOnce(const HelpHostRule& rule, HelpRunFlag& flag, ViewController& host, HelpHostScreen screen,
                               ViewController* presenter) {
  if (flag.shown) return false;
  if (rule.onlyPlainScreens && (screen.isModal || screen.isNodeMenu)) return false;
  if (wasSeen(rule.kind)) {
    flag.shown = true;
    return false;
  }
  if (rule.flagWhenScheduled) flag.shown = true;
  std::weak_ptr<ViewController> presenterLife =
      presenter ? presenter->weak_from_this() : std::weak_ptr<ViewController>();
  const bool ownPresenter = presenter == nullptr;
  const HelpOverlayKind kind = rule.kind;
  const bool flagWhenPresented = !rule.flagWhenScheduled;
  // The flag outlives the host (it is a static of the host class).
  HelpRunFlag* runFlag = &flag;
  platform::Scheduler::main().performAfterCancellingPrevious(
      &host, kOperation, rule.delaySeconds, [&host, presenterLife, ownPresenter, kind, flagWhenPresented, runFlag] {
        std::shared_ptr<ViewController> by = ownPresenter ? host.weak_from_this().lock() : presenterLife.lock();
        if (!by) return;
        if (flagWhenPresented) runFlag->shown = true;
        present(kind, *by);
      });
  return true;
}

void HelpOverlayHost::cancel(const ViewController& host) {
  platform::Scheduler::main().cancelPrevious(&host, kOperation);
}

bool HelpOverlayHost::isPending(const ViewController& host) {
  return platform::Scheduler::main().isPending(&host, kOperation);
}

}  // namespace yarvo
