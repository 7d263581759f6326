#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>

#include "platform/net/Image.h"
#include "platform/net/URL.h"

namespace yarvo {

// Loads pictures from the web for the Twitter screens: at most four at
// once (the rest wait in order), each ended by a silence timeout and a cap
// on its bytes, decoded on a thread of its own. The result (null on any
// failure) reaches done on the main thread. Main thread only; loads still
// running when the loader goes report nothing.
class TwitterPictureLoader final {
 public:
  static constexpr size_t kMaxLoads = 4;
  static constexpr size_t kDefaultMaxBytes = 2 * 1024 * 1024;
  static constexpr double kDefaultTimeoutSeconds = 20;

  using Done = std::function<void(std::shared_ptr<const platform::Image>)>;

  TwitterPictureLoader();
  ~TwitterPictureLoader();
  TwitterPictureLoader(const TwitterPictureLoader&) = delete;
  TwitterPictureLoader& operator=(const TwitterPictureLoader&) = delete;

  void load(const platform::net::URL& link, Done done);

  // Loads under way (fetching or decoding) and waiting.
  size_t running() const;
  size_t waiting() const;

  void setLimits(double timeoutSeconds, size_t maxBytes);

  struct State;

 private:
  std::shared_ptr<State> m_state;
};

}  // namespace yarvo
