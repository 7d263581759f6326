#pragma once

namespace yarvo {

// Names of the server events, posted through the default notification
// center. The object is the server concerned (for a current-server change,
// the previous current server, or null).
namespace YVServerEvents {

inline constexpr const char* kCurrentServerChanged = "YarvoServersCurrentServerChanged";  // 0x100
inline constexpr const char* kServerAdded = "YarvoServersServerAdded";                    // 0x200
inline constexpr const char* kServerNameChanged = "YarvoServersServerNameChanged";        // 0x1000

}  // namespace YVServerEvents
}  // namespace yarvo
