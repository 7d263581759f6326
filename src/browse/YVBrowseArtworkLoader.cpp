/*
 * Fetches one image at a time, trying a replacement resource, then a cache file, then the network,
 * and decodes it off the main thread. call() picks the candidates on the main thread and posts a
 * task that hands back an image or null; null leads on to the download, whose body evaluateReply()
 * posts for decoding. Tasks work on copies and hold the loader weakly. Each hand-back carries the
 * generation its pass had, and deliver(), startDownload() and fail() drop it once that number is
 * out of date.
 */
#include "browse/YVBrowseArtworkLoader.h"

#include "browse/YVArtworkAddress.h"
#include "browse/YVArtworkResources.h"
#include "browse/YVArtworkThread.h"
#include "platform/foundation/MainThread.h"
#include "server/config/YVCloudService.h"
#include "server/YVServer.h"

namespace yarvo {

namespace {

constexpr int kLargeSize = 960;

// Cache files and downloads share these limits. The cache stores the bytes as downloaded, so a
// cached image is scaled again at each read.
platform::Image::DecodeLimits limitsFor(const YVArtworkStack& job, const YVArtworkSettings& settings) {
  platform::Image::DecodeLimits limits;
  limits.maxPixels = settings.maxPixels;
  limits.fitWidth = limits.fitHeight = job.dontScale ? kLargeSize : settings.thumbnailSize;
  limits.keepBytes = false;
  return limits;
}

}  // namespace

YVBrowseArtworkLoader::YVBrowseArtworkLoader(const std::shared_ptr<YVServer>& server,
                                             std::shared_ptr<const YVArtworkSettings> settings)
    : YVImageLoader(server, std::string(), true), m_settings(std::move(settings)) {}

std::shared_ptr<YVBrowseArtworkLoader> YVBrowseArtworkLoader::initWithServer(
    const std::shared_ptr<YVServer>& server, std::shared_ptr<const YVArtworkSettings> settings) {
  return std::shared_ptr<YVBrowseArtworkLoader>(new YVBrowseArtworkLoader(server, std::move(settings)));
}

void YVBrowseArtworkLoader::setArtworkTarget(ArtworkAction action, ArtworkErrorAction errorAction) {
  // Built before errorAction is moved from below. When called, it reads m_artworkError and passes
  // this loader in place of the request.
  auto relay = errorAction.withCallback<const std::string&, YVJSONRPCRequest*>(
      [this](const std::string& message, YVJSONRPCRequest*) { m_artworkError(message, *this); });
  m_artworkAction = std::move(action);
  m_artworkError = std::move(errorAction);
  // The base gets no data action, because images reach the owner through deliver().
  YVImageLoader::setTarget({}, std::move(relay));
}

void YVBrowseArtworkLoader::setElement(YVArtworkJob job) {
  m_element = std::move(job);
  setPath(m_element ? YVArtworkAddress::imagePath(*m_element, m_settings->thumbnailSize) : std::string());
}

// The first matching ending wins. An empty ending would match every key, so it is skipped; the
// length test keeps the unsigned subtraction from wrapping: a 12-character key and a 4-character
// ending compare from position 8.
std::optional<std::string> YVBrowseArtworkLoader::replacementFor(const YVArtworkStack& job) const {
  if (!job.isOutsideImage()) return std::nullopt;
  const std::string text = job.key();
  for (const auto& [ending, image] : m_settings->replacementImages) {
    if (!ending.empty() && text.size() >= ending.size() &&
        text.compare(text.size() - ending.size(), ending.size(), ending) == 0) {
      return image;
    }
  }
  return std::nullopt;
}

void YVBrowseArtworkLoader::call() {
  auto self = std::static_pointer_cast<YVBrowseArtworkLoader>(shared_from_this());
  cleanup();
  // isCurrent() tests this flag, so left set after a cancel it would drop this pass's results too.
  cancelled = false;
  setBusy(true);
  const uint64_t generation = ++m_generation;
  if (!m_element) {
    reportError("[CONN] Cannot connect to server.", this);
    collect();
    return;
  }
  const YVArtworkJob job = m_element;
  const auto settings = m_settings;
  const auto replacement = replacementFor(*job);
  const auto file = settings->diskCache ? settings->diskCache->pathFor(*job) : std::nullopt;
  std::weak_ptr<YVBrowseArtworkLoader> weak = self;
  YVArtworkThread::post([weak, generation, job, settings, replacement, file] {
    auto handBack = [weak, generation](std::shared_ptr<const platform::Image> image) {
      platform::performOnMain([weak, generation, image = std::move(image)] {
        if (auto loader = weak.lock()) {
          if (image) {
            loader->deliver(generation, image);
          } else {
            loader->startDownload(generation);
          }
        }
      });
    };
    // A resource that fails to load is no error; the pass falls through to the cache file and the
    // download.
    if (replacement) {
      if (auto image = loadArtworkResource(*replacement)) return handBack(image);
    }
    if (file) {
      if (auto bytes = settings->diskCache->read(*file, settings->maxBytes)) {
        if (auto image = platform::Image::decode(*bytes, limitsFor(*job, *settings))) return handBack(image);
        settings->diskCache->remove(*file);
      }
    }
    handBack(nullptr);
  });
}

void YVBrowseArtworkLoader::startDownload(uint64_t generation) {
  if (!isCurrent(generation)) return;
  // The qualified call matters: plain call() would come back to the override and begin the lookup
  // again under a new generation.
  YVImageLoader::call();
}

std::optional<platform::net::HttpRequest> YVBrowseArtworkLoader::constructRequest() {
  auto server = this->server();
  if (!server || !m_element) return std::nullopt;
  YVArtworkAddressContext context;
  context.serverBase = server->url();
  context.serverIsCloud = dynamic_cast<const YVCloudService*>(server.get()) != nullptr;
  context.thumbnailSize = m_settings->thumbnailSize;
  context.proxyPrefix = m_settings->proxyPrefix;
  context.isOnSubnet = m_settings->isOnSubnet;
  platform::net::URL url = YVArtworkAddress::requestURL(*m_element, context);
  if (!url.isValid()) return std::nullopt;
  platform::net::HttpRequest request;
  request.url = std::move(url);
  request.method = "GET";
  return request;
}

void YVBrowseArtworkLoader::evaluateReply(const std::string& body) {
  const uint64_t generation = m_generation;
  const YVArtworkJob job = m_element;
  const auto settings = m_settings;
  const auto file = settings->diskCache && job ? settings->diskCache->pathFor(*job) : std::nullopt;
  std::weak_ptr<YVBrowseArtworkLoader> weak = std::static_pointer_cast<YVBrowseArtworkLoader>(shared_from_this());
  // Busy until the artwork thread hands the result back.
  YVArtworkThread::post([weak, generation, job, settings, file, bytes = body] {
    auto image = job ? platform::Image::decode(bytes, limitsFor(*job, *settings)) : nullptr;
    // Only bytes that decoded are written, so a reply that is no image never enters the cache.
    if (image && file) settings->diskCache->write(*file, bytes);
    platform::performOnMain([weak, generation, image = std::move(image)] {
      if (auto loader = weak.lock()) {
        if (image) {
          loader->deliver(generation, image);
        } else {
          loader->fail(generation);
        }
      }
    });
  });
}

void YVBrowseArtworkLoader::deliver(uint64_t generation, const std::shared_ptr<const platform::Image>& image) {
  if (!isCurrent(generation)) return;
  auto self = shared_from_this();
  const YVArtworkJob job = m_element;
  // Ends the pass before the action runs, so the action can set and start the next job; the local
  // copy keeps the finished job intact for it.
  collect();
  m_artworkAction(image, job);
}

void YVBrowseArtworkLoader::fail(uint64_t generation) {
  if (!isCurrent(generation)) return;
  auto self = shared_from_this();
  collect();
  reportError("[ERR]", this);
}

void YVBrowseArtworkLoader::cancel() {
  // Moves past any task still on the artwork thread. If pass 4 is cancelled and call() runs again,
  // the number is 6, and the late result of 4 is dropped although cancelled is false again.
  ++m_generation;
  YVImageLoader::cancel();
}

}  // namespace yarvo
