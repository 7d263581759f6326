#include "platform/net/URL.h"

#include <QUrl>

#include "platform/foundation/Text.h"
#include "platform/net/UrlAccess.h"

namespace yarvo::platform::net {

struct URL::Impl {
  QUrl url;
  std::string text;
};

namespace {

const std::string& emptyText() {
  static const std::string empty;
  return empty;
}

// The platform writes "{" and "}" percent-encoded; the server's path markers
// ("{resizeParams}") are written with the braces themselves, and both forms
// mean the same to a server, so composed texts keep the braces.
std::string composedText(const QUrl& url) {
  QString text = url.toString();
  text.replace(QLatin1String("%7B"), QLatin1String("{"), Qt::CaseInsensitive);
  text.replace(QLatin1String("%7D"), QLatin1String("}"), Qt::CaseInsensitive);
  return text.toStdString();
}

QString toQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

URL::URL() = default;

URL::URL(std::shared_ptr<const Impl> impl) : m_impl(std::move(impl)) {}

URL URL::parse(std::string_view text) {
  if (text.empty()) return URL();
  QUrl url(toQString(text), QUrl::TolerantMode);
  if (!url.isValid() || url.isRelative()) return URL();
  return URL(std::make_shared<const Impl>(Impl{std::move(url), std::string(text)}));
}

URL URL::resolved(std::string_view reference) const {
  if (!m_impl) return URL();
  QUrl ref(toQString(reference), QUrl::TolerantMode);
  if (!ref.isValid()) return URL();
  QUrl result = m_impl->url.resolved(ref);
  if (!result.isValid() || result.isRelative()) return URL();
  std::string text = composedText(result);
  return URL(std::make_shared<const Impl>(Impl{std::move(result), std::move(text)}));
}

bool URL::isValid() const { return m_impl != nullptr; }

const std::string& URL::absoluteString() const { return m_impl ? m_impl->text : emptyText(); }

std::string URL::scheme() const { return m_impl ? m_impl->url.scheme().toLower().toStdString() : std::string(); }

std::string URL::host() const { return m_impl ? m_impl->url.host().toStdString() : std::string(); }

int URL::port() const { return m_impl ? m_impl->url.port(-1) : -1; }

int URL::effectivePort() const {
  if (!m_impl) return -1;
  const std::string s = scheme();
  return m_impl->url.port(s == "http" ? 80 : s == "https" ? 443 : -1);
}

std::string URL::path() const {
  return m_impl ? m_impl->url.path(QUrl::FullyEncoded).toStdString() : std::string();
}

std::string URL::query() const {
  return m_impl ? m_impl->url.query(QUrl::FullyEncoded).toStdString() : std::string();
}

bool URL::hasUserInfo() const { return m_impl && !m_impl->url.userInfo().isEmpty(); }

const QUrl& UrlAccess::qurl(const URL& url) {
  static const QUrl invalid;
  return url.m_impl ? url.m_impl->url : invalid;
}

URL UrlAccess::fromQUrl(const QUrl& url) {
  if (!url.isValid() || url.isRelative()) return URL();
  return URL(std::make_shared<const URL::Impl>(URL::Impl{url, composedText(url)}));
}

std::string percentEncode(std::string_view text, std::string_view keep) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved || (c != 0 && keep.find(static_cast<char>(c)) != std::string_view::npos)) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0xF]);
    }
  }
  return out;
}

std::string encodedQuery(const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::string out;
  for (const auto& [key, value] : pairs) {
    if (!out.empty()) out += '&';
    out += percentEncode(key) + "=" + percentEncode(value);
  }
  return out;
}

std::string percentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int hi = hexDigitValue(text[i + 1]);
      const int lo = hexDigitValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace yarvo::platform::net
