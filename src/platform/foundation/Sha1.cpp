/*
 * Computes the digest with Qt's hash class, viewing the input without copying it, and copies the
 * 20 result bytes into a fixed array.
 */
#include "platform/foundation/Sha1.h"

#include <QCryptographicHash>

#include <cstring>

namespace yarvo::platform {

std::array<uint8_t, 20> sha1(std::string_view bytes) {
  const QByteArray digest = QCryptographicHash::hash(
      QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())), QCryptographicHash::Sha1);
  std::array<uint8_t, 20> out{};
  std::memcpy(out.data(), digest.constData(), out.size());
  return out;
}

}  // namespace yarvo::platform
