#pragma once

#include <cstdint>

namespace yarvo {

// The server events: platform notifications posted through the default
// notification center, one name per bit of a server event mask. The object
// is the server concerned (for a current-server change, the previous current
// server, or null).
namespace YVServerEvents {

inline constexpr uint32_t kPlayersCheckNumberBit = 0x20;
inline constexpr uint32_t kCurrentServerChangedBit = 0x100;
inline constexpr uint32_t kServerAddedBit = 0x200;
inline constexpr uint32_t kServerRemovedBit = 0x400;  // registrable, never posted
inline constexpr uint32_t kInvalidCacheBit = 0x800;
inline constexpr uint32_t kServerNameChangedBit = 0x1000;
inline constexpr uint32_t kErrorStateBit = 0x2000;  // registrable, never posted
inline constexpr uint32_t kStreamConnectedBit = 0x4000;

inline constexpr const char* kPlayersCheckNumber = "YarvoPlayersCheckNumber";                  // 0x20
inline constexpr const char* kCurrentServerChanged = "YarvoServersCurrentServerChanged";       // 0x100
inline constexpr const char* kServerAdded = "YarvoServersServerAdded";                         // 0x200
inline constexpr const char* kServerRemoved = "YarvoServersServerRemoved";                     // 0x400
inline constexpr const char* kServerInvalidCache = "YarvoServersServerInvalidCache";           // 0x800
inline constexpr const char* kServerNameChanged = "YarvoServersServerNameChanged";             // 0x1000
inline constexpr const char* kErrorState = "YarvoServersErrorState";                           // 0x2000
inline constexpr const char* kServerStreamConnected = "YarvoServersServerStreamConnected";     // 0x4000

struct Event {
  uint32_t bit;
  const char* name;
};

// Every named event, by bit.
inline constexpr Event kEvents[] = {
    {kPlayersCheckNumberBit, kPlayersCheckNumber},   {kCurrentServerChangedBit, kCurrentServerChanged},
    {kServerAddedBit, kServerAdded},                 {kServerRemovedBit, kServerRemoved},
    {kInvalidCacheBit, kServerInvalidCache},         {kServerNameChangedBit, kServerNameChanged},
    {kErrorStateBit, kErrorState},                   {kStreamConnectedBit, kServerStreamConnected},
};

// The bits a server posts about itself (YVServer::launchNotifications), in
// the order they are posted.
inline constexpr uint32_t kServerPostOrder[] = {kServerAddedBit,       kServerRemovedBit,   kInvalidCacheBit,
                                                kServerNameChangedBit, kStreamConnectedBit, kPlayersCheckNumberBit};

// The name of a single bit; null for a bit without one.
constexpr const char* nameOf(uint32_t bit) {
  for (const Event& event : kEvents)
    if (event.bit == bit) return event.name;
  return nullptr;
}

}  // namespace YVServerEvents
}  // namespace yarvo
