#pragma once

#include <cstdint>
#include <vector>

namespace yarvo {

// A row of the multi-player tables addressed as one to three positions:
// the group or server position, the row kind and, for player rows, the
// member's position.
using YVIndexPath = std::vector<int32_t>;

// Row kinds (the middle position). Bit 2 marks a player row, bit 0x1000
// the end of a block.
namespace YVRowCode {
inline constexpr int32_t kSpacer = 0;        // above a group; the final row of the server table
inline constexpr int32_t kGroupTitle = 1;
inline constexpr int32_t kPlayer = 2;
inline constexpr int32_t kServer = 8;        // a server with players
inline constexpr int32_t kEndOfBlock = 0x1000;
inline constexpr int32_t kLastPlayer = kPlayer | kEndOfBlock;           // 4098
inline constexpr int32_t kClosing = kEndOfBlock;                       // 4096
inline constexpr int32_t kServerWithoutPlayers = kServer | kEndOfBlock;  // 4104
// The first position of the row after every block.
inline constexpr int32_t kPastEnd = 2147483647;
}  // namespace YVRowCode

}  // namespace yarvo
