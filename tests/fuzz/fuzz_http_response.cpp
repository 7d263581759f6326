// A reply as the single-attempt HTTP wire reads it: the head, parsed as its
// bytes arrive, then a chunked body.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzInput.h"
#include "platform/net/ChunkedBodyDecoder.h"
#include "platform/net/HttpResponseHead.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace yarvo::platform::net;
  HttpResponseHead head;
  ChunkedBodyDecoder chunks;
  std::string received;
  std::string body;
  for (const auto piece : yarvo::fuzz::pieces(data, size)) {
    if (head.state() != HttpResponseHead::State::Complete) {
      received.append(piece);
      if (head.parse(received) != HttpResponseHead::State::Complete) continue;
      (void)head.realm();
      (void)head.contentLength();
      (void)head.hasBody();
      (void)head.server();
      chunks.feed(std::string_view(received).substr(head.length()), body);
    } else {
      chunks.feed(piece, body);
    }
  }
  return 0;
}
