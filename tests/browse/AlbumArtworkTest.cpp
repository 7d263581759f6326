// The album artwork service against a loopback image server: the queue,
// the pool of three loaders, the memory cache's limit, what a failed or
// strange reply does, the disk caches, single tracks and the master's first
// covers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ArtworkTestSupport.h"
#include "browse/YVArtworkDiskCache.h"
#include "platform/net/HttpCredential.h"
#include "server/connection/YVPasswordQuest.h"
#include "support/model/ModelTestContext.h"

namespace yarvo {
namespace {

using test::ArtworkFixture;
using test::ArtworkListener;
using test::coverPath;
using test::FakeHttpExchange;
using test::FakeHttpRequest;
using test::FakeHttpServer;
using test::HeldReplies;

namespace fs = std::filesystem;

TEST_F(ArtworkFixture, ALookupAnswersAPlaceholderAndTheImageArrivesLater) {
  ArtworkListener screen;
  serveCovers(3);
  loadMaster(3);
  connect();
  // The number 2 here and the string "2" below lead to the same key, which listeners receive as a
  // string.
  const auto first = YVAlbums::getArtworkWithID(Value(2));
  ASSERT_TRUE(first);
  EXPECT_EQ(first, YVAlbums::coverImage());
  ASSERT_TRUE(waitFor([&] { return screen.has("2"); }));
  ASSERT_TRUE(settleArtwork());
  const auto cached = YVAlbums::getArtworkWithID(Value("2"));
  EXPECT_NE(cached, YVAlbums::coverImage());
  EXPECT_EQ(cached->width(), 4);
  // Cover 2 is wanted twice, by the master's completion, which queues its first covers, and by the
  // lookup, but is fetched once.
  EXPECT_EQ(fetchesOf(coverPath(2)), 1u);
  // An album the master does not know, or one without artwork, gets no job.
  fake.http().requests();
  // Taken after everything has settled, so any rise in the count could come only from the lookup
  // of the unknown album.
  const size_t before = fake.http().requestCount();
  EXPECT_EQ(YVAlbums::getArtworkWithID(Value(77)), YVAlbums::coverImage());
  EXPECT_TRUE(artwork.queuedKeys().empty());
  EXPECT_EQ(fake.http().requestCount(), before);
}

TEST_F(ArtworkFixture, AQueuedJobAtThreeStaysAndAtSevenMovesToTheFront) {
  // No connected stream: no pool, the jobs wait in the queue. The master's
  // first five come at the back, each lookup at the front.
  loadMaster(10);
  // Albums 1 to 5 are already queued at positions 0 to 4 and stay there. Each of 6 to 10 is new
  // and goes to the front, so the last one asked for, 10, leads.
  for (int id = 1; id <= 10; ++id) YVAlbums::getArtworkWithID(Value(id));
  const std::vector<std::string> order = {"10", "9", "8", "7", "6", "1", "2", "3", "4", "5"};
  ASSERT_EQ(artwork.queuedKeys(), order);
  YVAlbums::getArtworkWithID(Value(7));  // position 3
  EXPECT_EQ(artwork.queuedKeys(), order);
  YVAlbums::getArtworkWithID(Value(3));  // position 7
  // Album 3 is moved, not added a second time: the queue still has ten entries and the others keep
  // their order.
  const std::vector<std::string> moved = {"3", "10", "9", "8", "7", "6", "1", "2", "4", "5"};
  EXPECT_EQ(artwork.queuedKeys(), moved);
}

TEST_F(ArtworkFixture, ThreeDownloadsRunAtOnceAndAFinishedOneTakesTheNext) {
  HeldReplies held;
  loadMaster(6);
  for (int id = 1; id <= 6; ++id) {
    // The handler parks each exchange instead of answering, so a download stays open and its
    // loader busy until the test releases it. The list is shared with the server's handlers, hence
    // the lock.
    fake.http().route("GET", coverPath(id), [&held](const FakeHttpRequest& r, const std::shared_ptr<FakeHttpExchange>& e) {
      std::lock_guard<std::mutex> lock(held.mutex);
      held.held.emplace_back(r.path, e);
    });
  }
  for (int id = 1; id <= 6; ++id) YVAlbums::getArtworkWithID(Value(id));
  connect();
  YVAlbums::pushImageLoad();
  ASSERT_TRUE(waitFor([&] { return held.count() == 3; }));
  // Gives a fourth download time to show up; checking at once would pass even if the pool had no
  // limit.
  platform::runloop::runFor(0.2);
  EXPECT_EQ(held.count(), 3u);
  EXPECT_EQ(artwork.queuedKeys().size(), 3u);
  held.releaseAll(png);
  // The three released replies free the whole pool, which takes the other three jobs. The queue is
  // then empty although those downloads are still held.
  ASSERT_TRUE(waitFor([&] { return held.count() == 3; }));
  EXPECT_TRUE(artwork.queuedKeys().empty());
  held.releaseAll(png);
  ASSERT_TRUE(settleArtwork());
  EXPECT_EQ(artwork.cachedImages(), 6u);
}

TEST_F(ArtworkFixture, TheImageThatArrivedLongestAgoLeavesAtTheLimit) {
  EXPECT_EQ(artwork.cacheLimit(), 500u);
  artwork.setCacheLimit(3);
  serveCovers(5);
  loadMaster(5);
  connect();
  // Five covers arrive with room for three, so two of them have already been pushed out.
  ASSERT_TRUE(settleArtwork());  // the master's first five
  ASSERT_EQ(artwork.cachedImages(), 3u);
  // The pool loads in parallel, so which three stayed depends on the order
  // they arrived in; from here on, one load at a time fixes that order.
  std::vector<std::string> gone;
  for (int id = 1; id <= 5; ++id) {
    if (!artwork.isCached(std::to_string(id))) gone.push_back(std::to_string(id));
  }
  ASSERT_EQ(gone.size(), 2u);
  // Each of these loads pushes out one survivor of the first batch, leaving one. If the covers
  // arrived as 1 to 5, then 1 and 2 are gone; loading them drops 3 and 4, and 5 is the survivor.
  for (const auto& key : gone) {
    YVAlbums::getArtworkWithID(Value(key));
    ASSERT_TRUE(settleArtwork());
    ASSERT_TRUE(artwork.isCached(key));
  }
  std::string firstBatch;
  for (int id = 1; id <= 5; ++id) {
    const std::string key = std::to_string(id);
    if (artwork.isCached(key) && key != gone[0] && key != gone[1]) firstBatch = key;
  }
  ASSERT_FALSE(firstBatch.empty());
  // A lookup does not refresh its place: the first batch's survivor, which
  // arrived longest ago, leaves for the next arrival.
  YVAlbums::getArtworkWithID(Value(firstBatch));
  // Picks any album that is not in memory, because only a new arrival forces something out. In the
  // example above this is 3, and its arrival drops 5 and leaves 1, 2 and 3.
  std::string next;
  for (int id = 1; id <= 5 && next.empty(); ++id) {
    if (!artwork.isCached(std::to_string(id))) next = std::to_string(id);
  }
  YVAlbums::getArtworkWithID(Value(next));
  ASSERT_TRUE(settleArtwork());
  EXPECT_TRUE(artwork.isCached(next));
  EXPECT_FALSE(artwork.isCached(firstBatch));
  EXPECT_TRUE(artwork.isCached(gone[0]));
  EXPECT_TRUE(artwork.isCached(gone[1]));
  EXPECT_EQ(artwork.cachedImages(), 3u);
}

TEST_F(ArtworkFixture, TheMastersCompletionQueuesItsFirstFiveCoversWithTheirRows) {
  ArtworkListener screen;
  serveCovers(8);
  // Connected before the master loads and with no lookup anywhere, so each request seen comes from
  // the master's completion.
  connect();
  loadMaster(8);
  ASSERT_TRUE(settleArtwork());
  ASSERT_EQ(screen.arrivals.size(), 5u);
  // Rows count from 0 and the album ids here from 1: key "3" must arrive with row 2.
  for (const auto& a : screen.arrivals) EXPECT_EQ(a.row + 1, std::stoi(a.key));
  EXPECT_EQ(fake.http().requestCount(), 5u);
}

TEST_F(ArtworkFixture, AReplyThatIsNoImageIsTriedTwiceThenTheQueueGoesOn) {
  ArtworkListener screen;
  loadMaster(2);
  fake.serveImage(coverPath(1), "<html><body>Not found</body></html>", "text/html");
  fake.serveImage(coverPath(2), png);
  connect();
  YVAlbums::getArtworkWithID(Value(2));
  YVAlbums::getArtworkWithID(Value(1));
  ASSERT_TRUE(settleArtwork());
  // A reply that arrives but does not decode earns a second try, unlike the failed status and the
  // oversized reply in the next test, which get one.
  EXPECT_EQ(fetchesOf(coverPath(1)), 2u);
  EXPECT_FALSE(screen.has("1"));
  EXPECT_TRUE(screen.has("2"));
  EXPECT_EQ(YVAlbums::getArtworkWithID(Value(1)), YVAlbums::coverImage());
}

TEST_F(ArtworkFixture, FailedStatusesOversizedRepliesAndSlowOnesDoNotStallThePool) {
  ArtworkListener screen;
  loadMaster(8);
  // Holds one of the three loaders for most of the test; the remaining two have to work through
  // the other seven jobs.
  HeldReplies slow;
  fake.http().route("GET", coverPath(1), [&slow](const FakeHttpRequest& r, const std::shared_ptr<FakeHttpExchange>& e) {
    std::lock_guard<std::mutex> lock(slow.mutex);
    slow.held.emplace_back(r.path, e);
  });
  fake.http().route("GET", coverPath(2), [](const FakeHttpRequest&, const std::shared_ptr<FakeHttpExchange>& e) {
    e->reply(500, "broken");
  });
  // Nine MiB, more than the loader accepts for one image. The test does not pin down the exact
  // limit.
  fake.serveImage(coverPath(3), std::string(9 * 1024 * 1024, 'x'));
  for (int id = 4; id <= 8; ++id) fake.serveImage(coverPath(id), png);
  connect();
  for (int id = 8; id >= 1; --id) YVAlbums::getArtworkWithID(Value(id));
  // The five arrivals are albums 4 to 8: 1 is still held, and 2 and 3 have failed.
  ASSERT_TRUE(waitFor([&] { return screen.arrivals.size() == 5; }));
  EXPECT_EQ(slow.count(), 1u);
  // Each failure is given up at once, without a second try.
  EXPECT_EQ(fetchesOf(coverPath(2)), 1u);
  EXPECT_EQ(fetchesOf(coverPath(3)), 1u);
  EXPECT_FALSE(screen.has("2"));
  EXPECT_FALSE(screen.has("3"));
  // The download held all this time has not been given up; its image is still delivered.
  slow.releaseAll(png);
  ASSERT_TRUE(waitFor([&] { return screen.has("1"); }));
}

TEST_F(ArtworkFixture, OutsideImagesTakeTheirRulesAndAForeignChallengeGetsNoCredential) {
  ArtworkListener screen;
  int dialogs = 0;
  // Counts attempts to ask the user for a password and declines each one. The hook sits on the
  // shared test shell, so it is taken off again at the end.
  test::shell().passwordDialog = [&dialogs]() -> std::shared_ptr<YVPasswordDialog> {
    ++dialogs;
    return nullptr;
  };
  // The same name and password that the foreign server asks for. If they were sent there they
  // would be accepted, so it is the missing header that proves they stay with their own server.
  server->setURLCredential(platform::net::HttpCredential{"user", "secret", platform::net::HttpCredential::Persistence::ForSession});
  FakeHttpServer foreign;
  foreign.requireBasicAuth("pictures", "user", "secret");
  foreign.route("GET", "/a.png", [this](const FakeHttpRequest&, const std::shared_ptr<FakeHttpExchange>& e) {
    e->reply(200, png);
  });
  // The image is served under its sized name only: a request for icons/station.png on the own
  // server has to become icons/station_75x75_f.png to succeed.
  fake.serveImage("/icons/station_75x75_f.png", png);
  connect();
  const std::string own = fake.baseURL() + "icons/station.png";
  const std::string outside = foreign.baseURL() + "a.png";
  // The flags choose what is returned until the image is there: the radio image by default, the
  // big image when the third argument is true, and nothing when the fourth is.
  EXPECT_EQ(YVAlbums::getArtworkWithIDorURL(Value(own), true), YVAlbums::radioImage());
  EXPECT_EQ(YVAlbums::getArtworkWithIDorURL(Value(outside), true, true, false), YVAlbums::bigImage());
  EXPECT_FALSE(YVAlbums::getArtworkWithIDorURL(Value(outside + "?again"), true, false, true));
  ASSERT_TRUE(settleArtwork());
  // The listener gets the URL as it was asked for, not the sized one that was fetched.
  EXPECT_TRUE(screen.has(own));
  // Images asked for by URL belong to no album row and arrive with row -1.
  for (const auto& a : screen.arrivals) EXPECT_EQ(a.row, -1);
  EXPECT_FALSE(screen.has(outside));
  // Without this check the loop below would also pass if the foreign server had never been
  // contacted.
  ASSERT_FALSE(foreign.requests().empty());
  for (const auto& r : foreign.requests()) EXPECT_FALSE(r.header("Authorization")) << r.target;
  EXPECT_EQ(dialogs, 0);
  test::shell().passwordDialog = nullptr;
}

TEST_F(ArtworkFixture, AKnownEndingIsAResourceImageAndNeverFetched) {
  ArtworkListener screen;
  // The key is matched against the end of the URL: plugins/service/search.png ends in
  // service/search.png and so takes the resource image.
  artwork.setReplacementImages({{"service/search.png", "cover75.png"}});
  connect();
  const std::string url = fake.baseURL() + "plugins/service/search.png";
  YVAlbums::getArtworkWithIDorURL(Value(url), true);
  // The replacement is announced through the same listener as a download, so screens need no
  // special case for it.
  ASSERT_TRUE(waitFor([&] { return screen.has(url); }));
  EXPECT_EQ(fake.http().requestCount(), 0u);
}

TEST_F(ArtworkFixture, LargeImagesBecomeThumbnailsAndHugeOnesAreRefused) {
  ArtworkListener screen;
  loadMaster(2);
  fake.serveImage(coverPath(1), test::fixtureBytes("cover-300x200.png"));
  fake.serveImage(coverPath(2), test::fixtureBytes("huge-5000x5000.png"));
  connect();
  YVAlbums::getArtworkWithID(Value(1));
  YVAlbums::getArtworkWithID(Value(2));
  ASSERT_TRUE(settleArtwork());
  ASSERT_TRUE(screen.has("1"));
  const auto image = YVAlbums::getArtworkWithID(Value(1));
  // The 300x200 image is scaled by 75/300, a quarter, which keeps its proportions and gives 75x50.
  EXPECT_EQ(image->width(), 75);
  EXPECT_EQ(image->height(), 50);
  // A scaled image does not carry the encoded bytes of its source along.
  EXPECT_TRUE(image->encodedBytes().empty());
  EXPECT_FALSE(screen.has("2"));
  // An image refused for its dimensions is tried twice, like one that does not decode.
  EXPECT_EQ(fetchesOf(coverPath(2)), 2u);
}

TEST_F(ArtworkFixture, TheDiskCacheAnswersAfterTheMemoryCacheIsDropped) {
  ArtworkListener screen;
  serveCovers(1);
  loadMaster(1);
  connect();
  ASSERT_TRUE(settleArtwork());
  ASSERT_EQ(fetchesOf(coverPath(1)), 1u);
  const auto file = artwork.diskCache().pathFor(YVArtworkStack{Value("5001"), Value(1), 0, false});
  ASSERT_TRUE(file);
  // The disk holds the bytes exactly as the server sent them.
  EXPECT_EQ(platform::files::read(*file), png);
  YVAlbums::clearImageStack();
  // Forgets the first arrival; otherwise the wait below would succeed at once without a second
  // load.
  screen.arrivals.clear();
  YVAlbums::getArtworkWithID(Value(1));
  ASSERT_TRUE(waitFor([&] { return screen.has("1"); }));
  // Still the one fetch from before, so the second arrival came from the disk.
  EXPECT_EQ(fetchesOf(coverPath(1)), 1u);
}

TEST_F(ArtworkFixture, ACacheFileThatDoesNotDecodeIsFetchedAgainAndReplaced) {
  ArtworkListener screen;
  serveCovers(1);
  auto master = YVAlbums::albumsMaster();
  const auto file = artwork.diskCache().pathFor(YVArtworkStack{Value("5001"), Value(1), 0, false});
  ASSERT_TRUE(platform::files::ensureDirectory(fs::path(*file).parent_path().string()));
  // Written before the master's page is delivered and before connecting, so no loader can look for
  // the file before the bad bytes are in place. That is why the page is fed by hand here.
  ASSERT_TRUE(platform::files::writeAtomically(*file, "garbage"));
  loaders.made.front()->page(Value{{"count", 1}, {"albums_loop", Value::array({test::artworkAlbum(1)})}});
  test::settle(*master);
  connect();
  YVAlbums::getArtworkWithID(Value(1));
  ASSERT_TRUE(waitFor([&] { return screen.has("1"); }));
  EXPECT_EQ(fetchesOf(coverPath(1)), 1u);
  // The image's arrival does not prove that the file has been rewritten; the artwork thread must
  // finish its work before the file is read.
  YVArtworkThread::drain();
  EXPECT_EQ(platform::files::read(*file), png);
}

TEST_F(ArtworkFixture, ClearingTheMasterEmptiesTheArtworkCacheAtOnceAndLeftoversGoAtTheNextStart) {
  serveCovers(2);
  auto master = loadMaster(2);
  connect();
  ASSERT_TRUE(settleArtwork());
  // Lets pending disk writes finish, so that a late one cannot bring the folder back after the
  // clearing.
  YVArtworkThread::drain();
  const std::string root = platform::paths::cachesDir();
  ASSERT_TRUE(fs::exists(root + "/artcache"));
  master->clearList(false);
  // Checked without waiting: the folder has to be gone by the time clearList returns.
  EXPECT_FALSE(fs::exists(root + "/artcache"));
  EXPECT_EQ(artwork.cachedImages(), 0u);
  // What a clearing interrupted by the end of the process left behind.
  ASSERT_TRUE(platform::files::ensureDirectory(root + "/deleteMe-old/ab"));
  ASSERT_TRUE(platform::files::ensureDirectory(root + "/netcache/deleteMe-old"));
  // A second cache object on the same root plays the part of the next start. Its sweep may finish
  // later, so the result is waited for.
  YVArtworkDiskCache next(root);
  next.sweepLeftovers();
  ASSERT_TRUE(waitFor([&] { return !fs::exists(root + "/deleteMe-old") && !fs::exists(root + "/netcache/deleteMe-old"); }));
  // Every clearing ends with a pool.
  EXPECT_EQ(artwork.loaders().size(), 3u);
}

TEST_F(ArtworkFixture, AFolderOverItsBoundLosesItsOldestFiles) {
  const std::string root = testing::TempDir() + "/bound";
  YVArtworkDiskCache cache(root);
  // Twelve files of 1000 bytes make 12000, so at least two have to go to get within 10000.
  cache.setBounds(10000, 10000);
  std::vector<std::string> files;
  for (int i = 0; i < 12; ++i) {
    const auto path = cache.pathFor(YVArtworkStack{Value(std::to_string(i)), Value(i), 0, false});
    ASSERT_TRUE(cache.write(*path, std::string(1000, 'a')));
    // Age is judged by modification time, and files written in quick succession would hardly
    // differ. File 0 is set 100 hours back and file 11 only 89, which makes the first the oldest.
    fs::last_write_time(*path, fs::file_time_type::clock::now() - std::chrono::hours(100 - i));
    files.push_back(*path);
  }
  EXPECT_LE(cache.knownBytes(true), 10000u);
  EXPECT_FALSE(fs::exists(files.front()));
  EXPECT_TRUE(fs::exists(files.back()));
  // The second argument is the largest size accepted, inclusive: a file of 1000 bytes is refused
  // at 999 and read at 1000.
  EXPECT_FALSE(cache.read(files.back(), 999));
  EXPECT_TRUE(cache.read(files.back(), 1000));
}

TEST_F(ArtworkFixture, ALoaderCancelledMidwayDropsItsResult) {
  ArtworkListener screen;
  HeldReplies held;
  loadMaster(1);
  fake.http().route("GET", coverPath(1), [&held](const FakeHttpRequest& r, const std::shared_ptr<FakeHttpExchange>& e) {
    std::lock_guard<std::mutex> lock(held.mutex);
    held.held.emplace_back(r.path, e);
  });
  connect();
  YVAlbums::getArtworkWithID(Value(1));
  // The cancelling must hit a request that is already under way, so the test waits until the
  // server holds it.
  ASSERT_TRUE(waitFor([&] { return held.count() == 1; }));
  YVAlbums::clearImageLoaders();
  held.releaseAll(png);
  // Three steps in the order a result would travel: the reply comes in, the artwork thread
  // finishes, and its callbacks run on the main loop. Only then does a missing image mean that it
  // was dropped.
  platform::runloop::runFor(0.3);
  YVArtworkThread::drain();
  platform::runloop::processPending();
  EXPECT_FALSE(screen.has("1"));
  EXPECT_FALSE(artwork.isCached("1"));
}

TEST_F(ArtworkFixture, ATracksAlbumIsAskedOncePerTrackAsAJsonCommand) {
  ArtworkListener screen;
  serveCovers(3);
  loadMaster(3);
  connect();
  fake.onJsonRpc([](const Value& request, const std::shared_ptr<FakeHttpExchange>& e) {
    // The reply spreads the track over several objects of one field each, so album_id has to be
    // found among them.
    e->reply(200, test::FakeMusicServer::resultReply(
                      request, {{"songinfo_loop", Value::array({{{"id", 901}}, {{"title", "T"}}, {{"album_id", 3}}})}}));
  });
  EXPECT_EQ(YVAlbums::getArtworkWithTrackID(Value(901)), YVAlbums::coverImage());
  // Asks again with the id as a string while the first question is open; both forms count as the
  // same track and no second command is sent.
  YVAlbums::getArtworkWithTrackID(Value("901"));
  ASSERT_TRUE(waitFor([&] { return !screen.trackAlbums.empty(); }));
  const auto requests = fake.jsonRpcRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]["params"][1], Value::array({"songinfo", 0, 100, "track_id:901", "tags:e"}));
  EXPECT_EQ(screen.trackAlbums[0], std::make_pair(std::string("901"), std::string("3")));
  EXPECT_EQ(YVAlbums::getAlbum4Track(Value(901)), "3");
  // Learning the album also starts the load of its cover, which arrives under the album's key, not
  // the track's.
  ASSERT_TRUE(waitFor([&] { return screen.has("3"); }));
  EXPECT_NE(YVAlbums::getArtworkWithTrackID(Value(901)), YVAlbums::coverImage());
}

TEST_F(ArtworkFixture, AServerChangeStopsTheLoadersAndDropsTheQueue) {
  loadMaster(4);
  // Asked before connecting, so the jobs are queued with no pool to take them.
  for (int id = 1; id <= 4; ++id) YVAlbums::getArtworkWithID(Value(id));
  connect();
  auto other = YVServer::initWithURLString("127.0.0.1:9");
  YVServer::setCurrentServer(other);
  // Checked straight after the switch, with no waiting. Unlike clearing the master, which ends
  // with three loaders, a change of server leaves none.
  EXPECT_TRUE(artwork.loaders().empty());
  EXPECT_TRUE(artwork.queuedKeys().empty());
}

}  // namespace
}  // namespace yarvo
