/*
 * Runs the protocol client against a fake server on loopback addresses and checks what each side
 * sees: hellos, answers to frames, retries and moves to another server. The fixture supplies the
 * client, the server and the count of scheduled tasks that remain when nothing is waiting. Delays
 * are passed with advance, while running the loop lets socket traffic arrive, so a timed check
 * usually needs both in that order. A frame sent to the client is judged by the status events that
 * come back: its opcode if nobody handled it, nothing if it was handled or dropped.
 */
#include <gtest/gtest.h>

#include "DormantHarness.h"
#include "platform/foundation/Trackable.h"
#include "player/PacketUtilities.h"
#include "player/dormant/YVPlayerProtoCodec.h"
#include "support/LogCapture.h"
#include "support/LoopbackTcpServer.h"

namespace yarvo {
namespace {

using Events = std::vector<std::string>;
using test::bytes;
using test::DormantClient;
using test::FakePlayerProtoServer;

// A subscriber that records the messages it gets and answers as told.
struct Subscriber : platform::Trackable {
  // True tells the client that the frame was handled, which keeps it from reporting the opcode
  // back to the server.
  bool answer = false;
  std::vector<Value> messages;
  bool handle(const Value& message) {
    messages.push_back(message);
    return answer;
  }
};

// The capability text at the end of a hello payload.
std::string capabilitiesOf(const FakePlayerProtoServer::ClientFrame& helo) { return helo.payload.substr(36); }

TEST_F(DormantClient, HelloWhenTheConnectionOpens) {
  ASSERT_TRUE(connectToFake());
  const auto frames = server.frames();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].opcode, "HELO");
  // The address follows the device id and the revision, so it fills payload bytes 2 to 7.
  EXPECT_EQ(frames[0].payload.substr(2, 6), bytes({0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}));
  EXPECT_EQ(frames[0].payload.substr(24, 2), bytes({0, 0})) << "a first connect is no reconnect";
  EXPECT_EQ(capabilitiesOf(frames[0]), "Model=yarvo,ModelName=Yarvo,Firmware=1.2-beta");
  EXPECT_EQ(proto->sState(), YVTCPStream::kConnected);
  EXPECT_EQ(proto->server(), home);
  EXPECT_EQ(proto->lastServerIP(), "127.0.0.1");
  EXPECT_EQ(proto->getServerIp(), 0x7F000001u);
}

TEST_F(DormantClient, UnansweredConnectIsTriedAgainEvery5Seconds) {
  // Nobody listens on this port, so the first tries are refused until a server is started on the
  // same port further down.
  const uint16_t port = test::LoopbackTcpServer::unusedPort();
  proto->setControlPort(port);
  home = YVServer::initWithURLString("127.0.0.1");
  proto->connect(home);
  platform::runloop::runFor(0.2);  // the refusal arrives
  // A refused connection leaves the client connecting, not disconnected, because the next try is
  // already due.
  EXPECT_EQ(proto->sState(), YVTCPStream::kConnecting);
  advance(5);  // one more refused try
  platform::runloop::runFor(0.2);

  FakePlayerProtoServer late("127.0.0.1", port);
  // The last try was at 5 seconds, so the next is due at 10. This stops at 9.8, and the 0.3 below
  // passes the mark.
  advance(4.8);
  platform::runloop::runFor(0.3);
  EXPECT_EQ(late.connectionCount(), 0u) << "no try between two of them";
  advance(0.3);
  ASSERT_TRUE(platform::runloop::runUntil([&] { return !late.frames().empty(); }, 5));
  EXPECT_EQ(late.frames()[0].opcode, "HELO");
  EXPECT_TRUE(proto->isConnected());
  // Long enough for six more retry periods, so a retry timer left running after the connection
  // opened would show as a second connection.
  advance(30);
  platform::runloop::runFor(0.2);
  EXPECT_EQ(late.connectionCount(), 1u) << "a connection that opened is kept";
}

