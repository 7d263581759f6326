// Now Playing's track text and cover: the labels of the current track, the
// cover's path, the one persistent image request and its retries.
#include "nowplaying/NPCoverSource.h"
#include "nowplaying/NPPageCalls.h"
#include "nowplaying/NowPlayingViewController.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/DecodedImage.h"
#include "server/appstate/YVAppState.h"
#include "server/connection/YVImageLoader.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"
#include "settings/ui/YVImageControl.h"

namespace yarvo {

using namespace platform::ui;

namespace {

constexpr int kCoverSize = 960;

std::string textOf(const Value& track, const char* key) { return stringForKey(track, key).value_or(""); }

}  // namespace

const char* NowPlayingViewController::placeholderFor(const std::shared_ptr<YVPlayer>& player) {
  const Value track = player ? player->currentTrack() : Value();
  if (!track.is_object()) return "coverDark.png";
  const auto source = NPCoverSource::forTrack(track);
  if (source.kind == NPCoverSource::Kind::RemotePlaceholder) return "radio.png";
  if (source.kind == NPCoverSource::Kind::CoverPlaceholder) return "cover.JPG";
  return "coverDark.png";
}

void NowPlayingViewController::showPlaceholder(const char* imageName) {
  m_currentImage = Image::named(imageName).stretchableImage(0, 0);
  m_artwork->setImage(m_currentImage);
  m_mirrorImage->setImage({});
}

void NowPlayingViewController::update_currentTrack(const std::shared_ptr<YVPlayer>& player, const Change*) {
  const Value track = player ? player->currentTrack() : Value();
  if (auto* playlist = playlistCalls()) playlist->popCurrentTrack(track);

  const std::string title = textOf(track, "title");
  std::string album = textOf(track, "album");
  if (album.empty()) album = textOf(track, "remote_title");
  m_ui.lTrack->setText(title);
  m_ui.lAlbum->setText(album);
  m_ui.landscapeTitle->setText(title);
  m_ui.landscapeAlbum->setText(album);

  if (!track.is_object()) {
    m_ui.lArtist->setText("");
    m_ui.landscapeArtist->setText("");
    showPlaceholder("coverDark.png");
    if (player && !player->artwork().empty()) player->setArtwork("");
    return;
  }
  std::string artist = textOf(track, "artist");
  if (artist.empty()) artist = YVAppState::globalDictString("REMOTE_STREAMING", "Remote-Stream");
  m_ui.lArtist->setText(artist);
  m_ui.landscapeArtist->setText(artist);

  const auto source = NPCoverSource::forTrack(track);
  if (source.kind != NPCoverSource::Kind::Path) {
    // The artwork handler clears the cover first; the placeholder stays.
    if (!player->artwork().empty()) player->setArtwork("");
    showPlaceholder(placeholderFor(player));
    return;
  }
  // The observation of "artwork" loads it.
  if (player->artwork() != source.path) player->setArtwork(source.path);
}

void NowPlayingViewController::update_artwork(const std::shared_ptr<YVPlayer>& player, const Change*) {
  const std::string path = player ? player->artwork() : std::string();
  if (!path.empty()) {
    loadArtwork(path);
    return;
  }
  if (m_imageRequest) m_imageRequest->setPath("");
  platform::Scheduler::main().cancelPrevious(this, "retryArtwork");
  // Without a cover path the track's own placeholder shows (dark without
  // a track), whichever of the two handlers runs last.
  showPlaceholder(placeholderFor(player));
}

void NowPlayingViewController::loadArtwork(const std::string& path) {
  const std::string sized = YVImageLoader::resizedPath(path, kCoverSize, kCoverSize);
  if (m_imageRequest) {
    if (m_imageRequest->path() == sized) return;
    m_imageRequest->setPath(sized);
  } else {
    m_imageRequest = YVImageLoader::initWithServer(YVServer::currentServer(), path, true);
    m_imageRequest->setTarget(platform::makeAction(this, &NowPlayingViewController::finalizeArtworkUpdate), {});
  }
  platform::Scheduler::main().cancelPrevious(this, "retryArtwork");
  m_imageRequest->call();
}

void NowPlayingViewController::finalizeArtworkUpdate(const std::shared_ptr<const platform::Image>& image) {
  if (image) {
    m_artworkRetryCount = 0;
    // One decoded picture serves the cover and its reflection.
    m_currentImage = imageFromDecoded(image);
    m_artwork->setImage(m_currentImage);
    m_mirrorImage->setImage(m_currentImage);
    return;
  }
  // The data was no picture: tried again a few times, the count shared by
  // every cover until a picture arrives.
  if (m_artworkRetryCount >= kArtworkRetries) return;
  ++m_artworkRetryCount;
  platform::Scheduler::main().performAfterCancellingPrevious(this, "retryArtwork", kArtworkRetrySeconds, [this] {
    if (m_imageRequest && !m_imageRequest->path().empty()) m_imageRequest->call();
  });
}

void NowPlayingViewController::releaseImageRequest() {
  platform::Scheduler::main().cancelPrevious(this, "retryArtwork");
  if (m_imageRequest) m_imageRequest->cancel();
  m_imageRequest.reset();
}

}  // namespace yarvo
