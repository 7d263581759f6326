#pragma once

namespace yarvo {

// Makes the home menu rebuild itself (with or without a sharing service's
// items): the current server's streaming connection opens again at once
// and every screen hears of a server change (0x100) with the current
// server as old and new. Main thread only.
void refreshHomeMenu();

}  // namespace yarvo
