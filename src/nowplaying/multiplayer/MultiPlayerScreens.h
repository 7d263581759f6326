#pragma once

namespace yarvo {

// Registers the Multi Player page (with its container) as the layout Now
// Playing loads for its first slot.
void registerMultiPlayerScreens();

}  // namespace yarvo
