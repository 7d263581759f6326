/*
 * Takes text that may hold a music link and leads it, after a delay, through the link finder, the
 * link checker and the menu maker to a menu on screen. Opened URLs and clipboard texts meet in
 * doOpenURLMenu(), and a stage that finds nothing ends the request quietly. The lock is tested
 * when the delay is over, not when the text arrives.
 */
#include "app/IncomingLinks.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/Localized.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ViewController.h"
#include "shell/SocialServices.h"
#include "shell/YVShell.h"
#include "social/LinkPattern.h"

namespace yarvo {

IncomingLinks::IncomingLinks(YVShell& shell) : m_shell(shell) {}

// The delayed calls capture this, so they must not outlive the object.
IncomingLinks::~IncomingLinks() { platform::Scheduler::main().cancelAll(this); }

bool IncomingLinks::handleOpenURL(const std::string& url) {
  if (url.empty()) return false;
  const SocialServices& social = SocialServices::installed();
  const std::string facebook = social.facebookAppUrl ? social.facebookAppUrl() : std::string();
  // Compares the start of the URL only. An empty prefix would match every URL, which is why it is
  // ruled out first.
  if (!facebook.empty() && url.rfind(facebook, 0) == 0) {
    return social.facebookHandleOpenURL && social.facebookHandleOpenURL(url);
  }
  const Value request{{"urlString", url}};
  platform::Scheduler::main().performAfter(this, "_doOpenURLMenu", kOpenURLDelay,
                                           [this, request] { doOpenURLMenu(request); });
  return true;
}

void IncomingLinks::handlePasteboardURL() {
  auto& pasteboard = platform::ui::Pasteboard::general();
  std::string text = pasteboard.url();
  if (text.empty()) text = pasteboard.string();
  if (text.empty() || text == m_lastClipboardText) return;
  // Remembered before it is known whether the text holds a link, so plain text is not examined
  // again either. Only the latest text is kept: A, B, A is looked at three times.
  m_lastClipboardText = text;
  const Value request{{"urlString", text}, {"title", platform::ui::localizedString("Clipboard")}};
  platform::Scheduler::main().performAfter(this, "_doOpenURLMenu", kClipboardDelay,
                                           [this, request] { doOpenURLMenu(request); });
}

void IncomingLinks::doOpenURLMenu(const Value& request) {
  if (m_locked) return;
  const auto text = stringForKey(request, "urlString");
  if (!text) return;
  const auto link = LinkPattern::firstLink(*text);
  if (!link) return;
  const Value title = request.contains("title") ? request["title"] : Value();
  const auto& check = SocialServices::installed().checkLink;
  if (!check) {
    platform::logLine("Link found (no link checker yet): " + *link);
    return;
  }
  // The checker may answer after this object has gone, so the token is tested before any member is
  // used.
  check(*link, [life = lifeToken(), this, title](bool isMusic, const std::string& finalUrl) {
    if (life.lock()) getLinkCheckResult(isMusic, finalUrl, title);
  });
}

void IncomingLinks::getLinkCheckResult(bool isMusic, const std::string& finalUrl, const Value& title) {
  if (!isMusic) return;
  const auto& makeMenu = SocialServices::installed().urlContextMenu;
  auto menu = makeMenu ? makeMenu(finalUrl, title) : nullptr;
  if (!menu) return;
  m_shell.showContextMenu(std::move(menu));
  // Set only once a menu is shown, so a link that turns out not to be music does not hold up the
  // next one.
  m_locked = true;
  platform::Scheduler::main().performAfter(this, "_unlockURL", kLockSeconds, [this] { unlockURL(); });
}

}  // namespace yarvo
