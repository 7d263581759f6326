#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "web/ui/WebsiteController.h"

namespace yarvo {

struct ScreenRequest;

// The menu items' face of the browser: made by its class name ("BVWebView"),
// it answers the shared browser screen, which shows the item's command (a
// link) on the next turn of the loop; and the "Lookup..." entries of an
// item (the mobile Wikipedia by artist, album and title, the web search
// for lyrics), each offered only where its site is configured. Never made
// itself. Main thread only.
class BVWebView : public WebsiteController {
 public:
  static constexpr const char* kClassName = "BVWebView";

  // The screen factory: the shared screen, taken out of the navigation it
  // was in, its link set on the next turn; without a command it keeps the
  // tab's last link.
  static std::shared_ptr<platform::ui::ViewController> make(const ScreenRequest& request);
  // The shared screen showing the link (the menus' and help's "WebsiteController").
  static std::shared_ptr<platform::ui::ViewController> sharedShowing(const std::string& link);

  // The look-up entries of an item.
  static Value wikiCommand(const Value& item);
  // The "Lookup..." item holding them; null without entries.
  static Value wikiCommandDict(const Value& item);
  // "en" with "useEnglishWiki" on, else the current server's language,
  // else the device's, in lower case.
  static std::string lookupLanguage();

  BVWebView() = delete;
};

}  // namespace yarvo
