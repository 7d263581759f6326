#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace yarvo {

// Splits what the server sends on the player-protocol connection into
// frames: a 2-byte big-endian length of the body, then the body, which is
// a four-letter (alphanumeric) command and its payload. A length below 4 or
// above kMaxFrameBody, or a command that is no four-letter word, breaks the
// connection: nothing is read after it. The body is read in two steps,
// command first, so that bytes which are no frame show after their first
// four rather than after the thousands a garbage length may claim.
// Plain value type; any thread.
class PlayerFrameReader {
 public:
  // The largest frame body (command and payload) a server sends: a "strm"
  // with its request text, or in-band stream metadata.
  static constexpr size_t kMaxFrameBody = 8192;
  static constexpr size_t kCommandSize = 4;

  struct Frame {
    std::string command;
    std::string payload;
  };

  // Takes any number of bytes and appends each frame they complete to out;
  // false once the connection is broken (brokenReason() says why).
  bool feed(std::string_view bytes, std::vector<Frame>& out);
  // How many bytes complete the current step (the length, the command or
  // the payload); a reader that reads exactly this much never holds back a
  // frame. 0 once broken.
  size_t bytesWanted() const;
  bool isBroken() const { return !m_broken.empty(); }
  const std::string& brokenReason() const { return m_broken; }
  // For a new connection.
  void reset();

  static bool isCommand(std::string_view bytes);

 private:
  enum class Step { Length, Command, Payload };

  Step m_step = Step::Length;
  std::string m_part;  // bytes of the current step so far
  size_t m_bodyLength = 0;
  std::string m_command;
  std::string m_broken;
};

}  // namespace yarvo
