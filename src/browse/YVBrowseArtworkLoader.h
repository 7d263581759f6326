#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "browse/YVArtworkSettings.h"
#include "browse/YVArtworkStack.h"
#include "platform/foundation/Action.h"
#include "platform/net/Image.h"
#include "server/connection/YVImageLoader.h"

namespace yarvo {

// Runs artwork jobs, one at a time, for the artwork service. A job is a
// replacement image (an outside address with a known ending), a cache file
// or a download; reading, decoding (into the thumbnail size unless the job
// wants the large form), and writing the downloaded bytes to the cache run
// on the artwork thread, the HTTP exchange on the main loop. The loader is
// busy from call() until its result or error is handed over; a result of a
// job that was cancelled or replaced is dropped.
//
// Outcomes: the action gets the image and the job; the error action the
// text ("[ERR]" for bytes that are no image, the image loader's texts for
// the connection, each while the loader is still busy except "[ERR]")
// and the loader. A cache file that does not decode is deleted and the
// image downloaded instead. Main thread, apart from the tasks it hands to
// the artwork thread.
class YVBrowseArtworkLoader final : public YVImageLoader {
 public:
  using ArtworkAction = platform::Action<const std::shared_ptr<const platform::Image>&, const YVArtworkJob&>;
  using ArtworkErrorAction = platform::Action<const std::string&, YVBrowseArtworkLoader&>;

  // A persistent loader for the server.
  static std::shared_ptr<YVBrowseArtworkLoader> initWithServer(const std::shared_ptr<YVServer>& server,
                                                               std::shared_ptr<const YVArtworkSettings> settings);

  void setArtworkTarget(ArtworkAction action, ArtworkErrorAction errorAction);
  // The next job; sets the image path.
  void setElement(YVArtworkJob job);
  const YVArtworkJob& element() const { return m_element; }

  // Starts the job from the beginning (replacement, cache file, download).
  void call() override;
  void cancel() override;

 protected:
  std::optional<platform::net::HttpRequest> constructRequest() override;
  void evaluateReply(const std::string& body) override;
  size_t maxImageBytes() const override { return m_settings->maxBytes; }

 private:
  YVBrowseArtworkLoader(const std::shared_ptr<YVServer>& server, std::shared_ptr<const YVArtworkSettings> settings);

  // On the main thread, for the pass that began with the generation.
  void startDownload(uint64_t generation);
  void deliver(uint64_t generation, const std::shared_ptr<const platform::Image>& image);
  void fail(uint64_t generation);
  bool isCurrent(uint64_t generation) const { return generation == m_generation && !cancelled; }
  std::optional<std::string> replacementFor(const YVArtworkStack& job) const;

  std::shared_ptr<const YVArtworkSettings> m_settings;
  YVArtworkJob m_element;
  ArtworkAction m_artworkAction;
  ArtworkErrorAction m_artworkError;
  // Counts the passes; a hand-back of an older pass is dropped.
  uint64_t m_generation = 0;
};

}  // namespace yarvo
