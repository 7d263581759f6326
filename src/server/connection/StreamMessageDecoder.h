#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/net/HttpResponseHead.h"

namespace yarvo {

namespace platform::net {
class SocketStream;
}

// The read side of the streaming connection: turns the bytes of the
// server's replies into Bayeux messages, exactly by the framing each reply
// declares. A reply head is parsed as its bytes arrive; a plain body is
// decoded once its "Content-Length" bytes are all there (a body without a
// length runs to the end of the connection); a chunked body is decoded
// chunk by chunk by each chunk's hexadecimal size. Each body or chunk is one
// JSON text, decoded from UTF-8 on its own (invalid sequences become
// U+FFFD); an object is one message, an array is its objects in order.
//
// A malformed part is dropped by itself and decoding goes on with the next
// one: an unreadable chunk size line is skipped, a JSON text that does not
// parse is logged as "no JSON value!" and dropped. The bodies of 401 and
// 407 replies never yield messages. A message of kMessageCeiling bytes or
// more ends decoding (CeilingExceeded) until reset(): the caller reopens
// the connection.
//
// Handlers run synchronously from feed(); they may call reset() or feed()
// again. Not thread-safe; one connection's reader at a time.
class StreamMessageDecoder final {
 public:
  static constexpr size_t kSliceSize = 4096;
  static constexpr size_t kMessageCeiling = 409600;
  // A buffer of fewer bytes waits for the next read: no Bayeux message is
  // that short.
  static constexpr size_t kMinimumBuffer = 12;

  enum class Status { Ok, CeilingExceeded };

  struct Handlers {
    // Every reply head as it completes, 401 and 407 included (the caller
    // reads "Server" and the authentication demand from it).
    std::function<void(const platform::net::HttpResponseHead&)> head;
    // Every message, in the order received; the handler may move it away.
    std::function<void(Value&)> message;
  };

  StreamMessageDecoder();
  explicit StreamMessageDecoder(Handlers handlers);
  void setHandlers(Handlers handlers) { m_handlers = std::move(handlers); }

  // Appends bytes and decodes what has become complete.
  Status feed(std::string_view bytes);

  // Reads the socket in slices of kSliceSize bytes for as long as it has
  // bytes, decoding after each slice, so a message is never held back for
  // lack of a further read.
  Status readAvailable(platform::net::SocketStream& socket);

  // The connection has ended: decodes what is left, a body that runs to the
  // end of the connection included.
  Status finish();

  // Forgets every byte and every reply; for a new connection.
  void reset();

  // Bytes received and not yet decoded.
  std::string_view buffered() const { return std::string_view(m_buf).substr(m_pos); }
  // The current (or last) reply is chunked.
  bool isChunked() const { return m_chunked; }
  bool ceilingExceeded() const { return m_overflow; }
  // Bytes fed since the last reset (statistics).
  uint64_t bytesRead() const { return m_bytesRead; }

 private:
  enum class Part { Head, Body, BodyToEnd, ChunkSize, Trailer };
  enum class Step { Progress, Wait, Stop };

  Status process(bool atEnd);
  Step step(bool atEnd);
  Step readHead();
  Step readBody();
  Step readBodyToEnd(bool atEnd);
  Step readChunk();
  Step readTrailer();
  Step skipLine(bool logged);
  Step overflow(size_t size);
  // Decodes one JSON text and hands on its messages; Stop when a handler
  // reset or destroyed the decoder.
  Step deliver(std::string_view bytes);
  // Hands on an object, or each object of an array; anything else is
  // logged and dropped.
  Step dispatch(Value& value);
  // Whether a handler left the decoder alive and not reset; static, as the
  // decoder may be gone.
  static bool stillCurrent(const std::weak_ptr<char>& life, const uint64_t& epochNow, uint64_t epoch);

  Handlers m_handlers;
  std::string m_buf;
  size_t m_pos = 0;  // bytes of m_buf already decoded
  Part m_part = Part::Head;
  platform::net::HttpResponseHead m_head;
  uint64_t m_bodyLength = 0;
  bool m_chunked = false;
  bool m_discardBody = false;  // the current reply demands authentication
  bool m_overflow = false;
  bool m_processing = false;
  uint64_t m_bytesRead = 0;
  uint64_t m_epoch = 0;  // bumped by reset(), so a pass notices a reset from a handler
  std::shared_ptr<char> m_life = std::make_shared<char>(0);
};

}  // namespace yarvo
