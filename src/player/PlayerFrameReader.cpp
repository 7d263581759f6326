/*
 * Runs a three-step loop over the incoming bytes, with m_part gathering the current step's bytes
 * across calls. bytesWanted() works out what that step still lacks, and feed() takes at most that
 * much before it moves on. A bad length or command fills m_broken, which blocks further feeding
 * until reset().
 */
#include "player/PlayerFrameReader.h"

#include <algorithm>
#include <cctype>

#include "platform/foundation/Text.h"

namespace yarvo {

bool PlayerFrameReader::isCommand(std::string_view bytes) {
  if (bytes.size() != kCommandSize) return false;
  // isalnum is undefined for negative values, which a plain char above 0x7F may have, hence the
  // cast.
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

void PlayerFrameReader::reset() { *this = PlayerFrameReader(); }

size_t PlayerFrameReader::bytesWanted() const {
  if (isBroken()) return 0;
  switch (m_step) {
    case Step::Length: return 2 - m_part.size();
    case Step::Command: return kCommandSize - m_part.size();
    case Step::Payload: return m_bodyLength - kCommandSize - m_part.size();
  }
  return 0;
}

bool PlayerFrameReader::feed(std::string_view bytes, std::vector<Frame>& out) {
  while (!isBroken() && !bytes.empty()) {
    const size_t take = std::min(bytesWanted(), bytes.size());
    m_part.append(bytes.substr(0, take));
    bytes.remove_prefix(take);
    // The input ended in mid-step; m_part keeps the piece for the next call.
    if (bytesWanted() > 0) break;
    switch (m_step) {
      case Step::Length:
        // Bytes 01 04 give 260: four for the command, 256 for the payload.
        m_bodyLength = (static_cast<size_t>(static_cast<uint8_t>(m_part[0])) << 8) | static_cast<uint8_t>(m_part[1]);
        m_part.clear();
        if (m_bodyLength < kCommandSize || m_bodyLength > kMaxFrameBody) {
          m_broken = platform::formatText("a frame length of %zu bytes", m_bodyLength);
          return false;
        }
        m_step = Step::Command;
        break;
      case Step::Command:
        if (!isCommand(m_part)) {
          m_broken = "a frame whose command is no four-letter word";
          return false;
        }
        m_command = std::move(m_part);
        m_part.clear();
        m_step = Step::Payload;
        // A body of exactly 4 has no payload, so its frame goes out now instead of waiting for
        // another byte.
        if (m_bodyLength > kCommandSize) break;
        [[fallthrough]];
      case Step::Payload:
        out.push_back({std::move(m_command), std::move(m_part)});
        m_command.clear();
        m_part.clear();
        m_step = Step::Length;
        break;
    }
  }
  return !isBroken();
}

}  // namespace yarvo
