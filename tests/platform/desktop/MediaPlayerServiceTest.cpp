// The MPRIS player on a private session bus, called as the desktop's
// media controls call it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/desktop/MediaPlayerService.h"
#include "platform/foundation/RunLoop.h"
#include "support/DBusPeer.h"

namespace yarvo::platform::desktop {
namespace {

constexpr const char* kName = "org.mpris.MediaPlayer2.yarvo";
constexpr const char* kPath = "/org/mpris/MediaPlayer2";
constexpr const char* kPlayer = "org.mpris.MediaPlayer2.Player";

// The list is compared straight after the last call, without turning the loop in between. A
// command must therefore have reached the callback by the time its call has been answered, and in
// the order of the calls.
TEST(MediaPlayerService, TransportCallsArriveAsCommands) {
  std::vector<MediaPlayerService::Command> commands;
  auto service = MediaPlayerService::start("yarvo", "Yarvo", [&](auto c) { commands.push_back(c); });
  ASSERT_NE(service, nullptr);
  test::DBusPeer desktop;
  ASSERT_TRUE(desktop.connected());
  for (const char* method : {"Play", "Pause", "Stop", "PlayPause", "Next", "Previous"}) {
    EXPECT_TRUE(desktop.call(kName, kPath, kPlayer, method)) << method;
  }
  using C = MediaPlayerService::Command;
  EXPECT_EQ(commands, (std::vector<C>{C::Play, C::Pause, C::Stop, C::PlayPause, C::Next, C::Previous}));
  // Methods it does not have are errors, and change nothing.
  EXPECT_FALSE(desktop.call(kName, kPath, kPlayer, "Shuffle"));
  EXPECT_EQ(commands.size(), 6u);
}

TEST(MediaPlayerService, PropertiesHoldWhatTheSpecificationRequires) {
  // An empty callback is accepted at the start; this test only reads properties and sends no
  // transport call.
  auto service = MediaPlayerService::start("yarvo", "Yarvo", {});
  ASSERT_NE(service, nullptr);
  test::DBusPeer desktop;
  EXPECT_EQ(desktop.property(kName, kPath, "org.mpris.MediaPlayer2", "Identity"), "Yarvo");
  // A property the service lacks reads as null, as NoSuchProperty shows below. Comparing with
  // false therefore also proves that the property is there.
  EXPECT_EQ(desktop.property(kName, kPath, "org.mpris.MediaPlayer2", "CanQuit"), false);
  EXPECT_EQ(desktop.property(kName, kPath, "org.mpris.MediaPlayer2", "HasTrackList"), false);
  EXPECT_EQ(desktop.property(kName, kPath, kPlayer, "PlaybackStatus"), "Stopped");
  EXPECT_EQ(desktop.property(kName, kPath, kPlayer, "CanControl"), true);
  EXPECT_EQ(desktop.property(kName, kPath, kPlayer, "CanSeek"), false);
  EXPECT_EQ(desktop.property(kName, kPath, kPlayer, "Rate"), 1.0);
  EXPECT_TRUE(desktop.property(kName, kPath, kPlayer, "NoSuchProperty").is_null());
  // A status set on the service shows in the very next read from the bus, with no restart and no
  // loop turned here.
  service->setPlaybackStatus(MediaPlayerService::PlaybackStatus::Playing);
  EXPECT_EQ(desktop.property(kName, kPath, kPlayer, "PlaybackStatus"), "Playing");
  service->setPlaybackStatus(MediaPlayerService::PlaybackStatus::Paused);
  EXPECT_EQ(desktop.property(kName, kPath, kPlayer, "PlaybackStatus"), "Paused");
}

TEST(MediaPlayerService, TheNameGoesWithTheServiceAndIsHeldOnce) {
  // The peer is declared outside the block so that it outlives the service and can still ask the
  // bus who owns the name afterwards.
  test::DBusPeer desktop;
  {
    auto service = MediaPlayerService::start("yarvo", "Yarvo", {});
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->busName(), kName);
    EXPECT_TRUE(desktop.nameHasOwner(kName));
  }
  EXPECT_FALSE(desktop.nameHasOwner(kName));
  // Destroying the first service gave its name back to the bus, so a start with the same arguments
  // succeeds within the same process.
  auto again = MediaPlayerService::start("yarvo", "Yarvo", {});
  EXPECT_NE(again, nullptr);
}

}  // namespace
}  // namespace yarvo::platform::desktop
