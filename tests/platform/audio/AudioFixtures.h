#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace yarvo::test {

// The bytes of tests/support/fixtures/audio/<name>; empty when missing.
std::vector<uint8_t> audioFixture(const std::string& name);

// The 16-bit stereo reference tone every lossless fixture holds.
std::vector<int16_t> referenceTone();

}  // namespace yarvo::test
