#pragma once

#include "platform/foundation/Value.h"

namespace yarvo {

struct ScreenRequest;

// The item a share screen is made for: the modal screen's command (the
// share entry's "modalData"), else the entry's "modalData", else the
// whole item (an empty dictionary when none).
Value sharedItem(const ScreenRequest& request);

}  // namespace yarvo
