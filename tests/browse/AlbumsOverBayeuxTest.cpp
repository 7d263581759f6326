// A 10,000-album library loaded page by page over the Bayeux connection of
// the fake music server into the albums master, sorted and indexed, cut by
// a cache invalidation in the middle of a sort, stored, and taken back from
// its file on the next start.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ListTestSupport.h"
#include "browse/YVAlbums.h"
#include "browse/YVCollation.h"
#include "browse/YVCometdListLoader.h"
#include "browse/YVIgnoredArticles.h"
#include "browse/YVSortCodes.h"
#include "browse/YVSortedAlbums.h"
#include "browse/YVTrackList.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/ValueAccess.h"
#include "server/appstate/YVAppState.h"
#include "server/connection/YVNotificationStream.h"
#include "server/YVRunningTasks.h"
#include "server/YVServer.h"
#include "server/YVServerEvents.h"
#include "support/FakeMusicServer.h"
#include "support/model/ModelTestContext.h"

namespace yarvo {
namespace {

constexpr int kAlbums = 10000;

// Album names over every title of the letter index: digits, letters with
// and without a leading "The", in an order that is not the sorted one.
std::vector<Value> libraryAlbums() {
  static const char* const words[] = {"Echo", "apple", "Zephyr", "moon", "Kite", "river", "Quartz", "ivy",
                                      "Blue", "golden", "Xenon", "nine", "Hollow", "owl",   "Jade",   "fire",
                                      "Cedar", "lark", "Umber", "violet", "Wren",  "dusk", "Stone",  "thorn",
                                      "Yarrow", "pine", "42nd Street"};
  std::vector<Value> albums;
  albums.reserve(kAlbums);
  for (int i = 0; i < kAlbums; ++i) {
    const int w = (i * 37) % 27;
    std::string name = (i % 5 == 0 ? "The " : "") + std::string(words[w]) + " " + std::to_string((i * 7919) % kAlbums);
    albums.push_back({{"id", i + 1},
                      {"album", name},
                      {"artist", "Artist " + std::to_string(i % 97)},
                      {"year", 1960 + (i * 13) % 60},
                      {"artwork_track_id", std::to_string(50000 + i)}});
  }
  return albums;
}

// What the fake server answers: album pages in its own order, the artflow
// order with text keys, and the tracks of 400 albums.
struct Library {
  std::vector<Value> albums = libraryAlbums();
  std::vector<Value> artflow;
  std::vector<Value> tracks;
  std::mutex mutex;
  std::vector<std::pair<int, int>> albumPages;  // (start, count) asked, in order

  Library() {
    for (const Value& a : albums) {
      const std::string name = a["album"];
      const std::string word = YVIgnoredArticles({"The"}).strip(name).data();
      const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
      artflow.push_back({{"id", a["id"]}, {"textkey", std::isalpha(static_cast<unsigned char>(first)) ? std::string(1, first) : "#"}});
    }
    std::stable_sort(artflow.begin(), artflow.end(),
                     [](const Value& x, const Value& y) { return x["textkey"].get<std::string>() < y["textkey"].get<std::string>(); });
    for (int i = 0; i < 2000; ++i) {
      tracks.push_back({{"id", i}, {"title", "Track " + std::to_string(i)}, {"album", albums[static_cast<size_t>(i / 5)]["album"]}});
    }
  }

  std::optional<Value> answer(const Value& request) {
    const Value* words = request.is_array() && request.size() == 2 ? &request[1] : nullptr;
    if (!words || !words->is_array() || words->size() < 3 || !(*words)[0].is_string()) return std::nullopt;
    const std::string cmd = (*words)[0];
    const int start = int32Of((*words)[1]);
    const int count = int32Of((*words)[2]);
    const bool artflowOrder = std::find(words->begin(), words->end(), Value("tags:s")) != words->end();
    const std::vector<Value>* source = cmd == "albums" ? (artflowOrder ? &artflow : &albums) : cmd == "titles" ? &tracks : nullptr;
    if (!source) return std::nullopt;
    if (cmd == "albums" && !artflowOrder) {
      std::lock_guard<std::mutex> lock(mutex);
      albumPages.emplace_back(start, count);
    }
    Value items = Value::array();
    for (int i = start; i < std::min<int>(start + count, static_cast<int>(source->size())); ++i) {
      items.push_back((*source)[static_cast<size_t>(i)]);
    }
    return Value{{"count", source->size()}, {cmd == "albums" ? "albums_loop" : "titles_loop", items}};
  }

