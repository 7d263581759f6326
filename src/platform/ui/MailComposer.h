#pragma once

#include <string>
#include <vector>

namespace yarvo::platform::ui {

// One mail to compose: recipients, subject and a plain-text body.
struct MailMessage {
  std::vector<std::string> recipients;
  std::string subject;
  std::string body;
};

// Composing a mail on the desktop: the message becomes a mailto: URL that
// the desktop's mail program opens as a new mail, which the user sends or
// drops there. Main thread.
class MailComposer {
 public:
  // "mailto:" with the recipients (comma-separated) and the subject and
  // body as query values; every value is percent-encoded as UTF-8 (only
  // letters, digits, "-", ".", "_", "~" and an address's "@" stay), and
  // each line break of the body travels as "%0D%0A".
  static std::string mailtoURL(const MailMessage& message);
  // Hands the message to the desktop; false when it refuses (no mail
  // program takes mailto: URLs).
  static bool compose(const MailMessage& message);
  // Whether mail can be offered at all: the application hands mailto:
  // URLs to the desktop (which mail program takes them shows only when
  // one is composed).
  static bool canSendMail();

  MailComposer() = delete;
};

}  // namespace yarvo::platform::ui
