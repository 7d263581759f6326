// One instance per user: a later start hands its URL over.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>
#include <string>
#include <vector>

#include "platform/desktop/SingleInstance.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/RunLoop.h"

namespace yarvo::platform::desktop {
namespace {

using platform::runloop::runUntil;

std::string socketPath(const char* name) { return paths::join(paths::tempDir(), name); }

TEST(SingleInstance, ALaterStartHandsItsMessageToTheRunningOne) {
  std::vector<std::string> received;
  auto running = SingleInstance::listen(socketPath("a.sock"), [&](const std::string& m) { received.push_back(m); });
  ASSERT_NE(running, nullptr);
  EXPECT_EQ(SingleInstance::listen(socketPath("a.sock"), {}), nullptr) << "the socket is the running one's";
  // The later start runs its hand-over while the running one's loop goes on
  // (here: the same process, so its loop turns while the client waits).
  bool handed = false;
  std::thread later([&] { handed = SingleInstance::handOver(socketPath("a.sock"), "yarvo:http://example.invalid/a.mp3"); });
  const bool arrived = runUntil([&] { return !received.empty(); }, 5);
  later.join();
  ASSERT_TRUE(arrived);
  EXPECT_TRUE(handed);
  EXPECT_EQ(received, std::vector<std::string>{"yarvo:http://example.invalid/a.mp3"});
}

TEST(SingleInstance, NobodyRunningTakesNothingAndAStaleSocketIsReplaced) {
  EXPECT_FALSE(SingleInstance::handOver(socketPath("none.sock"), "x"));
  std::ofstream(socketPath("stale.sock")) << "";
  auto running = SingleInstance::listen(socketPath("stale.sock"), {});
  EXPECT_NE(running, nullptr);
}

}  // namespace
}  // namespace yarvo::platform::desktop
