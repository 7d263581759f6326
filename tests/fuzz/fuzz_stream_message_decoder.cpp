// The read side of the streaming connection: reply heads, plain and chunked
// bodies, JSON messages, fed as the socket might deliver them.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzInput.h"
#include "server/connection/StreamMessageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using yarvo::StreamMessageDecoder;
  yarvo::fuzz::quietLog();
  size_t messages = 0;
  StreamMessageDecoder decoder(StreamMessageDecoder::Handlers{
      [](const yarvo::platform::net::HttpResponseHead& head) { (void)head.realm(); },
      [&messages](yarvo::Value& message) { messages += message.is_object() ? 1 : 0; }});
  for (const auto piece : yarvo::fuzz::pieces(data, size)) {
    if (decoder.feed(piece) == StreamMessageDecoder::Status::CeilingExceeded) decoder.reset();
  }
  decoder.finish();
  return 0;
}
