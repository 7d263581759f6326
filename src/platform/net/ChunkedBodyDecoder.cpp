#include "platform/net/ChunkedBodyDecoder.h"

#include <algorithm>

#include "platform/foundation/Text.h"

namespace yarvo::platform::net {

namespace {

// Far beyond any body we read; keeps the arithmetic clear of overflow.
constexpr uint64_t kMaxChunkSize = uint64_t{1} << 48;

}  // namespace

void ChunkedBodyDecoder::reset() { *this = ChunkedBodyDecoder(); }

bool ChunkedBodyDecoder::takeSizeLine(std::string_view line) {
  size_t i = 0;
  uint64_t size = 0;
  while (i < line.size() && platform::hexDigitValue(line[i]) >= 0) {
    size = size * 16 + static_cast<uint64_t>(platform::hexDigitValue(line[i]));
    if (size > kMaxChunkSize) return false;
    ++i;
  }
  if (i == 0) return false;
  // Only white space or an extension (";name=value") may follow.
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  if (i < line.size() && line[i] != ';') return false;
  m_remaining = size;
  m_step = size == 0 ? Step::Trailer : Step::Data;
  return true;
}

ChunkedBodyDecoder::State ChunkedBodyDecoder::feed(std::string_view bytes, std::string& out, size_t* consumed) {
  size_t at = 0;
  while (m_state == State::Reading && at < bytes.size()) {
    if (m_step == Step::Data) {
      const size_t take = static_cast<size_t>(std::min<uint64_t>(m_remaining, bytes.size() - at));
      out.append(bytes.substr(at, take));
      at += take;
      m_remaining -= take;
      if (m_remaining == 0) m_step = Step::DataEnd;
      continue;
    }
    // The other steps read lines ending in CRLF.
    const size_t end = bytes.find('\n', at);
    const size_t stop = end == std::string_view::npos ? bytes.size() : end;
    m_line.append(bytes.substr(at, stop - at));
    at = end == std::string_view::npos ? bytes.size() : end + 1;
    if (m_line.size() > kMaxLineLength) {
      m_state = State::Rejected;
      break;
    }
    if (end == std::string_view::npos) break;
    if (m_line.empty() || m_line.back() != '\r') {
      m_state = State::Rejected;
      break;
    }
    m_line.pop_back();
    const std::string line = std::move(m_line);
    m_line.clear();
    switch (m_step) {
      case Step::SizeLine:
        if (!takeSizeLine(line)) m_state = State::Rejected;
        break;
      case Step::DataEnd:
        if (!line.empty()) {
          m_state = State::Rejected;
        } else {
          m_step = Step::SizeLine;
        }
        break;
      case Step::Trailer:
        if (line.empty()) m_state = State::Done;
        break;
      case Step::Data:
        break;
    }
  }
  if (consumed) *consumed = at;
  return m_state;
}

}  // namespace yarvo::platform::net
