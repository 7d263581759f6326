/*
 * Turns a shared item into a plain-text mail and passes it to the desktop's mail program. The
 * item's text comes first, then its links, then a signature. An item with nothing to tell gives no
 * message, and then no mail is opened and no alert shown.
 */
#include "social/ui/YVShareMailComposer.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/ServiceSettings.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/Localized.h"
#include "platform/ui/ViewController.h"
#include "server/appstate/YVAppState.h"
#include "settings/ui/OneButtonAlert.h"
#include "social/ui/BVRadiosMenus.h"

namespace yarvo {

namespace ui = platform::ui;
using ui::localizedString;

namespace {

constexpr const char* kOwnScheme = "yarvo://";

// A ready "text" wins over everything else. Otherwise the line is put together from the parts:
// artist "Band", title "Song" and album "Disc" give "Band. Song from Disc" when the joining word
// is "from". A remote title goes on a line of its own and displaces the album.
std::optional<std::string> itemText(const Value& item) {
  if (auto text = stringForKey(item, "text")) return text;
  const auto title = stringForKey(item, "title");
  const auto artist = stringForKey(item, "artist");
  const auto remote = stringForKey(item, "remote_title");
  const auto album = stringForKey(item, "album");
  if (!title && !artist && !remote && !album) return std::nullopt;
  std::string text = title.value_or("");
  if (artist) text = *artist + ". " + text;
  if (remote) {
    text += "\n " + *remote;
  } else if (album) {
    text += " " + YVAppState::globalDictString("FROM", "from") + " " + *album;
  }
  return text;
}

void showMailError() {
  showOneButtonAlert(localizedString("Mail Error"), localizedString("Mail is disabled on this device"),
                     localizedString("OK"));
}

}  // namespace

std::optional<ui::MailMessage> YVShareMailComposer::messageFor(const Value& item) {
  if (!item.is_object()) return std::nullopt;
  const auto text = itemText(item);
  if (!text) return std::nullopt;
  std::string body = localizedString("This is what I'm listening to right now") + ":\n\n" + *text;
  if (const auto link = BVRadiosMenus::shareLinkOf(item)) {
    body += "\n\n" + *link;
    // The second line puts the program's own scheme in front of the whole link. A link that
    // already starts with it is written just once.
    if (!link->starts_with(kOwnScheme)) body += "\n" + std::string(kOwnScheme) + *link;
  }
  body += "\n\n" + localizedString("Sent using") + " Yarvo";
  if (const auto site = platform::services::setting(kSiteSection, kSiteKey)) body += ", " + *site;
  return ui::MailMessage{{}, localizedString("My Music Discovery"), body};
}

std::shared_ptr<ui::ViewController> YVShareMailComposer::initWithData(const Value& item) {
  // Asked before the item is looked at, so the alert appears even for an item that would give no
  // message.
  if (!ui::MailComposer::canSendMail()) {
    showMailError();
    return nullptr;
  }
  const auto message = messageFor(item);
  if (!message) return nullptr;
  if (!ui::MailComposer::compose(*message)) {
    platform::logLine("Share by Mail: the desktop took no mail");
    showMailError();
  }
  return nullptr;
}

}  // namespace yarvo
