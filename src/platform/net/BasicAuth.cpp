#include "platform/net/BasicAuth.h"

#include <QByteArray>

#include <algorithm>

namespace yarvo::platform::net {

namespace {

constexpr std::string_view kScheme = "Basic ";

bool hasControlCharacter(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
}

}  // namespace

std::optional<std::string> BasicAuth::authorizationValue(std::string_view user, std::string_view password) {
  if (user.empty() || password.empty()) return std::nullopt;
  if (user.find(':') != std::string_view::npos) return std::nullopt;
  if (hasControlCharacter(user) || hasControlCharacter(password)) return std::nullopt;
  QByteArray plain(user.data(), static_cast<qsizetype>(user.size()));
  plain.append(':');
  plain.append(password.data(), static_cast<qsizetype>(password.size()));
  const QByteArray encoded = plain.toBase64();
  plain.fill('\0');  // do not leave the password lying in freed memory
  return std::string(kScheme) + encoded.toStdString();
}

std::optional<BasicAuth::Credential> BasicAuth::parse(std::string_view authorization) {
  if (authorization.size() <= kScheme.size()) return std::nullopt;
  const std::string_view scheme = authorization.substr(0, kScheme.size());
  if (!std::equal(scheme.begin(), scheme.end(), kScheme.begin(), kScheme.end(),
                  [](char a, char b) { return (a | 0x20) == (b | 0x20); })) {
    return std::nullopt;
  }
  const std::string_view code = authorization.substr(kScheme.size());
  const auto decoded = QByteArray::fromBase64Encoding(QByteArray(code.data(), static_cast<qsizetype>(code.size())),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return std::nullopt;
  const std::string plain = decoded.decoded.toStdString();
  const size_t colon = plain.find(':');
  if (colon == std::string::npos) return std::nullopt;
  return Credential{plain.substr(0, colon), plain.substr(colon + 1)};
}

}  // namespace yarvo::platform::net
