/*
 * Fetches an image path from the server with a GET and turns the reply bytes into a decoded image
 * for one action. The path gets its size text once, when the loader is made. Arriving data is
 * measured against the cap before it is stored, and the complete body is decoded at the end. Where
 * the image action is called, it is copied first, then collect() runs, then the copy is called.
 */
#include "server/connection/YVImageLoader.h"

#include "platform/foundation/Text.h"
#include "server/YVServer.h"

namespace yarvo {

namespace net = platform::net;

namespace {

constexpr int kLoaderImageSize = 960;

// The search goes on behind the inserted text. A replacement that contains the marker would
// otherwise be found again without end.
void replaceAll(std::string& text, const std::string& marker, const std::string& replacement) {
  for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + replacement.size())) {
    text.replace(at, marker.size(), replacement);
  }
}

}  // namespace

// The braces form wins: in a path holding both markers, "_0x0_f" is left alone.
std::string YVImageLoader::resizedPath(const std::string& path, int width, int height) {
  const std::string size = platform::formatText("_%dx%d_f%s", width, height, "");
  std::string result = path;
  if (result.find("{resizeParams}") != std::string::npos) {
    replaceAll(result, "{resizeParams}", size);
  } else if (result.find("_0x0_f") != std::string::npos) {
    replaceAll(result, "_0x0_f", size);
  }
  return result;
}

YVImageLoader::YVImageLoader(const std::shared_ptr<YVServer>& server, std::string path, bool persistant)
    : YVJSONRPCRequest(server, YVPlayerRef{}, persistant), m_imagePath(std::move(path)) {}

std::shared_ptr<YVImageLoader> YVImageLoader::initWithServer(const std::shared_ptr<YVServer>& server,
                                                             const std::string& path, bool persistant) {
  std::shared_ptr<YVImageLoader> loader(
      new YVImageLoader(server, resizedPath(path, kLoaderImageSize, kLoaderImageSize), persistant));
  if (!persistant) loader->addToHeap();
  return loader;
}

std::shared_ptr<YVImageLoader> YVImageLoader::initWithServer(const std::shared_ptr<YVServer>& server,
                                                             const std::string& path) {
  return initWithServer(server, path, false);
}

std::shared_ptr<YVImageLoader> YVImageLoader::ImageLoaderWithServer(const std::shared_ptr<YVServer>& server,
                                                                    const std::string& path) {
  return initWithServer(server, path, false);
}

// An image action without a target leaves the one the base call chose. The target is read first,
// as the action is moved from below.
void YVImageLoader::setTarget(ImageAction action, YVErrorAction errorAction) {
  const void* target = action.target();
  YVJSONRPCRequest::setTarget({}, std::move(errorAction));
  if (target) m_target = target;
  m_imageAction = std::move(action);
}

void YVImageLoader::forgetTarget() {
  YVJSONRPCRequest::forgetTarget();
  m_imageAction = {};
}

std::optional<net::HttpRequest> YVImageLoader::constructRequest() {
  auto server = this->server();
  if (!server) return std::nullopt;
  net::HttpRequest request;
  request.url = server->endpoint().url.resolved(m_imagePath);
  request.method = "GET";
  return request;
}

std::optional<std::string> YVImageLoader::constructBody() { return std::nullopt; }

// A reply of exactly the cap passes. With a cap of 16777216 and 16777000 bytes held, 216 more are
// stored, while 217 stop the connection and drop the body.
void YVImageLoader::connectionDidReceiveData(net::HttpConnection& connection, std::string_view data) {
  if (mReplyBody && mReplyBody->size() + data.size() > maxImageBytes()) {
    auto self = shared_from_this();
    stopConnection();
    mReplyBody.reset();
    finishWithoutImage("[ERR] Image too large.");
    return;
  }
  YVJSONRPCRequest::connectionDidReceiveData(connection, data);
}

void YVImageLoader::finishWithoutImage(const std::string& message) {
  if (hasErrorAction() && !cancelled) {
    reportError(message, nullptr);
    collect();
    return;
  }
  // Action and flag are copied before collect(), so the call does not depend on what the loader
  // still holds afterwards.
  const ImageAction action = m_imageAction;
  const bool silenced = cancelled;
  collect();
  if (!silenced) action(nullptr);
}

// Data that cannot be decoded ends like an oversized reply, through finishWithoutImage. A
// cancelled loader still runs collect() but calls no action.
void YVImageLoader::evaluateReply(const std::string& body) {
  auto image = platform::Image::decode(body);
  if (!image) {
    finishWithoutImage("[ERR]");
    return;
  }
  const ImageAction action = m_imageAction;
  const bool silenced = cancelled;
  collect();
  if (!silenced) action(image);
}

}  // namespace yarvo
