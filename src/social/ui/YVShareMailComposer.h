#pragma once

#include <memory>
#include <optional>

#include "platform/foundation/Value.h"
#include "platform/ui/MailComposer.h"

namespace yarvo {

namespace platform::ui {
class ViewController;
}

// "Share by Mail": a mail about an item (what the user listens to, its
// public link and a link that opens it in Yarvo) handed to the desktop's
// mail program through the mail stand-in, which composes it in its own
// window; so no screen of ours stays open. Main thread only.
class YVShareMailComposer final {
 public:
  static constexpr const char* kClassName = "YVShareMailComposer";
  // The services file's section and key of the web site named in the
  // signature.
  static constexpr const char* kSiteSection = "app";
  static constexpr const char* kSiteKey = "website";

  // The subject and plain-text body of the mail about an item (no
  // recipient); nothing for an item with none of "text", "title",
  // "artist", "remote_title" and "album".
  static std::optional<platform::ui::MailMessage> messageFor(const Value& item);

  // Hands the item's mail to the desktop. Where mail cannot be sent or the
  // desktop refuses it, the "Mail Error" alert. Always null: the desktop's
  // program is the screen.
  static std::shared_ptr<platform::ui::ViewController> initWithData(const Value& item);

  YVShareMailComposer() = delete;
};

}  // namespace yarvo
