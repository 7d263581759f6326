#pragma once

// The packets of a network player that waits for a server, as it answers
// UDAP, and what it reads from the requests it gets. Shared by the test
// responder and the fake server tool; no test framework here.

#include <cstdint>
#include <optional>
#include <string>

namespace yarvo::test::udap {

struct Player {
  std::string macBytes = std::string("\x00\x04\x20\x1a\x2b\x3c", 6);
  std::string name = "Den";
  std::string type = "baby";
  std::string deviceStatus = "wait_slimserver";
  std::string uuidBytes = std::string(16, '\x5a');
};

inline constexpr uint32_t kSetData = 6;
inline constexpr uint32_t kAdvancedDiscover = 9;
inline constexpr uint32_t kGetUUID = 11;

// A request as a player reads it: its sequence number, its method and the
// MAC it is addressed to (six zero bytes for a broadcast).
struct Request {
  uint16_t sequence = 0;
  uint32_t method = 0;
  std::string destinationMacBytes;
};
// Null for a packet too short to be a request, or an answer.
std::optional<Request> parseRequest(const std::string& packet);

// The server a set-data request points the player at ("a.b.c.d"); null
// when it names none.
std::optional<std::string> setDataServerAddress(const std::string& packet);

// Answer packets of a player, with the request's sequence number. The UUID
// answer carries, after the method id, a byte, the UUID's length, a byte,
// and the UUID.
std::string advancedDiscoverAnswer(const Player& player, uint16_t sequence);
std::string getUUIDAnswer(const Player& player, uint16_t sequence);
// An answer header of the given method, without method data.
std::string answerHeader(const std::string& sourceMacBytes, uint16_t sequence, uint16_t methodId);

}  // namespace yarvo::test::udap
