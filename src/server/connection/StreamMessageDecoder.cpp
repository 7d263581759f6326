#include "server/connection/StreamMessageDecoder.h"

#include <algorithm>
#include <optional>

#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"
#include "platform/net/SocketStream.h"

namespace yarvo {

namespace {

using platform::net::HttpResponseHead;

constexpr std::string_view kHeadPrefix = "HTTP/1.";
// No chunk size line or trailer line is longer; a longer run of bytes
// without a line end is dropped as garbage.
constexpr size_t kMaxLine = 1024;
// A chunk size this large is an overflowed number rather than a size: the
// line counts as unreadable and is skipped.
constexpr uint64_t kUnreadableSize = 2147483647;

bool isSpace(char c) { return c == ' ' || c == '\t'; }

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A chunk size line: optional white space, hexadecimal digits, optional
// white space, then the end or a chunk extension after ';'.
std::optional<uint64_t> parseChunkSize(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && isSpace(line[i])) ++i;
  const size_t digits = i;
  uint64_t size = 0;
  for (; i < line.size() && hexValue(line[i]) >= 0; ++i) {
    size = size * 16 + static_cast<uint64_t>(hexValue(line[i]));
    if (size >= kUnreadableSize) return std::nullopt;
  }
  if (i == digits) return std::nullopt;
  while (i < line.size() && isSpace(line[i])) ++i;
  if (i < line.size() && line[i] != ';') return std::nullopt;
  return size;
}

// 0: bytes cannot start a head; 1: they may, more bytes will tell; 2: they do.
int headPrefix(std::string_view bytes) {
  const size_t n = std::min(bytes.size(), kHeadPrefix.size());
  if (bytes.substr(0, n) != kHeadPrefix.substr(0, n)) return 0;
  return n == kHeadPrefix.size() ? 2 : 1;
}

// One JSON text, decoded from UTF-8 on its own, so a bad byte spoils
// nothing else; invalid sequences become U+FFFD. The parser checks UTF-8
// itself, so the text is only scanned again when it failed.
Value parseText(std::string_view bytes) {
  Value value = parseJson(bytes);
  if (value.is_discarded() && !platform::isValidUtf8(bytes)) value = parseJson(platform::sanitizedUtf8(bytes));
  return value;
}

}  // namespace

StreamMessageDecoder::StreamMessageDecoder() = default;

StreamMessageDecoder::StreamMessageDecoder(Handlers handlers) : m_handlers(std::move(handlers)) {}

void StreamMessageDecoder::reset() {
  m_buf.clear();
  m_pos = 0;
  m_part = Part::Head;
  m_head.reset();
  m_bodyLength = 0;
  m_chunked = false;
  m_discardBody = false;
  m_overflow = false;
  m_bytesRead = 0;
  ++m_epoch;
}

StreamMessageDecoder::Status StreamMessageDecoder::feed(std::string_view bytes) {
  if (m_overflow) return Status::CeilingExceeded;
  m_buf.append(bytes);
  m_bytesRead += bytes.size();
  return process(false);
}

StreamMessageDecoder::Status StreamMessageDecoder::finish() {
  if (m_overflow) return Status::CeilingExceeded;
  return process(true);
}

StreamMessageDecoder::Status StreamMessageDecoder::readAvailable(platform::net::SocketStream& socket) {
  const std::weak_ptr<char> life = m_life;
  bool readAny = false;
  while (true) {
    const std::string slice = socket.read(kSliceSize);
    if (slice.empty()) break;
    readAny = true;
    const Status status = feed(slice);
    // A handler may have destroyed the decoder, or the connection with it.
    if (life.expired()) return Status::Ok;
    if (status == Status::CeilingExceeded) return status;
  }
  if (readAny) return Status::Ok;
  if (buffered().empty()) {
    platform::logLine("NotificationStream: readable, but nothing to read");
    return Status::Ok;
  }
  return process(false);
}

bool StreamMessageDecoder::stillCurrent(const std::weak_ptr<char>& life, const uint64_t& epochNow, uint64_t epoch) {
  return !life.expired() && epochNow == epoch;
}

