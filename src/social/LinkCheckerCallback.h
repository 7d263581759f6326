#pragma once

#include <memory>

#include "platform/foundation/Action.h"

namespace yarvo {

class LinkData;

// Receives the outcome of a queued link check, on the main thread.
class LinkCheckerCallback {
 public:
  virtual ~LinkCheckerCallback() = default;
  virtual void getLinkCheckResult(const std::shared_ptr<LinkData>& data) = 0;
};

// The callback as the checker holds it: weakly, so a receiver that has
// gone gets nothing.
using LinkCheckResultAction = platform::Action<const std::shared_ptr<LinkData>&>;

}  // namespace yarvo
