/*
 * Turns a message into a mailto: URL and passes it to the shared application, whose answer is
 * returned; without an application compose() and canSendMail() both answer false.
 */
#include "platform/ui/MailComposer.h"

#include "platform/net/URL.h"
#include "platform/ui/Application.h"

namespace yarvo::platform::ui {

namespace {

// Every line break ("\r\n", "\r" or "\n") as CRLF, as mail bodies carry them.
std::string crlfLines(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 16);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      out += "\r\n";
      // The "\n" of a "\r\n" pair is skipped, so "a\r\nb" keeps one break instead of gaining a
      // second.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string MailComposer::mailtoURL(const MailMessage& message) {
  std::string url = "mailto:";
  for (size_t i = 0; i < message.recipients.size(); ++i) {
    // The separating comma is added unencoded, which keeps it distinct from a comma inside a
    // recipient.
    if (i > 0) url += ',';
    url += net::percentEncode(message.recipients[i], "@");
  }
  url += "?" + net::encodedQuery({{"subject", message.subject}, {"body", crlfLines(message.body)}});
  return url;
}

bool MailComposer::compose(const MailMessage& message) {
  Application* app = Application::shared();
  return app && app->openURL(mailtoURL(message));
}

bool MailComposer::canSendMail() {
  const Application* app = Application::shared();
  return app && app->canOpenURL("mailto:");
}

}  // namespace yarvo::platform::ui
