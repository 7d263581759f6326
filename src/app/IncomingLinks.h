#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Trackable.h"
#include "platform/foundation/Value.h"

namespace yarvo {

class YVShell;

// Music links from outside: a URL opened with the application and the
// clipboard's text at each wake. The first link found is checked by the
// link checker; a playable music link becomes a play menu on the current
// tab, after which new links are dropped for 10 s. The Facebook login's
// callbacks go to the Facebook session instead. Main thread only.
class IncomingLinks final : public platform::Trackable {
 public:
  static constexpr double kOpenURLDelay = 0.5;
  static constexpr double kClipboardDelay = 5;
  static constexpr double kLockSeconds = 10;

  explicit IncomingLinks(YVShell& shell);
  ~IncomingLinks() override;

  // A URL handed to the application; answers whether it was taken (a
  // Facebook callback: what the session answers; an empty URL: no).
  bool handleOpenURL(const std::string& url);
  // Looks at the clipboard once per text (called at each wake).
  void handlePasteboardURL();
  // A link request: "urlString", and "title" (or none).
  void doOpenURLMenu(const Value& request);
  // The link checker's answer for a link of the request's title.
  void getLinkCheckResult(bool isMusic, const std::string& finalUrl, const Value& title);
  void unlockURL() { m_locked = false; }
  bool isLocked() const { return m_locked; }

 private:
  YVShell& m_shell;
  bool m_locked = false;
  std::optional<std::string> m_lastClipboardText;
};

}  // namespace yarvo
