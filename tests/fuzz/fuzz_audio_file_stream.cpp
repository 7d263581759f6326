// Raw stream bytes (MP3, ADTS, MPEG-4 with AAC or ALAC) through the audio
// file stream parser, as the default reader hands them over; the first byte
// picks the container hint the "strm" frame would give.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "platform/audio/AudioFileStreamParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace audio = yarvo::platform::audio;
  yarvo::fuzz::quietLog();
  if (size < 1) return 0;
  const audio::FourCharCode hints[] = {audio::kFileTypeMP3, audio::kFileTypeADTS, audio::kFileTypeM4A, 0};
  const audio::FourCharCode hint = hints[data[0] % 4];
  std::unique_ptr<audio::AudioFileStreamParser> parser;
  uint64_t packets = 0;
  const auto status = audio::AudioFileStreamParser::open(
      [](audio::AudioFileStreamParser& p, audio::AudioFileStreamParser::Property, uint32_t&) {
        audio::StreamBasicDescription format;
        (void)p.dataFormat(format);
        std::vector<uint8_t> cookie;
        (void)p.magicCookie(cookie);
      },
      [&packets](uint32_t, uint32_t numberPackets, const void*, const audio::StreamPacketDescription*) {
        packets += numberPackets;
      },
      hint, parser);
  if (status != 0 || !parser) return 0;
  for (const auto piece : yarvo::fuzz::pieces(data + 1, size - 1)) {
    if (parser->parseBytes(piece.data(), piece.size()) != 0) break;
  }
  parser->close();
  return 0;
}
