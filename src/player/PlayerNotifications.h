#pragma once

namespace yarvo {

// Posted by the built-in player on the main thread, without object (handed
// to the loop, not waited for): the server first answered it with a stream
// command; its connection closed. The server model observes both.
inline constexpr char kPlayerConnectedNotification[] = "PLAYERCONNECTED";
inline constexpr char kPlayerDisconnectedNotification[] = "PLAYERDISCONNECTED";

}  // namespace yarvo
