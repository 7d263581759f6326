// What the server sends on the player-protocol connection: the frames, and
// the volume frames' gains.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "player/NetPlayerController.h"
#include "player/PlayerFrameReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  yarvo::PlayerFrameReader reader;
  std::vector<yarvo::PlayerFrameReader::Frame> frames;
  for (const auto piece : yarvo::fuzz::pieces(data, size)) {
    if (!reader.feed(piece, frames)) break;
  }
  for (const auto& frame : frames) {
    if (frame.command == "audg") (void)yarvo::NetPlayerController::gainOfAudg(frame.payload);
  }
  return 0;
}
