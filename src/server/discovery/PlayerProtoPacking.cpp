#include "server/discovery/PlayerProtoPacking.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/BigEndian.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/ValueAccess.h"

namespace yarvo {

namespace {

std::string hexPairs(std::string_view bytes, bool upper, std::string_view separator = {}) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * (2 + separator.size()));
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) out.append(separator);
    const auto b = static_cast<uint8_t>(bytes[i]);
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 0xF]);
  }
  return out;
}

std::string_view clipped(std::string_view data, size_t position, size_t length) {
  if (position >= data.size()) return {};
  return data.substr(position, length);
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

uint32_t unpackNumberFromPosition(std::string_view data, size_t position, size_t length) {
  return static_cast<uint32_t>(platform::readBigEndian(data, position, std::min<size_t>(length, 4)));
}

Value unpackNSNumberAsIntFromPosition(std::string_view data, size_t position, size_t length) {
  return Value(unpackNumberFromPosition(data, position, length));
}

std::optional<std::string> unpackStringFromPosition(std::string_view data, size_t position, size_t length) {
  const std::string_view range = clipped(data, position, length);
  if (!platform::isValidUtf8(range)) return std::nullopt;
  return std::string(range);
}

std::optional<std::string> unpackStringFromPosition(std::string_view data, size_t position) {
  return unpackStringFromPosition(data, position, std::string_view::npos);
}

std::string unpackHexStringFromPosition(std::string_view data, size_t position, size_t length) {
  return hexPairs(clipped(data, position, length), false);
}

std::string unpackHexStringFromPosition(std::string_view data, size_t position) {
  return unpackHexStringFromPosition(data, position, std::string_view::npos);
}

ByteBuffer packNumber(uint32_t number, size_t length) {
  ByteBuffer out;
  appendPackedNumber(out, number, length);
  return out;
}

ByteBuffer& appendPackedNumber(ByteBuffer& buffer, uint32_t number, size_t length) {
  platform::writeBigEndian(buffer, buffer.size(), number, std::min<size_t>(length, 4));
  return buffer;
}

uint32_t unsignedValueOf(const Value& number) {
  if (number.is_boolean()) return number.get<bool>() ? 1 : 0;
  if (number.is_number_unsigned()) return static_cast<uint32_t>(number.get<uint64_t>());
  if (number.is_number_integer()) return static_cast<uint32_t>(static_cast<uint64_t>(number.get<int64_t>()));
  if (number.is_number_float()) {
    const double d = std::trunc(number.get<double>());
    // Outside the 64-bit range the low bits mean nothing: 0, as for a non-number.
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) return 0;
    return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(d)));
  }
  return 0;
}

ByteBuffer& appendPackedNSNumberAsInt(ByteBuffer& buffer, const Value& number, size_t length) {
  return appendPackedNumber(buffer, unsignedValueOf(number), length);
}

ByteBuffer& appendString(ByteBuffer& buffer, std::string_view text) {
  buffer.append(text);
  return buffer;
}

std::optional<std::string> stringWithMACData(std::string_view data, size_t position) {
  if (position > data.size() || data.size() - position < 6) return std::nullopt;
  return hexPairs(data.substr(position, 6), true, ":");
}

std::optional<std::string> stringWithIPData(std::string_view data, size_t position) {
  if (position > data.size() || data.size() - position < 4) return std::nullopt;
  std::string out;
  for (size_t i = 0; i < 4; ++i) {
    if (i > 0) out.push_back('.');
    out += std::to_string(static_cast<uint8_t>(data[position + i]));
  }
  return out;
}

std::optional<std::string> stringWithUUIDData(std::string_view data, size_t position, size_t length) {
  if (position > data.size() || data.size() - position < length) return std::nullopt;
  return hexPairs(data.substr(position, length), true);
}

std::optional<ByteBuffer> MACData(std::string_view text) {
  ByteBuffer out;
  size_t start = 0;
  for (int part = 0; part < 6; ++part) {
    const size_t colon = text.find(':', start);
    const bool last = part == 5;
    if (last != (colon == std::string_view::npos)) return std::nullopt;
    std::string_view field = text.substr(start, last ? std::string_view::npos : colon - start);
    start = colon + 1;
    // Leading hex digits, as a hex scanner reads them ("0x" prefix allowed).
    size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
    if (i + 1 < field.size() && field[i] == '0' && (field[i + 1] == 'x' || field[i + 1] == 'X')) i += 2;
    uint32_t value = 0;
    bool any = false;
    for (; i < field.size() && hexDigit(field[i]) >= 0; ++i) {
      any = true;
      value = value * 16 + static_cast<uint32_t>(hexDigit(field[i]));
      if (value > 255) return std::nullopt;
    }
    if (!any) return std::nullopt;
    out.push_back(static_cast<char>(value));
  }
  return out;
}

std::optional<ByteBuffer> UUIDData(std::string_view text) {
  if (text.size() < 32) return std::nullopt;
  const std::string_view digits = text.substr(text.size() - 32);
  ByteBuffer out;
  for (size_t i = 0; i < 32; i += 2) {
    const int high = hexDigit(digits[i]);
    const int low = hexDigit(digits[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    out.push_back(static_cast<char>(high << 4 | low));
  }
  return out;
}

std::string componentsJoinedByString(const Value& dictionary, std::string_view itemSeparator,
                                     std::string_view keyValueSeparator) {
  std::string out;
  if (!dictionary.is_object()) return out;
  bool first = true;
  for (auto it = dictionary.begin(); it != dictionary.end(); ++it) {
    if (!first) out.append(itemSeparator);
    first = false;
    out += it.key();
    if (it.value().is_null()) continue;
    out.append(keyValueSeparator);
    out += descriptionOf(it.value()).value_or(toJsonText(it.value()));
  }
  return out;
}

uint32_t getTicks() {
  const double millis = std::floor(platform::Scheduler::main().now() * 1000.0);
  return static_cast<uint32_t>(static_cast<uint64_t>(millis) & 0xFFFFFFFFu);
}

}  // namespace yarvo
