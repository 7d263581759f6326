#pragma once

// A stream reader fed a body as the streamer feeds it, in reads of the
// size the first byte says, to the end of the stream.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzInput.h"
#include "player/ReaderHarness.h"
#include "player/StreamReader.h"

namespace yarvo::fuzz {

inline void runStreamReader(StreamReader& reader, const uint8_t* data, size_t size) {
  quietLog();
  if (size == 0) return;
  const size_t chunk = data[0] == 0 ? 4096 : data[0] * 16;
  test::ChunkedInput input(std::string(textOf(data + 1, size - 1)), chunk);
  test::CollectingClient client;
  test::runReader(reader, input, client);
}

}  // namespace yarvo::fuzz
