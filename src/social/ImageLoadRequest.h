#pragma once

#include <string>
#include <type_traits>

#include "platform/foundation/Trackable.h"
#include "social/ImageLoadResult.h"
#include "social/ImageLoaderCallbackProtocol.h"

namespace yarvo {

// One picture to load, carried to the loading thread, with the receiver of
// the result (held weakly; it is called on the main thread only).
class ImageLoadRequest final : public ImageLoadResult {
 public:
  ImageLoadRequest(platform::net::URL link, ImageLoadResultAction callback)
      : ImageLoadResult(std::move(link), nullptr), m_callback(std::move(callback)) {}
  template <class T>
    requires(std::is_base_of_v<platform::Trackable, T> && std::is_base_of_v<ImageLoaderCallbackProtocol, T>)
  ImageLoadRequest(platform::net::URL link, T* callback)
      : ImageLoadRequest(std::move(link),
                         platform::makeAction<const std::shared_ptr<ImageLoadResult>&>(
                             static_cast<const platform::Trackable*>(callback),
                             [callback](const std::shared_ptr<ImageLoadResult>& r) { callback->getImageLoadResult(r); })) {}

  const ImageLoadResultAction& callback() const { return m_callback; }

  std::string description() const override;

 private:
  ImageLoadResultAction m_callback;
};

}  // namespace yarvo
