// A PCM stream body (raw, WAVE or AIFF) through the PCM reader, with the
// format codes of a "strm" frame taken from the first four bytes.
#include <cstddef>
#include <cstdint>

#include "fuzz/StreamReaderTarget.h"
#include "player/PCMReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const auto code = [data](size_t i) { return static_cast<char>(data[i]); };
  yarvo::PCMReader reader(code(0), code(1), code(2), code(3));
  yarvo::fuzz::runStreamReader(reader, data + 4, size - 4);
  return 0;
}
