#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewController.h"

namespace yarvo {

class YVImageControl;

// What the picture viewer needs of an image request: a persistent request
// for a path on the current server that can change its path and be
// started again. Its result goes to the callback given when it was made:
// an image, or a null image when the reply was no image. A failed
// connection reports nothing.
class YVSplashImageRequest {
 public:
  virtual ~YVSplashImageRequest() = default;
  virtual void setPath(const std::string& path) = 0;
  virtual void call() = 0;
  virtual void cancel() = 0;
};

// The full-screen picture viewer that the menu screen opens for an item's
// icon or for the artwork an item's command returns. A tap dismisses it.
// It retries a reply that is no image every 2 s, at most 5 times. Main
// thread.
class YVSplashImage : public platform::ui::ViewController {
 public:
  using RequestFactory = std::function<std::unique_ptr<YVSplashImageRequest>(
      const std::string& path, std::function<void(const platform::ui::Image&)> done)>;

  // How image requests are made and how the viewer's routing records are
  // dropped when it ends, where a model context is given others (a
  // parameter of the context; tests give theirs). By default, and for an
  // empty function, the current server's persistent image loader (no
  // request without a current server) and the current server's
  // notification stream.
  struct Seams {
    RequestFactory requestFactory;
    std::function<void(const void* target)> forgetNotifiers;
  };

  ~YVSplashImage() override;

  // Starts loading a server-relative image path (re-using the request).
  void loadUrl(const std::string& path);
  // Shows an image and resets the retries; a null image is retried while
  // retries are left.
  void finalizeArtworkUpdate(const platform::ui::Image& image);
  // Takes a command reply: its "data" dictionary's "artworkUrl" text, else
  // "/music/<artworkId>/cover"; anything else does nothing.
  void popData(const Value& reply);
  // Shows the status bar again and asks the presenter to take the viewer
  // away.
  void dismissMe();

  int failedBefore() const { return m_failedBefore; }
  YVImageControl* imageControl() const;

  void loadView() override;
  bool shouldAutorotateToInterfaceOrientation(platform::ui::InterfaceOrientation) const override { return true; }

  static constexpr double kRetrySeconds = 2.0;
  static constexpr int kMaxRetries = 5;

 private:
  std::unique_ptr<YVSplashImageRequest> m_request;
  int m_failedBefore = 0;
};

}  // namespace yarvo