TEST_F(DormantClient, FramesNobodyHandlesAreAnsweredWithTheirOpcode) {
  ASSERT_TRUE(connectToFake());
  Subscriber declines;
  Subscriber takes;
  takes.answer = true;
  proto->subscribeToOpcode("abcd", &declines, &Subscriber::handle);
  proto->subscribeToOpcode("efgh", &declines, &Subscriber::handle);
  // Subscribed after the one that declines: a refusal by the first must not keep the second from
  // being asked, and one YES is enough for the frame to count as handled.
  proto->subscribeToOpcode("efgh", &takes, &Subscriber::handle);

  EXPECT_EQ(exchange("test", "1234"), Events{}) << "a test frame is dropped";
  EXPECT_EQ(exchange("abcd", "x"), Events{"abcd"}) << "no subscriber answered YES";
  EXPECT_EQ(exchange("efgh", "y"), Events{}) << "one answered YES; both ran";
  EXPECT_EQ(exchange("ijkl", ""), Events{"ijkl"}) << "no subscriber";
  // One message from "abcd" and one from "efgh"; the other subscriber saw only the latter.
  ASSERT_EQ(declines.messages.size(), 2u);
  EXPECT_EQ(YVPlayerProtoCodec::bytesOf(declines.messages[0]["data"]), "abcdx");
  EXPECT_EQ(takes.messages.size(), 1u);

  EXPECT_TRUE(proto->unSubscribeToOpcode("efgh", &takes, &Subscriber::handle));
  // The pair was removed by the call before, so there is nothing left to remove and the answer is
  // false.
  EXPECT_FALSE(proto->unSubscribeToOpcode("efgh", &takes, &Subscriber::handle));
  // The declining subscriber is still registered for this opcode, but without a YES the opcode is
  // reported again.
  EXPECT_EQ(exchange("efgh", "z"), Events{"efgh"});
}

TEST_F(DormantClient, FramesArriveInPiecesAndLongOnesWhole) {
  ASSERT_TRUE(connectToFake());
  Subscriber s;
  s.answer = true;
  proto->subscribeToOpcode("long", &s, &Subscriber::handle);
  const std::string body = "long" + std::string(3000, 'x');
  std::string wire;
  // Server frames start with a two-byte length that counts opcode and body. Here it is 3004, or
  // 0x0B 0xBC, and the first piece below ends between those two bytes.
  PacketUtilities::packN2(wire, 0, static_cast<uint16_t>(body.size()));
  wire += body;
  // The length split in two, then the body in three pieces.
  for (const std::string& piece : {wire.substr(0, 1), wire.substr(1, 1000), wire.substr(1001, 1500), wire.substr(2501)}) {
    ASSERT_TRUE(server.sendRaw(piece));
    // Running the loop between pieces gives the client a chance to read each one separately; sent
    // back to back they could arrive as one.
    platform::runloop::runFor(0.05);
  }
  EXPECT_EQ(eventsUntilMarker(server.statEvents().size()), Events{});
  ASSERT_EQ(s.messages.size(), 1u);
  EXPECT_EQ(YVPlayerProtoCodec::bytesOf(s.messages[0]["data"]), body);
}

TEST_F(DormantClient, FramesShorterThanTheirOpcodeAreDropped) {
  ASSERT_TRUE(connectToFake());
  test::LogCapture log;
  const size_t before = server.statEvents().size();
  // Two frames in one write: length 2 with "ab", then length 0 with nothing. The reader must step
  // over exactly those bytes, or the marker frame that follows would be misread.
  ASSERT_TRUE(server.sendRaw(bytes({0, 2, 'a', 'b', 0, 0})));
  EXPECT_EQ(eventsUntilMarker(before), Events{}) << "both short frames dropped, the next one read";
  EXPECT_EQ(log.count("PlayerProto: a frame of 2 bytes has no opcode; dropped"), 1);
  EXPECT_EQ(log.count("PlayerProto: a frame of 0 bytes has no opcode; dropped"), 1);
  EXPECT_TRUE(proto->isConnected());
}

TEST_F(DormantClient, AFrameCutByTheServerLeavesTheNextConnectionClean) {
  ASSERT_TRUE(connectToFake());
  // Announces 40 bytes but delivers 3. If the client kept the partial frame, the next connection's
  // first 37 bytes would be taken as its rest.
  ASSERT_TRUE(server.sendRaw(bytes({0, 40, 's', 't', 'r'})));
  platform::runloop::runFor(0.05);
  server.closeClient();
  ASSERT_TRUE(platform::runloop::runUntil([&] { return proto->sState() == YVTCPStream::kConnecting; }, 5));
  advance(YVTCPStream::kReconnectDelay);
  // Waits for the second hello as well as the connected state, so the exchange below runs on the
  // new connection.
  ASSERT_TRUE(platform::runloop::runUntil([&] { return proto->isConnected() && server.frames().size() == 2; }, 5));
  EXPECT_EQ(exchange("abcd", ""), Events{"abcd"}) << "read as a frame of its own";
}

