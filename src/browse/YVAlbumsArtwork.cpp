// The class operations of the albums that are the artwork service's.
#include "browse/YVAlbumArtwork.h"
#include "browse/YVAlbums.h"

namespace yarvo {

// The lookups by id and by URL end here. The first call to reach shared() also makes the service,
// which is when the albums' artwork hooks get installed.
std::shared_ptr<const platform::Image> YVAlbums::getArtworkWithIDorURL(const Value& key, bool isUrl,
                                                                       bool withStaticImage, bool doScale) {
  return YVAlbumArtwork::shared().getArtwork(key, isUrl, withStaticImage, doScale);
}

std::shared_ptr<const platform::Image> YVAlbums::getArtworkWithIDorURL(const Value& key, bool isUrl) {
  return getArtworkWithIDorURL(key, isUrl, true, true);
}

// Passing false for isUrl makes the key an album id whatever its text looks like.
std::shared_ptr<const platform::Image> YVAlbums::getArtworkWithID(const Value& albumId) {
  return getArtworkWithIDorURL(albumId, false, true, true);
}

// Goes to the service directly because the track's album may still be unknown, and the
// track-to-album map is kept there.
std::shared_ptr<const platform::Image> YVAlbums::getArtworkWithTrackID(const Value& trackId) {
  return YVAlbumArtwork::shared().getArtworkWithTrackID(trackId);
}

void YVAlbums::setTrack(const Value& trackId, const Value& albumId) {
  YVAlbumArtwork::shared().setTrack(trackId, albumId);
}

// No value means the album isn't known yet; getArtworkWithTrackID is the call that asks the server
// for it.
std::optional<std::string> YVAlbums::getAlbum4Track(const Value& trackId) {
  return YVAlbumArtwork::shared().getAlbum4Track(trackId);
}

void YVAlbums::loadImageForAlbumID(const Value& albumId) { YVAlbumArtwork::shared().loadImageForAlbumID(albumId); }

void YVAlbums::loadImageForURL(const std::string& url, bool doScale) {
  YVAlbumArtwork::shared().loadImageForURL(url, doScale);
}

void YVAlbums::createImageLoaders() { YVAlbumArtwork::shared().createImageLoaders(); }
void YVAlbums::pushImageLoad() { YVAlbumArtwork::shared().pushImageLoad(); }
void YVAlbums::clearImageLoaders() { YVAlbumArtwork::shared().clearImageLoaders(); }
void YVAlbums::clearImageStack() { YVAlbumArtwork::shared().clearImageStack(); }
// Asking for a placeholder makes the service too, if nothing has used it before.
std::shared_ptr<const platform::Image> YVAlbums::coverImage() { return YVAlbumArtwork::shared().coverImage(); }
std::shared_ptr<const platform::Image> YVAlbums::radioImage() { return YVAlbumArtwork::shared().radioImage(); }
std::shared_ptr<const platform::Image> YVAlbums::bigImage() { return YVAlbumArtwork::shared().bigImage(); }

}  // namespace yarvo
