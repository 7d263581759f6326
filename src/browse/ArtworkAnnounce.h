#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/net/Image.h"

namespace yarvo {

// What a screen registered with the albums' master notifiers hears of the
// artwork service (YVAlbumArtwork): 0x4 an album or outside image arrived,
// 0x8 a track's album became known. Both operations are optional. Main
// thread.
class ArtworkAnnounce {
 public:
  static constexpr unsigned kAlbumImageLoaded = 0x4;
  static constexpr unsigned kTrackImageLoaded = 0x8;

  virtual ~ArtworkAnnounce() = default;
  // The image of the key (an album id as text, or an image URL); row is the
  // album's master position for the first images of a completed master, 0
  // for albums asked on demand, -1 for outside images.
  virtual void announceImageLoaded(const std::shared_ptr<const platform::Image>& image, int32_t row,
                                   const std::string& key) {
    (void)image;
    (void)row;
    (void)key;
  }
  // The track's album is known; the image is the album's, or its
  // placeholder while the album's image loads.
  virtual void announceTrackImageLoaded(const std::shared_ptr<const platform::Image>& image,
                                        const std::string& trackId, const std::string& albumId) {
    (void)image;
    (void)trackId;
    (void)albumId;
  }
};

}  // namespace yarvo
