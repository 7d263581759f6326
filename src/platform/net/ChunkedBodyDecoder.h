#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace yarvo::platform::net {

// Decodes an HTTP/1.1 body in the chunked transfer coding as its bytes
// arrive: size lines (extensions ignored), data, and the trailer after the
// last chunk (its fields are skipped). Plain value type; any thread.
class ChunkedBodyDecoder {
 public:
  enum class State { Reading, Done, Rejected };

  // Longest size line or trailer line accepted.
  static constexpr size_t kMaxLineLength = 4096;

  // Consumes bytes, appending the body bytes they complete to out. Once Done
  // or Rejected the rest is not looked at; the answer stays until reset().
  // consumed (when given) counts the bytes taken, so that what follows the
  // body can be told apart.
  State feed(std::string_view bytes, std::string& out, size_t* consumed = nullptr);
  void reset();

  State state() const { return m_state; }

 private:
  enum class Step { SizeLine, Data, DataEnd, Trailer };

  // A complete size line (without CRLF); false when it is malformed.
  bool takeSizeLine(std::string_view line);

  State m_state = State::Reading;
  Step m_step = Step::SizeLine;
  std::string m_line;       // the line being gathered
  uint64_t m_remaining = 0;  // data bytes of the current chunk still to come
};

}  // namespace yarvo::platform::net