StreamMessageDecoder::Status StreamMessageDecoder::process(bool atEnd) {
  if (m_overflow) return Status::CeilingExceeded;
  if (m_processing) return Status::Ok;  // fed from a handler: the running pass reads on
  const size_t waiting = m_buf.size() - m_pos;
  if (waiting == 0) return Status::Ok;
  if (!atEnd && waiting < kMinimumBuffer) {
    platform::logLine(platform::formatText("too little data: %zu", waiting));
    return Status::Ok;
  }

  const std::weak_ptr<char> life = m_life;
  const uint64_t epoch = m_epoch;
  m_processing = true;
  Step s = Step::Progress;
  while (s == Step::Progress) s = step(atEnd);
  if (s == Step::Stop) {
    if (life.expired()) return Status::Ok;
    m_processing = false;
    // A handler reset the decoder; bytes it fed since belong to the new
    // connection and are decoded now.
    if (m_epoch != epoch) return process(false);
  }
  if (m_pos > 0) {
    m_buf.erase(0, m_pos);
    m_pos = 0;
  }
  m_processing = false;
  return m_overflow ? Status::CeilingExceeded : Status::Ok;
}

StreamMessageDecoder::Step StreamMessageDecoder::step(bool atEnd) {
  if (m_overflow || m_pos >= m_buf.size()) return Step::Wait;
  switch (m_part) {
    case Part::Head:
      return readHead();
    case Part::Body:
      return readBody();
    case Part::BodyToEnd:
      return readBodyToEnd(atEnd);
    case Part::ChunkSize:
      return readChunk();
    case Part::Trailer:
      return readTrailer();
  }
  return Step::Wait;
}

StreamMessageDecoder::Step StreamMessageDecoder::overflow(size_t size) {
  platform::logLine(platform::formatText("NotificationStream: message of %zu bytes over the limit", size));
  m_overflow = true;
  m_buf.clear();
  m_pos = 0;
  return Step::Wait;
}

StreamMessageDecoder::Step StreamMessageDecoder::skipLine(bool logged) {
  const std::string_view view = buffered();
  const size_t nl = view.find('\n');
  if (nl == std::string_view::npos) {
    if (view.size() <= kMaxLine) return Step::Wait;
    if (logged) platform::logLine(platform::formatText("NotificationStream: %zu unexpected bytes dropped", view.size()));
    m_pos = m_buf.size();
    return Step::Wait;
  }
  if (logged && nl > 1) {
    platform::logLine(platform::formatText("NotificationStream: %zu unexpected bytes dropped", nl + 1));
  }
  m_pos += nl + 1;
  return Step::Progress;
}

StreamMessageDecoder::Step StreamMessageDecoder::readHead() {
  const std::string_view view = buffered();
  const int prefix = headPrefix(view);
  if (prefix == 0) {
    // Not a reply head: the continuation of a chunked stream reads on as
    // chunks; anything else is skipped line by line until a head shows.
    if (m_chunked) {
      m_part = Part::ChunkSize;
      return Step::Progress;
    }
    return skipLine(true);
  }
  if (prefix == 1) return Step::Wait;

  switch (m_head.parse(view)) {
    case HttpResponseHead::State::Incomplete:
      return Step::Wait;
    case HttpResponseHead::State::Rejected:
      platform::logLine("NotificationStream: reply head rejected");
      m_head.reset();
      m_pos = m_buf.size();
      return Step::Wait;
    case HttpResponseHead::State::Complete:
      break;
  }

  const HttpResponseHead head = m_head;
  m_head.reset();
  m_pos += head.length();
  m_chunked = head.isChunked();
  m_discardBody = head.demandsAuthentication();
  if (!head.hasBody()) {
    m_part = Part::Head;
  } else if (m_chunked) {
    m_part = Part::ChunkSize;
  } else if (head.contentLength()) {
    m_bodyLength = *head.contentLength();
    m_part = m_bodyLength > 0 ? Part::Body : Part::Head;
  } else {
    m_part = Part::BodyToEnd;
  }

  if (m_handlers.head) {
    const std::weak_ptr<char> life = m_life;
    const uint64_t epoch = m_epoch;
    const auto handler = m_handlers.head;  // the call may replace or destroy the decoder's own copy
    handler(head);
    if (!stillCurrent(life, m_epoch, epoch)) return Step::Stop;
  }
  if (m_part == Part::Body && m_bodyLength >= kMessageCeiling) return overflow(m_bodyLength);
  return Step::Progress;
}

StreamMessageDecoder::Step StreamMessageDecoder::readBody() {
  const std::string_view view = buffered();
  if (view.size() < m_bodyLength) return Step::Wait;
  const std::string_view body = view.substr(0, m_bodyLength);
  m_pos += m_bodyLength;
  m_part = Part::Head;
  return m_discardBody ? Step::Progress : deliver(body);
}

