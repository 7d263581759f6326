/*
 * Exercises a key-value store that answers from memory, layers defaults beneath stored values and
 * writes a JSON file when flushed. What reached the disk is checked by reading the file or by
 * opening another store on the same path. Each test has a file name of its own, so no values pass
 * from one to the next. The log sink and the file hook are installed through free functions and
 * refer to locals of a test, so they are taken out again before it ends. The last two tests use
 * one store from several threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/foundation/AppStateStore.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "support/TestHome.h"

namespace yarvo::platform {
namespace {

std::string storePath(const char* name) { return paths::join(test::testHome(), name); }

TEST(AppStateStore, DefaultsLayerUnderStoredValues) {
  AppStateStore store(storePath("defaults.json"));
  store.registerDefaults(Value{{"useLandscape", true}, {"bitrateLimitCell", 128}});
  EXPECT_EQ(store.get("useLandscape"), Value(true));
  // The text hides the boolean default and comes back as a text, not converted to the default's
  // type. Removing it uncovers the default again.
  store.set("useLandscape", "0");
  EXPECT_EQ(store.get("useLandscape"), Value("0"));
  // Here get would answer the default of 128; stored looks past the defaults and finds nothing.
  EXPECT_FALSE(store.stored("bitrateLimitCell").has_value());
  store.remove("useLandscape");
  EXPECT_EQ(store.get("useLandscape"), Value(true));
  EXPECT_FALSE(store.get("never").has_value());
}

TEST(AppStateStore, SurvivesRestartButDefaultsDoNot) {
  const std::string path = storePath("restart.json");
  {
    AppStateStore store(path);
    store.registerDefaults(Value{{"d", 1}});
    store.set("server_name", "Kitchen");
    store.set("serverconfigs", Value::array({Value{{"mac", "00:11:22:33:44:55"}}}));
    ASSERT_TRUE(store.flush());
  }
  // This store knows only what the flush wrote. Defaults belong to the store object they were
  // registered with, so a program has to register them at each start.
  AppStateStore again(path);
  EXPECT_EQ(again.get("server_name"), Value("Kitchen"));
  EXPECT_EQ(again.get("serverconfigs")->at(0)["mac"], "00:11:22:33:44:55");
  EXPECT_FALSE(again.get("d").has_value());
}

TEST(AppStateStore, FailedWriteLeavesPreviousFileIntact) {
  const std::string path = storePath("torn.json");
  AppStateStore store(path);
  store.set("a", "old");
  ASSERT_TRUE(store.flush());
  const auto before = files::read(path);

  store.set("a", std::string(10000, 'x'));
  // Just one write fails. The second flush succeeds without another set, so a failed flush has to
  // leave the change pending.
  files::failNextWriteForTesting();
  std::string error;
  EXPECT_FALSE(store.flush(&error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(files::read(path), before);
  // The value is still there in memory and reaches the disk next time.
  ASSERT_TRUE(store.flush());
  AppStateStore again(path);
  EXPECT_EQ(again.get("a"), Value(std::string(10000, 'x')));
}

TEST(AppStateStore, DamagedFileIsLoggedKeptAsideAndReadAsEmpty) {
  const std::string path = storePath("damaged.json");
  ASSERT_TRUE(files::writeAtomically(path, "{ not json"));
  std::vector<std::string> lines;
  // The sink is in place before the store is built, so a line logged while loading is caught as
  // well.
  setLogSink([&](const std::string& l) { lines.push_back(l); });
  AppStateStore store(path);
  EXPECT_FALSE(store.get("anything").has_value());
  setLogSink(nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("damaged"), std::string::npos);
  EXPECT_EQ(files::read(path + ".damaged"), std::optional<std::string>("{ not json"));
}

TEST(AppStateStore, ConcurrentReadsWhileWriting) {
  AppStateStore store(storePath("threads.json"));
  store.set("server_URL", "http://10.0.0.2:9000/");
  std::atomic<bool> stop{false};
  std::atomic<int> badReads{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < 4; ++t) {
    readers.emplace_back([&] {
      while (!stop) {
        auto v = store.get("counter");
        // A reader may ask before the first set, so an absent counter is fine; a value of another
        // kind is not.
        if (v && !v->is_number()) ++badReads;
        store.get("server_URL");
      }
    });
  }
  for (int i = 0; i < 2000; ++i) {
    store.set("counter", i);
    // Flushes at 0, 500, 1000 and 1500, so that writing the file also overlaps with the readers.
    if (i % 500 == 0) store.flush();
  }
  // The key is removed before stop is set, while the readers may still be asking for it.
  store.remove("server_URL");
  stop = true;
  for (auto& t : readers) t.join();
  EXPECT_EQ(badReads, 0);
  EXPECT_EQ(store.get("counter"), Value(1999));
  EXPECT_FALSE(store.get("server_URL").has_value());
}

TEST(AppStateStore, OverlappingFlushesLeaveTheNewerSnapshotOnDisk) {
  // A flush on another thread has taken its snapshot and is about to
  // replace the file when a newer value is set and flushed here. The older
  // snapshot must not land on disk after the newer one.
  const std::string path = storePath("overlap.json");
  AppStateStore store(path);
  store.set("server_URL", "http://10.0.0.2:9000/");

  std::atomic<bool> secondFlushDone{false};
  std::atomic<bool> firstAtReplace{false};
  std::atomic<int> writes{0};
  files::setBeforeReplaceHookForTesting([&](const std::string&) {
    // The hook runs for both flushes. The counter makes only the first one wait, since a waiting
    // second flush would hold up the thread that has to release the first.
    if (writes++ != 0) return;
    firstAtReplace = true;
    // Holds the first write until the second flush has returned, or for a
    // bounded time when the second flush waits for this one.
    for (int i = 0; i < 60 && !secondFlushDone; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  });
  std::thread first([&] { store.flush(); });
  while (!firstAtReplace) std::this_thread::yield();
  store.set("server_URL", "http://10.0.0.3:9000/");
  store.flush();
  secondFlushDone = true;
  first.join();
  // Taken out only after the join, because the first flush may still be inside the hook until
  // then.
  files::setBeforeReplaceHookForTesting(nullptr);

  // Both flushes must have written; a second one that was skipped would leave the older address in
  // the file.
  EXPECT_EQ(writes, 2);
  const Value onDisk = parseJson(files::read(path).value_or(""));
  EXPECT_EQ(onDisk.value("server_URL", Value()), Value("http://10.0.0.3:9000/"));
}

}  // namespace
}  // namespace yarvo::platform
