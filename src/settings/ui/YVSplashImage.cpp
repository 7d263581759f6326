/*
 * Loads an image for a server path and shows it full screen. popData picks a path from a reply and
 * hands it to loadUrl, which makes the request once and reuses it afterwards; each result arrives
 * in finalizeArtworkUpdate, which shows the image or schedules another call of the same request.
 * Requests and the dropping of notifiers go through the context's Seams where given, else through
 * the current server.
 */
#include "settings/ui/YVSplashImage.h"

#include <cctype>

#include "platform/foundation/Scheduler.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/Application.h"
#include "platform/ui/DecodedImage.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "server/ModelContext.h"
#include "server/connection/YVImageLoader.h"
#include "server/connection/YVNotificationStream.h"
#include "server/YVServer.h"
#include "settings/ui/YVImageControl.h"

namespace yarvo {

using namespace platform::ui;

namespace {

// The viewer's request as the current server's persistent image loader.
// A reply that is no image reaches the viewer as a null image; a failed
// connection reports nothing (the loader has no error action).
class ServerImageRequest final : public YVSplashImageRequest, public platform::Trackable {
 public:
  ServerImageRequest(std::shared_ptr<YVImageLoader> loader, std::function<void(const Image&)> done)
      : m_loader(std::move(loader)), m_done(std::move(done)) {
    m_loader->setTarget(platform::makeAction<const std::shared_ptr<const platform::Image>&>(
                            this,
                            [this](const std::shared_ptr<const platform::Image>& image) {
                              m_done(imageFromDecoded(image));
                            }),
                        {});
  }
  // The loader is shared and may outlive this object, so its work is cancelled here.
  ~ServerImageRequest() override { m_loader->cancel(); }
  void setPath(const std::string& path) override { m_loader->setPath(path); }
  void call() override { m_loader->call(); }
  void cancel() override { m_loader->cancel(); }

 private:
  std::shared_ptr<YVImageLoader> m_loader;
  std::function<void(const Image&)> m_done;
};

std::unique_ptr<YVSplashImageRequest> currentServerRequest(const std::string& path,
                                                           std::function<void(const Image&)> done) {
  auto server = YVServer::currentServer();
  // Without a server loadUrl gets no request and stops; its next call tries to make one again.
  if (!server) return nullptr;
  return std::make_unique<ServerImageRequest>(YVImageLoader::initWithServer(server, path, true), std::move(done));
}

void forgetCurrentServerNotifiers(const void* target) {
  if (auto server = YVServer::currentServer()) {
    if (YVNotificationStream* stream = server->notificationStream()) stream->removeNotifiersForTarget(target);
  }
}

const YVSplashImage::Seams* seams() {
  const ModelContext* context = ModelContext::current();
  return context ? context->parameters().get<YVSplashImage::Seams>() : nullptr;
}

std::unique_ptr<YVSplashImageRequest> makeRequest(const std::string& path, std::function<void(const Image&)> done) {
  const auto* given = seams();
  if (given && given->requestFactory) return given->requestFactory(path, std::move(done));
  return currentServerRequest(path, std::move(done));
}

void forgetNotifiers(const void* target) {
  const auto* given = seams();
  if (given && given->forgetNotifiers) {
    // The given function replaces the default entirely. With no function and no model context
    // there is no server to ask, and nothing happens.
    given->forgetNotifiers(target);
  } else if (ModelContext::current()) {
    forgetCurrentServerNotifiers(target);
  }
}

// An id from a server reply as one path segment: characters that could
// leave the segment ("/", "?", "#", "%", "..") are percent-encoded, so the
// id can only ever name a cover.
std::string pathSegment(const std::string& id) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // The unsigned type matters: std::isalnum is undefined for negative values, and the shift below
  // needs 0 to 255.
  for (unsigned char c : id) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High four bits first, then the low four: "/" is 0x2F and becomes "%2F", so "a/b" gives
      // "a%2Fb". A dot is not among the kept characters, so ".." gives "%2E%2E".
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace

YVSplashImage::~YVSplashImage() {
  forgetNotifiers(this);
  // Drops a waiting retry, which captures a plain this.
  platform::Scheduler::main().cancelAll(this);
  if (m_request) m_request->cancel();
  m_request.reset();
}

void YVSplashImage::loadView() {
  // dismissMe is the counterpart that shows the bar again.
  if (auto* app = Application::shared()) app->setStatusBarHidden(true);
  // The whole screen, in the orientation the device has now.
  Window* key = Window::keyWindow();
  auto control = std::make_shared<YVImageControl>(key ? key->bounds() : Screen::main().bounds());
  control->setContentMode(ContentMode::ScaleAspectFit);
  control->setAutoresizingMask(Autoresize::FlexibleSize);
  control->addTarget(ControlAction::make(this, "dismissMe", &YVSplashImage::dismissMe), ControlEvent::TouchUpInside);
  setView(control);
}

YVImageControl* YVSplashImage::imageControl() const {
  // Asking view() would load the view, so this answers null until it is loaded.
  return isViewLoaded() ? dynamic_cast<YVImageControl*>(const_cast<YVSplashImage*>(this)->view()) : nullptr;
}

void YVSplashImage::loadUrl(const std::string& path) {
  if (!m_request) {
    // The request's callback checks this token, so a result that comes after the viewer has gone
    // is dropped.
    std::weak_ptr<const void> life = lifeToken();
    m_request = makeRequest(path, [this, life](const Image& image) {
      if (!life.expired()) finalizeArtworkUpdate(image);
    });
    if (!m_request) return;
  } else {
    // The callback given at the first load stays in use; only the path changes.
    m_request->setPath(path);
  }
  m_request->call();
}

void YVSplashImage::finalizeArtworkUpdate(const Image& image) {
  if (!image.isNull()) {
    // A shown image restores the full five retries; loading a new path does not.
    m_failedBefore = 0;
    // Forces the view to load, since imageControl would otherwise return null and the image would
    // be lost.
    view();
    if (auto* c = imageControl()) c->setImage(image);
    return;
  }
  // The first call and five retries make six attempts: the fifth null image still finds 4 < 5, the
  // sixth finds 5 and stops.
  if (m_failedBefore < kMaxRetries && m_request) {
    ++m_failedBefore;
    platform::Scheduler::main().performAfter(this, "retry", kRetrySeconds, [this] {
      if (m_request) m_request->call();
    });
  }
}

void YVSplashImage::popData(const Value& reply) {
  const Value* data = dictionaryForKey(reply, "data");
  if (!data) return;
  const Value* url = nonNullObjextForKey(*data, "artworkUrl");
  // An artworkUrl that is not text falls through to the id.
  if (url && url->is_string()) {
    loadUrl(url->get<std::string>());
    return;
  }
  const Value* idValue = nonNullObjextForKey(*data, "artworkId");
  // Only text or a number can name a cover: an artworkId of 42 loads "/music/42/cover".
  if (!idValue || !(idValue->is_string() || idValue->is_number())) return;
  const auto id = stringForKey(*data, "artworkId");
  // An empty id would build "/music//cover".
  if (!id || id->empty()) return;
  loadUrl("/music/" + pathSegment(*id) + "/cover");
}

void YVSplashImage::dismissMe() {
  if (auto* app = Application::shared()) app->setStatusBarHidden(false);
  dismissModalViewControllerAnimated(true);
}

}  // namespace yarvo
