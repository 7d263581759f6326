#pragma once

// The album artwork service against a loopback image server: the fake
// music server serves covers by path, the current server's stream is a
// fake one the test connects, and the albums master is loaded through the
// lists' fake loaders.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ListTestSupport.h"
#include "browse/ArtworkAnnounce.h"
#include "browse/YVAlbumArtwork.h"
#include "browse/YVAlbums.h"
#include "browse/YVArtworkThread.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/RunLoop.h"
#include "server/ServerFakes.h"
#include "server/YVServer.h"
#include "server/YVServerEvents.h"
#include "support/FakeMusicServer.h"
#include "support/TestHome.h"

namespace yarvo::test {

inline std::string fixtureBytes(const std::string& name) {
  return platform::files::read(fixturePath(name)).value_or("");
}

// A screen registered with the albums for artwork.
struct ArtworkListener : platform::Trackable, ListAnnounce, ArtworkAnnounce {
  struct Arrival {
    std::shared_ptr<const platform::Image> image;
    int32_t row;
    std::string key;
  };
  std::vector<Arrival> arrivals;
  std::vector<std::pair<std::string, std::string>> trackAlbums;  // (track, album)

  ArtworkListener() { YVAlbums::albumsClass().registerMasterNotifier(this, kAlbumImageLoaded | kTrackImageLoaded); }
  void announceImageLoaded(const std::shared_ptr<const platform::Image>& image, int32_t row,
                           const std::string& key) override {
    arrivals.push_back({image, row, key});
  }
  void announceTrackImageLoaded(const std::shared_ptr<const platform::Image>&, const std::string& trackId,
                                const std::string& albumId) override {
    trackAlbums.emplace_back(trackId, albumId);
  }
  bool has(const std::string& key) const {
    for (const auto& a : arrivals)
      if (a.key == key) return true;
    return false;
  }
};

// Holds replies of the routes it serves until the test lets them go.
struct HeldReplies {
  std::mutex mutex;
  std::vector<std::pair<std::string, std::shared_ptr<FakeHttpExchange>>> held;
  size_t count() {
    std::lock_guard<std::mutex> lock(mutex);
    return held.size();
  }
  void releaseAll(const std::string& bytes) {
    std::vector<std::pair<std::string, std::shared_ptr<FakeHttpExchange>>> out;
    {
      std::lock_guard<std::mutex> lock(mutex);
      out.swap(held);
    }
    for (auto& [path, exchange] : out) exchange->reply(200, bytes, {{"Content-Type", "image/png"}});
  }
};

// The album entry of the fixture library: ids 1..n, artwork ids 5000+id.
inline Value artworkAlbum(int id) {
  return {{"id", id}, {"album", "Album " + std::to_string(id)}, {"artist", "Artist"},
          {"artwork_track_id", std::to_string(5000 + id)}};
}

inline std::string coverPath(int id, int size = 75) {
  return "/music/" + std::to_string(5000 + id) + "/cover_" + std::to_string(size) + "x" + std::to_string(size) + "_f";
}

struct ArtworkFixture : ::testing::Test {
  FakeStreams streams;
  FakeMusicServer fake;
  FakeLoaders loaders;
  std::shared_ptr<YVServer> server;
  YVAlbumArtwork& artwork = YVAlbumArtwork::shared();
  std::string png = fixtureBytes("cover-4x3.png");

  ArtworkFixture() {
    // The service is the process's: each test starts it empty, also when
    // all run in one process.
    YVAlbums::releaseMaster();
    artwork.listCleared(true);
    artwork.setCacheLimit(YVAlbumArtwork::kMultitaskingLimit);
    artwork.setReplacementImages({});
    server = YVServer::initWithURLString(fake.baseURL());
    YVServer::setCurrentServer(server);
  }
  ~ArtworkFixture() override {
    YVAlbums::clearImageLoaders();
    YVArtworkThread::drain();
    platform::runloop::processPending();
  }

  // Serves the cover of every album 1..n.
  void serveCovers(int n, int size = 75) {
    for (int id = 1; id <= n; ++id) fake.serveImage(coverPath(id, size), png);
  }
  // The albums master of albums 1..n, complete.
  std::shared_ptr<YVAlbums> loadMaster(int n) {
    auto master = YVAlbums::albumsMaster();
    std::vector<Value> items;
    for (int id = 1; id <= n; ++id) items.push_back(artworkAlbum(id));
    loaders.made.front()->page(Value{{"count", n}, {"albums_loop", items}});
    settle(*master);
    return master;
  }
  // The current server's stream comes up, as the real one announces it.
  void connect() {
    streams.of(server).subscribe();
    platform::NotificationCenter::defaultCenter().post(YVServerEvents::kServerStreamConnected, server.get());
  }
  bool waitFor(const std::function<bool()>& done, double seconds = 10) {
    return platform::runloop::runUntil(done, seconds);
  }
  // Waits until no loader is busy and nothing is queued.
  bool settleArtwork() {
    return waitFor([this] {
      for (const auto& l : artwork.loaders())
        if (l->busy()) return false;
      return artwork.queuedKeys().empty();
    });
  }
  std::vector<std::string> fetched() const {
    std::vector<std::string> paths;
    for (const auto& r : fake.http().requests()) paths.push_back(r.target);
    return paths;
  }
  size_t fetchesOf(const std::string& target) const {
    size_t n = 0;
    for (const auto& r : fake.http().requests()) n += r.target == target;
    return n;
  }
};

}  // namespace yarvo::test
