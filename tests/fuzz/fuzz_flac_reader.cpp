// A FLAC stream body through the FLAC reader.
#include "fuzz/StreamReaderTarget.h"
#include "player/FlacReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  yarvo::FlacReader reader;
  yarvo::fuzz::runStreamReader(reader, data, size);
  return 0;
}
