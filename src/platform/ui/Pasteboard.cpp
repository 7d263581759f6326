/*
 * Reads and writes the desktop's clipboard through Qt. Each access asks clipboard() first; when
 * that gives null, reads answer an empty string and writes do nothing.
 */
#include "platform/ui/Pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include "platform/foundation/Text.h"
#include "platform/ui/detail/QtConvert.h"

namespace yarvo::platform::ui {

namespace {
QClipboard* clipboard() {
  // The clipboard needs a GUI application: the cast gives null for a plain QCoreApplication as
  // well as for none.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
  return QGuiApplication::clipboard();
}
}  // namespace

Pasteboard& Pasteboard::general() {
  static Pasteboard* board = new Pasteboard();  // lives for the process
  return *board;
}

std::string Pasteboard::string() const {
  QClipboard* c = clipboard();
  return c ? sanitizedUtf8(detail::str(c->text())) : std::string();
}

void Pasteboard::setString(const std::string& text) {
  if (QClipboard* c = clipboard()) c->setText(detail::qs(sanitizedUtf8(text)));
}

std::string Pasteboard::url() const {
  QClipboard* c = clipboard();
  if (!c) return {};
  const QMimeData* mime = c->mimeData();
  if (mime && mime->hasUrls() && !mime->urls().isEmpty()) {
    const QUrl u = mime->urls().front();
    // A first URL without a scheme is not the end: the clipboard's text is tried next.
    if (u.isValid() && !u.scheme().isEmpty()) return detail::str(u.toString(QUrl::FullyEncoded));
  }
  const QUrl u(c->text().trimmed(), QUrl::StrictMode);
  // A mailto URL has no host, so it is exempt from the host rule; "note:milk" has a scheme but no
  // host and is turned down.
  if (u.isValid() && !u.scheme().isEmpty() && !u.isRelative() && (u.scheme() == QLatin1String("mailto") || !u.host().isEmpty())) {
    return detail::str(u.toString(QUrl::FullyEncoded));
  }
  return {};
}

void Pasteboard::setURL(const std::string& url) {
  QClipboard* c = clipboard();
  if (!c) return;
  auto* mime = new QMimeData();  // the clipboard takes it
  const QUrl u(detail::qs(url));
  mime->setUrls({u});
  mime->setText(detail::qs(url));
  c->setMimeData(mime);
}

}  // namespace yarvo::platform::ui
