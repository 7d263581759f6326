/*
 * Drives the player controller against a fake player-protocol server on the loopback interface and
 * compares, byte by byte, what comes back. Most tests open a ControllerSession, wait for its
 * hello, send frames and then read the events of the STAT answers in order. Connection changes and
 * notifications arrive through the run loop, so a check waits with runUntil, or runs the loop
 * briefly to show that nothing more comes. The gain test needs no connection and calls the payload
 * parser directly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "ControllerHarness.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/Text.h"
#include "player/AudioStreamer.h"
#include "player/PacketUtilities.h"
#include "support/LoopbackTcpServer.h"

namespace yarvo {
namespace {

using Strm = test::FakePlayerProtoServer::Strm;
using test::ControllerSession;
using Events = std::vector<std::string>;

// Takes ints so that values above 0x7F can be listed without a narrowing error. Appending one char
// at a time keeps zero bytes, which a C string literal would end at.
std::string bytes(std::initializer_list<int> list) {
  std::string out;
  for (int b : list) out.push_back(static_cast<char>(b));
  return out;
}

// Offsets 0 to 43 are the fixed part, and the capability text fills the rest: 44 + 50 = 94 bytes
// for the lossless player, 44 + 38 = 82 for the other. The model "iPod touch" goes out as "iPod",
// cut at the space.
TEST(NetPlayerProtocol, HelloFrameCarriesTheTableLayout) {
  struct Case {
    bool lossless;
    std::string model;
    size_t total;
    // The length field leaves out the opcode and itself, four bytes each: 94 - 8 = 86.
    uint32_t length;
    std::string tail;
  } cases[] = {
      {true, "iPad", 94, 86, "alc,aac,ogg,flc,mp3,pcm,Model=Yarvo,ModelName=iPad"},
      {false, "iPod touch", 82, 74, "aac,ogg,mp3,Model=Yarvo,ModelName=iPod"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    ControllerSession session(c.lossless, c.model);
    ASSERT_TRUE(session.waitForHello());
    const std::string hello = session.server.frames()[0].raw;
    ASSERT_EQ(hello.size(), c.total);
    EXPECT_EQ(hello.substr(0, 4), "HELO");
    EXPECT_EQ(PacketUtilities::unpackN4(hello, 4), c.length);
    EXPECT_EQ(hello[8], 12);  // device id
    EXPECT_EQ(hello[9], 0);   // revision
    EXPECT_EQ(hello.substr(10, 6), bytes({0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}));
    EXPECT_EQ(hello.substr(16, 16), std::string(reinterpret_cast<const char*>(test::kTestId.data()), 16));
    EXPECT_EQ(hello.substr(32, 2), bytes({0x1F, 0xFF}));
    EXPECT_EQ(hello.substr(34, 8), std::string(8, '\0'));
    EXPECT_EQ(hello.substr(42, 2), "EN");
    EXPECT_EQ(hello.substr(44), c.tail);
    EXPECT_TRUE(session.controller.connected());
    session.controller.disconnect();
  }
}

// Where the device has no hardware address (loopback only) a kept random
// one stands in: two such machines are two players to the server.
TEST(NetPlayerProtocol, TheHelloNeverCarriesAnAllZeroPlayerId) {
  const auto env = NetPlayerController::defaultEnvironment();
  const NetworkUtilities::MacBytes mac = env.macAddress();
  // A value-initialised MacBytes is all zeros, the id that several machines without an address
  // would share.
  EXPECT_NE(mac, NetworkUtilities::MacBytes{});
  EXPECT_EQ(env.macAddress(), mac) << "the same at every hello";
  EXPECT_EQ(NetworkUtilities::getMacAddressAsStringForAdaptor("en0"),
            platform::formatText("%02x:%02x:%02x:%02x:%02x:%02x", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]));
}

// The answer's event is the opcode of the frame itself, and an opcode the player does not know,
// such as "xyzw", is answered like the others.
TEST(NetPlayerProtocol, EveryFrameIsAnsweredWithAStatOfItsOpcode) {
  ControllerSession session;
  ASSERT_TRUE(session.waitForHello());
  for (const char* op : {"audg", "aude", "serv", "xyzw"}) {
    // 18 bytes make a full audg payload: 8 of old gains, 2 flag bytes, 8 of new gains.
    ASSERT_TRUE(session.server.send(op, std::string(18, '\x01')));
  }
  ASSERT_TRUE(session.waitForStats(4));
  EXPECT_EQ(session.server.statEvents(), (Events{"audg", "aude", "serv", "xyzw"}));
  EXPECT_EQ(session.connectedPosts, 0) << "only strm frames make the player connected";
  ASSERT_TRUE(session.controller.streamer());
  EXPECT_TRUE(session.controller.streamer()->isIdle());
}

// A 't' command yields two STAT frames: the STMt it asks for, then the "strm" answer that other
// strm commands get too. Both are picked out from behind the hello by their opcode.
TEST(NetPlayerProtocol, StatFrameCarriesTheTableLayout) {
  ControllerSession session;
  ASSERT_TRUE(session.waitForHello());
  Strm t;
  t.command = 't';
  // For 't' the replay gain slot holds the server's time stamp. Four different bytes with the top
  // bit set would show a wrong byte order or a lost high half.
  t.replayGain = 0xCAFEBABE;
  ASSERT_TRUE(session.server.sendStrm(t));
  ASSERT_TRUE(session.waitForStats(2));
  const auto frames = session.server.frames();
  std::vector<std::string> stats;
  for (const auto& f : frames) {
    if (f.opcode == "STAT") stats.push_back(f.raw);
  }
  ASSERT_EQ(stats.size(), 2u);
  const std::string& stmt = stats[0];
  ASSERT_EQ(stmt.size(), 61u);
  EXPECT_EQ(stmt.substr(0, 4), "STAT");
  // 61 bytes in the frame less 8 for opcode and length.
  EXPECT_EQ(PacketUtilities::unpackN4(stmt, 4), 53u);
  EXPECT_EQ(stmt.substr(8, 4), "STMt");
  EXPECT_EQ(stmt.substr(12, 3), std::string(3, '\0'));
  EXPECT_EQ(PacketUtilities::unpackN4(stmt, 15), 2048u * 24) << "buffer size while no buffer is sized";
  EXPECT_EQ(PacketUtilities::unpackN4(stmt, 19), 0u);
  EXPECT_EQ(stmt.substr(23, 8), std::string(8, '\0'));
  EXPECT_EQ(PacketUtilities::unpackN2(stmt, 31), 0xFFFF);
  EXPECT_LT(PacketUtilities::unpackN4(stmt, 33), 10000u) << "jiffies: milliseconds of this session";
  EXPECT_EQ(PacketUtilities::unpackN4(stmt, 37), 2048u * 24);
  EXPECT_EQ(PacketUtilities::unpackN4(stmt, 41), 0u);
  EXPECT_EQ(PacketUtilities::unpackN4(stmt, 45), 0u);
  EXPECT_EQ(PacketUtilities::unpackN2(stmt, 49), 0);
  EXPECT_EQ(PacketUtilities::unpackN4(stmt, 51), 0u);
  EXPECT_EQ(PacketUtilities::unpackN4(stmt, 55), 0xCAFEBABEu) << "the server time stamp comes back";
  EXPECT_EQ(PacketUtilities::unpackN2(stmt, 59), 0);
  EXPECT_EQ(stats[1].substr(8, 4), "strm");
  EXPECT_EQ(PacketUtilities::unpackN4(stats[1], 55), 0u) << "only STMt of 't' carries the time stamp";
  EXPECT_TRUE(session.controller.respondedToServer());
}

// The cases share one session, so seen marks where the answers of the current command begin: after
// 'p' it is 2, after 'u' 4. The closing "strm" shows that the command has been dealt with.
TEST(NetPlayerProtocol, StrmSubCommandsWithoutAStreamAnswerTheirEvents) {
  struct Case {
    char command;
    Events events;
  } cases[] = {
      {'p', {"STMp", "strm"}},         {'u', {"STMr", "strm"}}, {'q', {"STMf", "strm"}},
      {'f', {"STMf", "STMp", "strm"}}, {'a', {"strm"}},         {'z', {"strm"}},
  };
  ControllerSession session;
  ASSERT_TRUE(session.waitForHello());
  size_t seen = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.command));
    Strm s;
    s.command = c.command;
    ASSERT_TRUE(session.server.sendStrm(s));
    ASSERT_TRUE(session.waitForStats(seen + c.events.size()));
    EXPECT_EQ(session.statsFrom(seen), c.events);
    seen += c.events.size();
  }
  // Gives a surplus notification time to arrive before the count is read.
  platform::runloop::runFor(0.05);
  EXPECT_EQ(session.connectedPosts, 1) << "PLAYERCONNECTED once per session";
}

// The payload begins like a start command, yet three bytes cannot hold one. The frame is still
// answered, no stream starts and the connection stays up.
TEST(NetPlayerProtocol, ShortStrmFrameIsAnsweredAndChangesNothing) {
  ControllerSession session;
  ASSERT_TRUE(session.waitForHello());
  ASSERT_TRUE(session.server.send("strm", "s1m"));  // too short for a stream start
  ASSERT_TRUE(session.waitForStats(1));
  EXPECT_EQ(session.server.statEvents(), (Events{"strm"}));
  EXPECT_TRUE(session.controller.streamer()->isIdle());
  EXPECT_TRUE(session.controller.connected());
}

// Bytes that are no frame break the connection at once, however many bytes
// their length claims, and the session starts again as after a lost
// connection (the server object reconnects on PLAYERDISCONNECTED).
TEST(NetPlayerProtocol, BytesThatAreNoFrameLeadToAReconnectWithinASecond) {
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty frame", std::string("\x00\x00", 2)},
      {"shorter than an opcode", std::string("\x00\x02st", 4)},
      {"longer than any server frame", std::string("\xFF\xF0strm", 6)},
      {"command of no letters", std::string("\x12\x34\x00\xFF\x10\x20", 6)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ControllerSession session;
    platform::Trackable reconnector;
    // Plays the part of the server object: without an observer that connects again, the session
    // would stay down after the break.
    platform::NotificationCenter::defaultCenter().addObserver(
        &reconnector, kPlayerDisconnectedNotification, nullptr,
        [&](const platform::Notification&) { session.controller.initSingleton("127.0.0.1", true); });
    ASSERT_TRUE(session.waitForHello());
    ASSERT_TRUE(platform::runloop::runUntil([&] { return session.controller.connected(); }, 5));
    ASSERT_TRUE(session.server.sendRaw(c.bytes));
    // The second connection has to be up within a second, which a client waiting for the 65520
    // claimed bytes would not manage.
    ASSERT_TRUE(platform::runloop::runUntil(
        [&] { return session.server.connectionCount() == 2 && session.controller.connected(); }, 1.0));
    EXPECT_EQ(session.disconnectedPosts, 1);
    EXPECT_TRUE(session.server.statEvents().empty()) << "no frame was answered";
    // The new connection works: its hello arrived and a frame is answered.
    ASSERT_TRUE(platform::runloop::runUntil([&] { return session.server.frames().size() == 2; }, 5));
    EXPECT_EQ(session.server.frames()[1].opcode, "HELO");
    ASSERT_TRUE(session.server.send("aude", std::string(2, '\x01')));
    ASSERT_TRUE(session.waitForStats(1));
    EXPECT_EQ(session.server.statEvents(), (Events{"aude"}));
    // The callback refers to this turn's session, so it is taken off before that session goes
    // away.
    platform::NotificationCenter::defaultCenter().removeObserver(&reconnector);
  }
}

// New gains are 16.16 fixed point and old ones count in 128ths: 0x8000 / 0x10000 = 0.5 and 96 /
// 128 = 0.75. The louder side decides, 0x30000 (3.0) is held to 1.0, and a zero flag byte gives
// 1.0 whatever the gains say. With 10 bytes the new gains are absent, so the old ones count even
// though the flag is set.
TEST(NetPlayerProtocol, AudgGainIsTheNewFieldsWhenPresentElseTheOldOnes) {
  auto be4 = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
  auto audg = [&](uint32_t oldGain, char dvc, uint32_t newLeft, uint32_t newRight) {
    // The braces make a string of two chars; with parentheses the first value would be a repeat
    // count.
    return be4(oldGain) + be4(oldGain) + std::string{dvc, char(255)} + be4(newLeft) + be4(newRight);
  };
  struct Case {
    const char* what;
    std::string payload;
    std::optional<double> gain;
  } cases[] = {
      {"new gains", audg(128, 1, 0x8000, 0x8000), 0.5},
      {"new gains, the louder side", audg(128, 1, 0x1000, 0x4000), 0.25},
      {"new gains above unity", audg(128, 1, 0x30000, 0x30000), 1.0},
      {"digital volume control off", audg(10, 0, 0x1000, 0x1000), 1.0},
      {"old gains only", be4(96) + be4(96), 0.75},
      {"old gains with the flag bytes", be4(32) + be4(32) + std::string{1, 0}, 0.25},
      {"too short", be4(64), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto gain = NetPlayerController::gainOfAudg(c.payload);
    // Asserted first, because both optionals are dereferenced below.
    ASSERT_EQ(gain.has_value(), c.gain.has_value());
    if (gain) {
      EXPECT_DOUBLE_EQ(*gain, *c.gain);
    }
  }
}

// Losing the connection clears the whole session state, the streamer included, and not just the
// connected flag.
TEST(NetPlayerProtocol, LostConnectionPostsDisconnectedAndEndsTheSession) {
  ControllerSession session;
  ASSERT_TRUE(session.waitForHello());
  ASSERT_TRUE(platform::runloop::runUntil([&] { return session.controller.connected(); }, 5));
  session.server.closeClient();
  ASSERT_TRUE(platform::runloop::runUntil([&] { return session.disconnectedPosts == 1; }, 5));
  EXPECT_FALSE(session.controller.connected());
  EXPECT_FALSE(session.controller.streamer());
  EXPECT_FALSE(session.controller.isPlaying());
  EXPECT_FALSE(session.controller.respondedToServer());
}

TEST(NetPlayerProtocol, RefusedConnectionIsKeptAsErrorWithoutNotification) {
  const test::RefusingPort closed;
  auto& controller = NetPlayerController::sharedNetPlayerController();
  int posts = 0;
  platform::Trackable observer;
  platform::NotificationCenter::defaultCenter().addObserver(
      &observer, kPlayerDisconnectedNotification, nullptr, [&](const platform::Notification&) { ++posts; });
  NetPlayerController::Environment env;
  env.controlPort = closed.port();
  controller.setEnvironment(env);
  controller.initSingleton("127.0.0.1", true);
  ASSERT_TRUE(platform::runloop::runUntil([&] { return !controller.error().empty(); }, 5));
  // The error is set by now; a notification posted after it would still be counted here.
  platform::runloop::runFor(0.05);
  EXPECT_FALSE(controller.connected());
  EXPECT_EQ(posts, 0);
  controller.disconnect();
  // Disconnecting clears the error as well, so the shared controller does not carry it into a
  // later test.
  EXPECT_TRUE(controller.error().empty());
}

TEST(NetPlayerProtocol, StreamThatCannotOpenReportsIdleThenUnderrunOnceAtTheNextTick) {
  // Set before the session exists, so that the status timer moves only by the advances below.
  platform::Scheduler::main().useVirtualClock(true);
  const test::RefusingPort closed;
  ControllerSession session;
  ASSERT_TRUE(session.waitForHello());
  Strm s;
  s.serverPort = closed.port();
  s.request = "GET /nothing HTTP/1.0\r\n\r\n";
  ASSERT_TRUE(session.server.sendStrm(s));
  ASSERT_TRUE(session.waitForEvent("STMd", 0));
  // These are six events, so the underrun that the first tick adds stands at index 6. The second
  // tick must not add another.
  EXPECT_EQ(session.server.statEvents(), (Events{"STMc", "STMf", "STMh", "STMt", "strm", "STMd"}));
  platform::Scheduler::main().advance(1.0);
  ASSERT_TRUE(session.waitForStats(7));
  platform::Scheduler::main().advance(1.0);
  platform::runloop::runFor(0.1);
  EXPECT_EQ(session.statsFrom(6), (Events{"STMu"}));
}

TEST(NetPlayerProtocol, ByeIsSentOnlyWhileConnectedAndEndsConnected) {
  ControllerSession session;
  ASSERT_TRUE(session.waitForHello());
  ASSERT_TRUE(platform::runloop::runUntil([&] { return session.controller.connected(); }, 5));
  session.controller.generateBye();
  ASSERT_TRUE(platform::runloop::runUntil([&] { return session.server.frames().size() == 2; }, 5));
  // Opcode and a length of zero. The explicit size 8 keeps the four zero bytes, at which the
  // literal would otherwise end.
  EXPECT_EQ(session.server.frames()[1].raw, std::string("BYE!\0\0\0\0", 8));
  ASSERT_TRUE(platform::runloop::runUntil([&] { return !session.controller.connected(); }, 5));
  // Called without a connection, this must leave the server's count at two: the hello and the
  // first bye.
  session.controller.generateBye();
  platform::runloop::runFor(0.05);
  EXPECT_EQ(session.server.frames().size(), 2u);
}

}  // namespace
}  // namespace yarvo