TEST_F(DormantClient, DscoDisconnectsForGood) {
  ASSERT_TRUE(connectToFake());
  ASSERT_TRUE(server.send("dsco", ""));
  ASSERT_TRUE(platform::runloop::runUntil([&] { return server.clientGone(); }, 5));
  EXPECT_EQ(proto->sState(), YVTCPStream::kDisconnected);
  // Back at the fixture's baseline, which a waiting reconnect would raise.
  EXPECT_EQ(platform::Scheduler::main().pendingCount(), baselinePending) << "no retry left";
  // Sending without a connection reports failure to the caller.
  EXPECT_FALSE(proto->send(Value{{"opcode", "BYE!"}}));
  advance(60);
  platform::runloop::runFor(0.2);
  EXPECT_EQ(server.connectionCount(), 1u);
  EXPECT_EQ(server.statEvents(), Events{}) << "dsco is handled: no status";
}

TEST_F(DormantClient, ServMovesToTheGivenServerWithTheSyncGroupInOneHello) {
  ASSERT_TRUE(connectToFake());
  // Uses the same port on a second loopback address, because a serv frame carries an address but
  // no port, and the client goes on using its control port.
  FakePlayerProtoServer other("127.0.0.2", server.port());
  // Four address bytes, one more byte, then the 11 characters of the sync group.
  ASSERT_TRUE(server.send("serv", bytes({127, 0, 0, 2, 0}) + "0123456789a"));
  // The new server's hello is awaited first, then the end of the old connection; both must happen,
  // in whichever order they arrive.
  ASSERT_TRUE(platform::runloop::runUntil([&] { return !other.frames().empty(); }, 5));
  ASSERT_TRUE(platform::runloop::runUntil([&] { return server.clientGone(); }, 5));
  const auto helo = other.frames()[0];
  EXPECT_EQ(helo.opcode, "HELO");
  // The group is added at the end of the usual text, after the entries that each hello carries.
  EXPECT_EQ(capabilitiesOf(helo), "Model=yarvo,ModelName=Yarvo,Firmware=1.2-beta,SyncgroupID=0123456789a");
  ASSERT_TRUE(proto->server());
  EXPECT_EQ(proto->server()->IP(), "127.0.0.2");
  EXPECT_TRUE(proto->server()->manualServerConfig());
  EXPECT_EQ(proto->getServerIp(), 0x7F000002u);

  // The next hello, after the server closed, carries no sync group.
  other.closeClient();
  ASSERT_TRUE(platform::runloop::runUntil([&] { return proto->sState() == YVTCPStream::kConnecting; }, 5));
  // The server closed the connection, so the client waits its usual 5 seconds before it tries
  // again, now at the new address.
  advance(5);
  ASSERT_TRUE(platform::runloop::runUntil([&] { return other.frames().size() >= 2; }, 5));
  EXPECT_EQ(capabilitiesOf(other.frames()[1]), "Model=yarvo,ModelName=Yarvo,Firmware=1.2-beta");
  EXPECT_EQ(other.frames()[1].payload.substr(24, 2), bytes({0x00, 0x00})) << "nothing streams";
}

TEST_F(DormantClient, ServToTheConnectedServerKeepsTheConnection) {
  ASSERT_TRUE(connectToFake());
  test::LogCapture log;
  // Names the address the client is already connected to, so the frame is handled without a second
  // connection or a status event.
  ASSERT_TRUE(server.send("serv", bytes({127, 0, 0, 1, 0}) + "0123456789a"));
  EXPECT_EQ(eventsUntilMarker(0), Events{});
  EXPECT_EQ(log.count("YVPlayerProto:_connectToAddr - already connected to 127.0.0.1"), 1);
  EXPECT_EQ(server.connectionCount(), 1u);
}

TEST_F(DormantClient, ConnectByNumber) {
  test::LogCapture log;
  // 0 asks for the last server address. None is stored yet, so the request is only logged and the
  // state stays idle.
  proto->connectIp(0);
  EXPECT_EQ(log.count("no last server ip address stored - ignore connection request"), 1);
  EXPECT_EQ(proto->sState(), YVTCPStream::kIdle);
  proto->connectIp(1);
  EXPECT_TRUE(log.mentions("no cloud player host configured")) << "the cloud hosts are settings";

  // The second number becomes the last address; 0 then connects there.
  proto->connectIp(0, 0x7F000001);
  EXPECT_EQ(proto->lastServerIP(), "127.0.0.1");
  ASSERT_TRUE(waitForFrames(1));
  EXPECT_EQ(server.frames()[0].opcode, "HELO");
  ASSERT_TRUE(proto->server());
  // The server object built from the bare number gets an http address with port 9000, separate
  // from the control port used for the frames.
  EXPECT_EQ(proto->server()->urlIdentity(), "http://127.0.0.1:9000");
}

