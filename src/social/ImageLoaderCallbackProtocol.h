#pragma once

#include <memory>

#include "platform/foundation/Action.h"

namespace yarvo {

class ImageLoadResult;

// Receives a loaded picture, on the main thread.
class ImageLoaderCallbackProtocol {
 public:
  virtual ~ImageLoaderCallbackProtocol() = default;
  virtual void getImageLoadResult(const std::shared_ptr<ImageLoadResult>& result) = 0;
};

// The receiver as a load holds it: weakly, so one that has gone gets
// nothing.
using ImageLoadResultAction = platform::Action<const std::shared_ptr<ImageLoadResult>&>;

}  // namespace yarvo
