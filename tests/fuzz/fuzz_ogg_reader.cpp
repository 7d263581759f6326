// An Ogg Vorbis stream body (chained streams included) through the Ogg reader.
#include "fuzz/StreamReaderTarget.h"
#include "player/OGGReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  yarvo::OGGReader reader;
  yarvo::fuzz::runStreamReader(reader, data, size);
  return 0;
}