  size_t albumPagesAsked() {
    std::lock_guard<std::mutex> lock(mutex);
    return albumPages.size();
  }
};

struct BayeuxListFixture : testing::Test {
  platform::Scheduler& scheduler = platform::Scheduler::main();
  Library library;
  test::FakeMusicServer fake;
  std::shared_ptr<YVServer> server;

  // Runs on the main loop after each page the lists' loaders deliver.
  std::function<void()> afterPage;
  // The loader made last (it goes with its list).
  YVListLoader* lastLoader = nullptr;

  // The lists' own loader, tapped: after it has handed a page to its list,
  // afterPage is queued on the main loop.
  class TappedLoader final : public YVListLoader {
   public:
    explicit TappedLoader(BayeuxListFixture& fixture) : m_fixture(fixture) {}
    void setMenuCommand(const Value& command) override { m_loader.setMenuCommand(command); }
    void setStartIncrement(int32_t first, int32_t further) override { m_loader.setStartIncrement(first, further); }
    void setCountKey(const std::string& count, const std::string& loop) override { m_loader.setCountKey(count, loop); }
    void setTarget(DataAction data, ErrorAction error) override {
      BayeuxListFixture* fixture = &m_fixture;
      m_loader.setTarget(DataAction::unbound([data, fixture](const Value& message) {
                           data(message);
                           platform::performOnMain([fixture] {
                             if (fixture->afterPage) fixture->afterPage();
                           });
                         }),
                         std::move(error));
    }
    void startLoading() override { m_loader.startLoading(); }
    void cancel() override { m_loader.cancel(); }
    bool busy() const override { return m_loader.busy(); }

   private:
    BayeuxListFixture& m_fixture;
    YVCometdListLoader m_loader;
  };

  void SetUp() override {
    scheduler.useVirtualClock(true);
    test::remakeModelContext([this](ModelContext::Options& options) {
      options.parameters.set(YVListLoader::Factory([this] {
        auto loader = std::make_unique<TappedLoader>(*this);
        lastLoader = loader.get();
        return loader;
      }));
    });
    YVAppState::addAppState(Value::array({"The"}), Value("ignoredarticles"));
    fake.bayeux().onRequest([this](const Value& request, const std::string&) { return library.answer(request); });
    server = YVServer::initWithURLString(fake.baseURL());
    ASSERT_TRUE(platform::runloop::runUntil(
        [this] { return server->notificationStream()->state() == YVNotificationStream::kSubscribed; }, 10));
  }

  // Runs the loop, and lets the 0.5 s pauses between pages pass on the
  // virtual clock, until done; bounded.
  bool drive(const std::function<bool()>& done) {
    for (int step = 0; step < 2000; ++step) {
      if (platform::runloop::runUntil(done, 0.005)) return true;
      scheduler.advance(0.5);
    }
    return done();
  }

  static bool loaded(const YVBaseList& list) { return list.state() & ListStateComplete && !list.isSorting(); }

  // Every section of a letter index holds exactly the entries whose index
  // word starts with its title, in the sorted order, covering the list.
  static void expectLetterIndex(const YVBaseList& list, const std::function<std::string(const Value&)>& title) {
    int32_t next = 0;
    for (const YVIndexElement& section : list.indexes()) {
      if (section.isPlaceholder()) continue;
      ASSERT_EQ(section.first, next);
      ASSERT_TRUE(section.key);
      for (int32_t row = section.first; row < section.first + section.count; ++row) {
        ASSERT_EQ(title(list.theList()[static_cast<size_t>(row)]), *section.key) << row;
      }
      next += section.count;
    }
    EXPECT_EQ(next, static_cast<int32_t>(list.count()));
  }

