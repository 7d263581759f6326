#pragma once

#include <cstdint>

namespace yarvo::platform::audio {

// The host clock: a steady clock counted in nanoseconds from an arbitrary
// origin, the same for every thread. Audio queues start at host times.
// Thread-safe.
uint64_t currentHostTime();

// Host-clock ticks per second (1e9: a tick is a nanosecond).
double hostClockFrequency();

uint64_t hostTimeToNanos(uint64_t hostTime);
uint64_t nanosToHostTime(uint64_t nanos);

}  // namespace yarvo::platform::audio