StreamMessageDecoder::Step StreamMessageDecoder::readBodyToEnd(bool atEnd) {
  const std::string_view view = buffered();
  if (view.size() >= kMessageCeiling) return overflow(view.size());
  if (m_discardBody) {
    m_pos = m_buf.size();
    return Step::Wait;
  }
  if (atEnd) {
    m_pos = m_buf.size();
    m_part = Part::Head;
    return deliver(view);
  }
  // The body runs to the end of the connection, yet a complete JSON text
  // is handed on as soon as it is there: a JSON object or array is
  // complete exactly when it ends with its closing bracket and parses.
  const size_t last = view.find_last_not_of(" \t\r\n");
  if (last == std::string_view::npos || (view[last] != '}' && view[last] != ']')) return Step::Wait;
  Value value = parseText(view);
  if (value.is_discarded()) return Step::Wait;
  m_pos = m_buf.size();
  m_part = Part::Head;
  return dispatch(value);
}

StreamMessageDecoder::Step StreamMessageDecoder::readChunk() {
  const std::string_view view = buffered();
  switch (headPrefix(view)) {
    case 2:
      m_part = Part::Head;  // a new reply before this one was finished
      return Step::Progress;
    case 1:
      return Step::Wait;
    default:
      break;
  }
  const size_t nl = view.find('\n');
  if (nl == std::string_view::npos) return skipLine(false);
  std::string_view line = view.substr(0, nl);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::optional<uint64_t> size = parseChunkSize(line);
  if (!size) return skipLine(false);  // resynchronise on the next line
  if (*size == 0) {
    m_pos += nl + 1;
    m_part = Part::Trailer;
    return Step::Progress;
  }
  if (*size >= kMessageCeiling) return overflow(*size);

  // The chunk stays in the buffer, size line and all, until its data and
  // the line end after it are there.
  const size_t dataStart = nl + 1;
  const size_t dataEnd = dataStart + *size;
  if (view.size() <= dataEnd) return Step::Wait;
  size_t end;
  if (view[dataEnd] == '\n') {
    end = dataEnd + 1;
  } else if (view[dataEnd] == '\r') {
    if (view.size() < dataEnd + 2) return Step::Wait;
    if (view[dataEnd + 1] != '\n') return skipLine(false);
    end = dataEnd + 2;
  } else {
    return skipLine(false);  // the size does not match the data: resynchronise
  }
  const std::string_view data = view.substr(dataStart, *size);
  m_pos += end;
  return m_discardBody ? Step::Progress : deliver(data);
}

StreamMessageDecoder::Step StreamMessageDecoder::readTrailer() {
  const std::string_view view = buffered();
  switch (headPrefix(view)) {
    case 2:
      m_part = Part::Head;  // the reply ended without its blank line
      return Step::Progress;
    case 1:
      return Step::Wait;
    default:
      break;
  }
  const size_t nl = view.find('\n');
  if (nl == std::string_view::npos) return skipLine(false);
  const bool blank = nl == 0 || (nl == 1 && view[0] == '\r');
  m_pos += nl + 1;
  if (blank) m_part = Part::Head;
  return Step::Progress;
}

StreamMessageDecoder::Step StreamMessageDecoder::deliver(std::string_view bytes) {
  Value value = parseText(bytes);
  // What is dropped is told by its size (never its text, which may hold
  // account data): a reply lost here is waited for by its request.
  if (!value.is_object() && !value.is_array() && !bytes.empty()) {
    platform::logLine(platform::formatText("NotificationStream: a body of %zu bytes that is no JSON message dropped",
                                           bytes.size()));
  }
  return dispatch(value);
}

StreamMessageDecoder::Step StreamMessageDecoder::dispatch(Value& value) {
  if (!value.is_object() && !value.is_array()) {
    platform::logLine("no JSON value!");
    return Step::Progress;
  }
  if (!m_handlers.message) return Step::Progress;
  const std::weak_ptr<char> life = m_life;
  const uint64_t epoch = m_epoch;
  const auto handler = m_handlers.message;  // the call may replace or destroy the decoder's own copy
  if (value.is_object()) {
    handler(value);
    return stillCurrent(life, m_epoch, epoch) ? Step::Progress : Step::Stop;
  }
  for (Value& element : value) {
    if (!element.is_object()) continue;
    handler(element);
    if (!stillCurrent(life, m_epoch, epoch)) return Step::Stop;
  }
  return Step::Progress;
}

}  // namespace yarvo
