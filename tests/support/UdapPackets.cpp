/*
 * Reads set-data and other requests by fixed byte offsets and builds a player's answers by
 * appending fields in wire order, with numbers big-endian both ways. Every answer starts with the
 * same 27-byte header, so its field widths must match the offsets the parser uses.
 */
#include "support/UdapPackets.h"

namespace yarvo::test::udap {

namespace {

constexpr size_t kHeaderLength = 27;  // up to and with the method id
// 27 + 32 + 2 = 61, the first parameter's position; the two-byte count sits just before it, at 59.
constexpr size_t kSetDataParameters = kHeaderLength + 32 + 2;  // after the credentials and the count
constexpr uint32_t kServerAddressOffset = 79;  // "slimserver_address", four bytes

void appendBigEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Bytes past the end of the data count as zero, so a short packet gives a number rather than an
// out-of-range read.
uint32_t readBigEndian(const std::string& data, size_t at, int bytes) {
  uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = (value << 8) | (at + i < data.size() ? static_cast<uint8_t>(data[at + i]) : 0);
  return value;
}

// The length goes out as one byte, so a value must stay below 256 bytes.
void appendField(std::string& out, uint8_t id, const std::string& value) {
  out.push_back(static_cast<char>(id));
  out.push_back(static_cast<char>(value.size()));
  out += value;
}

}  // namespace

std::optional<Request> parseRequest(const std::string& packet) {
  // Byte 20 is 1 in a request; answerHeader writes 0 there, so answers are turned away.
  if (packet.size() < kHeaderLength || packet[20] != 1) return std::nullopt;
  Request request;
  request.sequence = static_cast<uint16_t>(readBigEndian(packet, 16, 2));
  request.method = readBigEndian(packet, 25, 2);
  request.destinationMacBytes = packet.substr(2, 6);
  return request;
}

std::optional<std::string> setDataServerAddress(const std::string& packet) {
  const auto request = parseRequest(packet);
  if (!request || request->method != kSetData || packet.size() < kSetDataParameters) return std::nullopt;
  const uint32_t count = readBigEndian(packet, kSetDataParameters - 2, 2);
  size_t at = kSetDataParameters;
  for (uint32_t i = 0; i < count && at + 4 <= packet.size(); ++i) {
    const uint32_t offset = readBigEndian(packet, at, 2);
    const uint32_t length = readBigEndian(packet, at + 2, 2);
    at += 4;
    // A parameter that claims more bytes than remain makes the whole packet unusable.
    if (at + length > packet.size()) return std::nullopt;
    if (offset == kServerAddressOffset && length == 4) {
      std::string address;
      for (size_t b = 0; b < 4; ++b) {
        // Without the unsigned cast a byte of 200 would print as -56 where char is signed.
        address += (b ? "." : "") + std::to_string(static_cast<uint8_t>(packet[at + b]));
      }
      return address;
    }
    at += length;
  }
  return std::nullopt;
}

std::string answerHeader(const std::string& sourceMacBytes, uint16_t sequence, uint16_t methodId) {
  std::string out;
  out.push_back(0);  // destination: not broadcast, MAC, zeros
  out.push_back(1);
  out.append(6, '\0');
  out.push_back(0);  // source: MAC
  out.push_back(1);
  // Must be exactly six bytes, or the sequence number no longer starts at offset 16.
  out += sourceMacBytes;
  appendBigEndian(out, sequence, 2);
  appendBigEndian(out, 0xC001, 2);
  out.push_back(0);  // an answer
  appendBigEndian(out, 0x00010001, 4);
  appendBigEndian(out, methodId, 2);
  return out;
}

std::string advancedDiscoverAnswer(const Player& player, uint16_t sequence) {
  std::string out = answerHeader(player.macBytes, sequence, kAdvancedDiscover);
  appendField(out, 2, player.name);
  appendField(out, 3, player.type);
  appendField(out, 11, "7");
  appendField(out, 12, player.deviceStatus);
  return out;
}

std::string getUUIDAnswer(const Player& player, uint16_t sequence) {
  std::string out = answerHeader(player.macBytes, sequence, kGetUUID);
  out.push_back(0);
  out.push_back(static_cast<char>(player.uuidBytes.size()));
  out.push_back(0);
  out += player.uuidBytes;
  return out;
}

}  // namespace yarvo::test::udap