TEST_F(DormantClient, RequestedReconnectWaitsOneToFiveSeconds) {
  ASSERT_TRUE(connectToFake());
  proto->_handleDisconnect("a test");
  ASSERT_TRUE(platform::runloop::runUntil([&] { return server.clientGone(); }, 5));
  EXPECT_EQ(proto->sState(), YVTCPStream::kConnecting);
  // Just under the shortest wait of 1 second, so no new connection may exist whatever delay was
  // picked.
  advance(0.99);
  platform::runloop::runFor(0.2);
  EXPECT_EQ(server.connectionCount(), 1u);
  // Together with the 0.99 this makes 5 seconds, the longest wait, so the reconnect must have come
  // due by now.
  advance(4.01);
  ASSERT_TRUE(waitForFrames(2));
  EXPECT_EQ(server.connectionCount(), 2u);
  EXPECT_EQ(server.frames()[1].opcode, "HELO");

  // After a disconnect that was asked for, nothing reconnects.
  proto->disconnect();
  // The same call that scheduled a reconnect above must do nothing once disconnect has been
  // called; 10 seconds is twice the longest wait.
  proto->_handleDisconnect("another test");
  advance(10);
  platform::runloop::runFor(0.2);
  EXPECT_EQ(server.connectionCount(), 2u);
}

TEST_F(DormantClient, DisconnectedOrDestroyedLeavesNothingPending) {
  ASSERT_TRUE(connectToFake());
  server.closeClient();
  ASSERT_TRUE(platform::runloop::runUntil([&] { return proto->sState() == YVTCPStream::kConnecting; }, 5));
  EXPECT_GT(platform::Scheduler::main().pendingCount(), baselinePending) << "the retry waits";
  // Disconnecting must cancel the waiting retry at once, not merely ignore it when it fires; the
  // pending count shows the difference.
  proto->disconnect();
  EXPECT_EQ(platform::Scheduler::main().pendingCount(), baselinePending);

  proto->connect();
  proto->_handleDisconnect("going away");
  EXPECT_GT(platform::Scheduler::main().pendingCount(), baselinePending);
  // Destroying the client while a reconnect is scheduled must remove that task too, otherwise it
  // would fire for an object that no longer exists.
  proto.reset();
  EXPECT_EQ(platform::Scheduler::main().pendingCount(), baselinePending);
}

TEST_F(DormantClient, BadMessagesAreLoggedNotFatal) {
  ASSERT_TRUE(connectToFake());
  test::LogCapture log;
  EXPECT_FALSE(proto->send(Value{{"event", "STMt"}}));
  EXPECT_FALSE(proto->send(Value{{"opcode", "STAT"}, {"event", "STMt"}}));
  // An opcode whose encoder is only a logged notice is still sent, unlike the two messages above,
  // which lack an opcode or required fields.
  EXPECT_TRUE(proto->send(Value{{"opcode", "BODY"}}));
  EXPECT_EQ(log.count("PlayerProto:_encode_BODY - TODO - still missing"), 1);
  EXPECT_TRUE(proto->isConnected());
  // A hello without a version creates no protocol object; the caller gets null and the log names
  // the lacking key.
  EXPECT_FALSE(YVPlayerProto::initWithHeloPacket(Value{{"mac", "00:00:00:00:00:01"}}));
  EXPECT_TRUE(log.mentions("the hello lacks \"version\""));
}

TEST(DormantOpcodeFunction, WeakTargetAndMatchByTarget) {
  // Held by a unique_ptr so that the target can be destroyed while the function object still
  // refers to it.
  auto subscriber = std::make_unique<Subscriber>();
  subscriber->answer = true;
  const auto function = YVSPOpcodeFunction::opcodeFunctionWithTarget(subscriber.get(), &Subscriber::handle);
  EXPECT_TRUE(function.execute(Value{{"a", 1}}));
  EXPECT_TRUE(function.isAction(&Subscriber::handle, subscriber.get()));
  Subscriber other;
  // The method is the same but the target differs, so this is no match: both must agree.
  // Unsubscribing one object therefore need not touch another.
  EXPECT_FALSE(function.isAction(&Subscriber::handle, &other));
  subscriber.reset();
  EXPECT_FALSE(function.execute(Value{{"a", 2}})) << "a target that is gone is not called";
  // The status callback treats a lost target the same way, giving a null value where execute gives
  // false.
  EXPECT_TRUE(function.executeStatusCallbackForEvent("STMt", Value()).is_null());
}

}  // namespace
}  // namespace yarvo