  static std::string albumTitle(const Value& entry) {
    const std::string name = entry["album"];
    const std::string_view word = YVIgnoredArticles({"The"}).strip(name);
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    return std::isalpha(static_cast<unsigned char>(c)) ? std::string(1, c) : "#";
  }
};

TEST_F(BayeuxListFixture, TenThousandAlbumsLoadSortIndexSurviveInvalidationAndComeBack) {
  std::shared_ptr<YVAlbums> master;
  bool invalidated = false;
  // After a page of the second half has been taken, and before the sort it
  // started hands back: the server flushes the albums' cache.
  afterPage = [&] {
    if (invalidated || !master || master->count() < 5000 || !master->isSorting()) return;
    server->setCacheInfo(2);
    platform::NotificationCenter::defaultCenter().post(YVServerEvents::kServerInvalidCache, server.get());
    invalidated = master->count() == 0;  // not while the loader is busy
  };
  master = YVAlbums::albumsMaster();
  ASSERT_TRUE(drive([&] { return invalidated && loaded(*master) && master->count() == kAlbums; }));
  EXPECT_EQ(master->state(), ListStateLoaded);
  EXPECT_EQ(master->numentries(), kAlbums);
  EXPECT_EQ(server->cacheInfo() & 2u, 0u);
  EXPECT_FALSE(YVRunningTasks::isRunningTask(master.get()));
  // Pages of 100, restarted from 0 by the invalidation, never overlapping.
  EXPECT_EQ(library.albumPages.front(), (std::pair<int, int>{0, 100}));
  EXPECT_EQ(library.albumPages.back(), (std::pair<int, int>{9900, 100}));

  // Every album once, in album order without the article.
  std::vector<bool> seen(kAlbums + 1, false);
  const YVCollation collation(YVCompareOptions::OwnQuery);
  const YVIgnoredArticles articles({"The"});
  for (size_t i = 0; i < master->count(); ++i) {
    const Value& e = master->theList()[i];
    const int id = e["id"];
    ASSERT_FALSE(seen[static_cast<size_t>(id)]);
    seen[static_cast<size_t>(id)] = true;
    if (i > 0) {
      const std::string a = master->theList()[i - 1]["album"];
      const std::string b = e["album"];
      ASSERT_LE(collation.compare(articles.strip(a), articles.strip(b)), 0) << i;
    }
  }
  expectLetterIndex(*master, albumTitle);
  ASSERT_NE(master->entryForID(Value("4711")), nullptr);
  EXPECT_EQ((*master->entryForID(Value("4711")))["id"], 4711);

  // A numbered view of the master: blocks of 50 by year and album.
  test::ListOwner owner;
  auto byYear = YVAlbums::initWithMaster(*master, Value(), SortOrderYearAlbum, owner.action());
  ASSERT_TRUE(test::settle(*byYear));
  ASSERT_EQ(byYear->indexes().size(), 200u);
  EXPECT_EQ(byYear->indexes()[3], (YVIndexElement{150, 50, "150"}));
  EXPECT_EQ(byYear->indexArray()[2], "1");
  EXPECT_EQ(byYear->indexArray()[3], " .");
  for (size_t i = 1; i < byYear->count(); ++i) {
    ASSERT_LE(int(byYear->theList()[i - 1]["year"]), int(byYear->theList()[i]["year"])) << i;
  }

  // The sorted albums: the server's artflow order and its own index.
  auto sorted = YVSortedAlbums::sortedAlbumsMaster();
  ASSERT_TRUE(drive([&] { return loaded(*sorted); }));
  EXPECT_EQ(sorted->sort(), SortOrderTextkey);
  ASSERT_EQ(sorted->count(), static_cast<size_t>(kAlbums));
  EXPECT_EQ(sorted->theList(), library.artflow);
  expectLetterIndex(*sorted, [](const Value& e) { return e["textkey"].get<std::string>(); });
  ASSERT_NE(sorted->entryForRow(0), nullptr);
  EXPECT_EQ((*sorted->entryForRow(0))["id"], library.artflow[0]["id"]);

  // Runs of a track list: five tracks per album.
  auto tracks = YVTrackList::initWithCriterion(Value(), SortOrderTracknum, owner.action());
  ASSERT_TRUE(drive([&] { return loaded(*tracks); }));
  ASSERT_EQ(tracks->indexes().size(), 400u);
  EXPECT_EQ(tracks->indexes()[7], (YVIndexElement{35, 5, library.albums[7]["album"].get<std::string>()}));
  ASSERT_NE(tracks->metaIndex(), nullptr);

  // Stored, and taken back on the next start: the first page shows the same
  // count, so the stored list stands and no further page is asked.
  ASSERT_TRUE(YVAlbums::storeList());
  ASSERT_TRUE(YVSortedAlbums::storeList());
  const std::vector<Value> storedOrder = master->theList();
  byYear.reset();
  YVAlbums::releaseMaster();
  master.reset();
  YVSortedAlbums::releaseMaster();
  sorted.reset();
  server->setCacheInfo(0);

  const size_t pagesBefore = library.albumPagesAsked();
  auto again = YVAlbums::albumsMaster();
  EXPECT_EQ(again->count(), static_cast<size_t>(kAlbums));
  EXPECT_EQ(again->theList(), storedOrder);
  ASSERT_TRUE(drive([&] { return loaded(*again); }));
  EXPECT_EQ(again->state(), ListStateComplete);
  scheduler.advance(5);
  platform::runloop::runFor(0.05);
  EXPECT_EQ(library.albumPagesAsked(), pagesBefore + 1);
  EXPECT_EQ(again->theList(), storedOrder);
  expectLetterIndex(*again, albumTitle);
  EXPECT_EQ(YVSortedAlbums::sortedAlbumsMaster()->count(), static_cast<size_t>(kAlbums));
}

// The owner of a list in the server's order hears each page while the
// loader is still handing it over, and reloads the list there: the reload
// starts from the first page, not from where the old load had got to.
TEST_F(BayeuxListFixture, ReloadAskedWhileAPageIsHandedOverStartsFromTheFirstPage) {
  // Track pages are sent by the test, each once the POST that asked for it
  // has ended, so that the loader is idle when the page arrives and the
  // owner's reload is taken.
  fake.bayeux().onRequest([this](const Value& request, const std::string&) -> std::optional<Value> {
    const Value* words = request.is_array() && request.size() == 2 ? &request[1] : nullptr;
    if (words && words->is_array() && !words->empty() && (*words)[0] == "titles") return std::nullopt;
    return library.answer(request);
  });
  size_t answered = 0;
  auto answerWhenIdle = [&] {
    if (!lastLoader || lastLoader->busy()) return;
    const std::vector<Value> posted = fake.bayeux().posted();
    for (; answered < posted.size(); ++answered) {
      const Value& message = posted[answered];
      const Value* data = dictionaryForKey(message, "data");
      if (!data || !data->contains("request") || !data->contains("response")) continue;
      if (auto page = library.answer((*data)["request"])) {
        fake.bayeux().push((*data)["response"].get<std::string>(), *page, message.value("id", 0));
      }
    }
  };

  struct Owner : platform::Trackable {
    std::shared_ptr<YVTrackList> list;
    bool reloaded = false;
    void changed(YVBaseList& changed) {
      if (reloaded || changed.state() != ListStateMore) return;
      reloaded = true;
      list->refreshList(YVBaseList::RefreshMode::Reload);
    }
  } owner;
  owner.list = YVTrackList::initWithCriterion(Value(), SortOrderTracknum, platform::makeAction(&owner, &Owner::changed));
  ASSERT_TRUE(drive([&] {
    answerWhenIdle();
    return owner.list->state() != ListStateMore && owner.list->state() != ListStateNothing;
  }));
  ASSERT_TRUE(owner.reloaded);
  EXPECT_EQ(owner.list->state(), ListStateLoaded);
  ASSERT_EQ(owner.list->count(), library.tracks.size());
  for (size_t i = 0; i < library.tracks.size(); ++i) ASSERT_EQ(owner.list->theList()[i]["id"], int(i));
}

}  // namespace
}  // namespace yarvo
