/*
 * Reads audio fixtures as raw bytes from the directory compiled in as YARVO_TEST_FIXTURES and
 * rebuilds the tone's 16-bit samples from them, low byte first, whatever the host's byte order.
 */
#include "AudioFixtures.h"

#include <fstream>
#include <iterator>

namespace yarvo::test {

std::vector<uint8_t> audioFixture(const std::string& name) {
  std::ifstream in(std::string(YARVO_TEST_FIXTURES) + "/audio/" + name, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<int16_t> referenceTone() {
  const auto bytes = audioFixture("tone.s16le");
  // The division drops an odd last byte, so the loop stays in range.
  std::vector<int16_t> samples(bytes.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = int16_t(uint16_t(bytes[2 * i]) | (uint16_t(bytes[2 * i + 1]) << 8));
  return samples;
}

}  // namespace yarvo::test
