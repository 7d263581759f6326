/*
 * Checks the UDAP packets byte by byte, the parser on whole and damaged datagrams, and the
 * discovery cycle against a fake player on loopback. In the cycle, a discovery goes out, a player
 * that waits for a server answers, the registry is told, and a get-UUID request follows if the
 * registry has no UUID for that player. Timers follow a virtual clock while packets and answers
 * travel through the real run loop, so a test has to drive both. The shared UDAP object needs its
 * settings and registry in place before discovery starts.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/ValueAccess.h"
#include "server/discovery/UdapPlayerRegistry.h"
#include "server/appstate/YVAppState.h"
#include "server/discovery/YVUDAP.h"
#include "support/FakeUdapResponder.h"
#include "support/LogCapture.h"
#include "support/LoopbackInterfaces.h"
#include "support/model/ModelTestContext.h"

namespace yarvo {
namespace {

using platform::Scheduler;
using test::FakeUdapResponder;

// Takes ints so that values above 0x7F can be listed without a cast; as chars they would be
// narrowing errors where char is signed. Zero bytes are kept, unlike in a plain string literal.
std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// Stands in for the player registry, with its 120-second expiry of players
// that wait for a server.
struct FakePlayers : UdapPlayerRegistry {
  struct Player {
    Value answer;
    std::optional<std::string> uuid;
    double lastSeen = 0;
  };
  std::map<std::string, Player> players;
  std::vector<Value> answers;
  std::vector<std::pair<std::string, std::optional<std::string>>> uuidsSet;
  int cleanups = 0;

  // Creates the player on its first answer and afterwards only refreshes the answer and the time,
  // so a UUID already stored survives later discoveries.
  void waitingPlayerAnswered(const std::string& id, const Value& answer) override {
    answers.push_back(answer);
    Player& player = players[id];
    player.answer = answer;
    player.lastSeen = Scheduler::main().now();
  }
  bool playerHasUUID(const std::string& id) override {
    const auto it = players.find(id);
    return it != players.end() && it->second.uuid.has_value();
  }
  // Every call is recorded, even for an unknown player, but it never creates a player.
  void setPlayerUUID(const std::string& id, const std::optional<std::string>& uuid) override {
    uuidsSet.emplace_back(id, uuid);
    if (const auto it = players.find(id); it != players.end()) it->second.uuid = uuid;
  }
  void cleanupPlayers() override {
    ++cleanups;
    const double now = Scheduler::main().now();
    // The comparison is strict: a player last seen exactly 120 seconds ago stays.
    std::erase_if(players, [now](const auto& entry) { return now - entry.second.lastSeen > 120.0; });
  }
};

// In lower case, as the registry receives it; the parser's own "source" text for the same address
// is in upper case.
constexpr const char* kPlayerId = "00:04:20:1a:2b:3c";
const std::string kDeviceMAC = bytes({0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E});

TEST(UdapPackets, AdvancedDiscoveryCarriesTheDeviceMACAndSequence) {
  YVAppState::setMAC("00:1A:2B:3C:4D:5E");
  // Type and broadcast flag take 2 bytes, the destination 6, the source type 2, the source MAC 6
  // at offset 10, and the sequence number 2 at offset 16, high byte first. The method number is
  // the last 2 bytes, at offset 25, which makes 27 in all. Other tests read packets by these
  // offsets.
  const std::string expected = bytes({0x01, 0x01}) + std::string(6, '\0') + bytes({0x00, 0x01}) + kDeviceMAC +
                               bytes({0x00, 0x05, 0xC0, 0x01, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x09});
  EXPECT_EQ(YVUDAP::createAdvancedDiscover(std::nullopt, 5), expected);
  EXPECT_EQ(expected.size(), 27u);

  const auto getUUID = YVUDAP::createGetUUID(std::string(kPlayerId), 1);
  ASSERT_TRUE(getUUID);
  EXPECT_EQ(*getUUID, bytes({0x00, 0x01, 0x00, 0x04, 0x20, 0x1A, 0x2B, 0x3C, 0x00, 0x01}) + kDeviceMAC +
                          bytes({0x00, 0x01, 0xC0, 0x01, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x0B}));
  // A destination that is no MAC never turns into a broadcast.
  EXPECT_FALSE(YVUDAP::createGetUUID(std::string("not a mac"), 1));
}

TEST(UdapPackets, SourceIsZerosWhileTheDeviceMACIsUnknown) {
  // No device MAC is set in this test; the packet is built all the same.
  const auto packet = YVUDAP::createAdvancedDiscover(std::nullopt, 1);
  ASSERT_TRUE(packet);
  EXPECT_EQ(packet->substr(10, 6), std::string(6, '\0'));
}

TEST(UdapPackets, SetDataPointsAPlayerAtAServer) {
  YVAppState::setMAC("00:1a:2b:3c:4d:5e");
  const auto packet = YVUDAP::createSetData(
      kPlayerId, 1, {{"server_address", bytes({0, 0, 0, 0})}, {"slimserver_address", bytes({192, 168, 1, 20})}});
  ASSERT_TRUE(packet);
  const std::string header = bytes({0x00, 0x01, 0x00, 0x04, 0x20, 0x1A, 0x2B, 0x3C, 0x00, 0x01}) + kDeviceMAC +
                             bytes({0x00, 0x01, 0xC0, 0x01, 0x01, 0x00, 0x01, 0x00, 0x01});
  // After the 27-byte header, which ends in method 6, come 32 zero bytes, a count of 2, and then
  // for each parameter a 2-byte number, a 2-byte length and the value. 0x47 is server_address and
  // 0x4F is slimserver_address.
  const std::string expected = header + bytes({0x00, 0x06}) + std::string(32, '\0') + bytes({0x00, 0x02}) +
                               bytes({0x00, 0x47, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00}) +
                               bytes({0x00, 0x4F, 0x00, 0x04, 0xC0, 0xA8, 0x01, 0x14});
  EXPECT_EQ(*packet, expected);
}

TEST(UdapPackets, SetDataValuesAndRefusals) {
  // No expected bytes means that no packet may be built. One forbidden parameter spoils the whole
  // request: the row that pairs a valid address with "hostname" yields nothing, not a packet with
  // the address alone. An empty list and a destination with too few parts are refused too.
  struct Case {
    std::string destination;
    YVUDAP::SetDataParams params;
    std::optional<std::string> fieldBytes;  // the one parameter's value as sent
  } cases[] = {
      {kPlayerId, {{"slimserver_address", bytes({10, 0, 0, 1})}}, bytes({10, 0, 0, 1})},
      {kPlayerId, {{"slimserver_address", bytes({10, 0})}}, bytes({10, 0, 0, 0})},        // padded
      {kPlayerId, {{"slimserver_address", bytes({1, 2, 3, 4, 5})}}, std::string(4, '\0')},  // too long
      {kPlayerId, {{"server_address", ""}}, std::string(4, '\0')},                        // empty
      // Only the two server-address parameters may ever be set.
      {kPlayerId, {{"wpa_psk", "secret"}}, std::nullopt},
      {kPlayerId, {{"slimserver_address", bytes({10, 0, 0, 1})}, {"hostname", "x"}}, std::nullopt},
      {kPlayerId, {{"no_such_parameter", "x"}}, std::nullopt},
      {kPlayerId, {}, std::nullopt},
      {"00:04:20", {{"server_address", bytes({0, 0, 0, 1})}}, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto packet = YVUDAP::createSetData(c.destination, 7, c.params);
    ASSERT_EQ(packet.has_value(), c.fieldBytes.has_value()) << c.destination << " " << c.params.size();
    if (!packet) continue;
    ASSERT_EQ(packet->size(), 27u + 32 + 2 + 4 + 4);
    EXPECT_EQ(packet->substr(59, 2), bytes({0x00, 0x01}));  // one parameter
    // The value starts at 65: 27 header bytes, 32 zeros, 2 for the count, 2 for the parameter
    // number and 2 for its length.
    EXPECT_EQ(packet->substr(65), *c.fieldBytes);
  }
}

TEST(UdapPackets, ParseIPTakesExactlyFourParts) {
  // Parts are cut to one byte, not refused, so 300 becomes 300 - 256 = 44. Any other number of
  // parts gives four zero bytes.
  struct Case {
    const char* text;
    std::string expected;
  } cases[] = {
      {"192.168.1.20", bytes({192, 168, 1, 20})}, {"0.0.0.1", bytes({0, 0, 0, 1})},
      {"300.1.1.1", bytes({44, 1, 1, 1})},        {"1.2.3", std::string(4, '\0')},
      {"1.2.3.4.5", std::string(4, '\0')},        {"", std::string(4, '\0')},
  };
  for (const auto& c : cases) EXPECT_EQ(YVUDAP::parseIP(c.text), c.expected) << c.text;
}

TEST(UdapParsing, DiscoveryAnswerFields) {
  FakeUdapResponder::Player player;
  const Value parsed = YVUDAP::parseUdap(FakeUdapResponder::advancedDiscoverAnswer(player, 3));
  EXPECT_EQ(parsed["destType"], 1);
  EXPECT_EQ(parsed["dest"], "00:00:00:00:00:00");
  EXPECT_EQ(parsed["sourceType"], 1);
  EXPECT_EQ(parsed["source"], "00:04:20:1A:2B:3C");
  EXPECT_EQ(parsed["seqno"], 3);
  EXPECT_EQ(parsed["udapType"], 0xC001);
  EXPECT_EQ(parsed["udapFlag"], 0);
  EXPECT_EQ(parsed["uapClass"], "00010001");
  EXPECT_EQ(parsed["uapMethodId"], 9);
  EXPECT_EQ(parsed["uapMethod"], "adv_discover");
  // Only requests get an offset; an answer's body is parsed into fields instead.
  EXPECT_FALSE(parsed.contains("offset"));
  const Value expectedFields = {{"name", "Den"}, {"type", "baby"}, {"device_id", "7"}, {"device_status", "wait_slimserver"}};
  EXPECT_EQ(parsed["ucp"], expectedFields);
}

// What the fake players read from the set-data request that points them at
// a server.
TEST(UdapParsing, AWaitingPlayerReadsTheServerFromASetData) {
  const YVUDAP::SetDataParams params = {{"server_address", std::string(4, '\0')},
                                        {"slimserver_address", std::string("\x7f\x00\x00\x02", 4)}};
  const auto packet = YVUDAP::createSetData("00:04:20:1a:2b:3c", 7, params);
  ASSERT_TRUE(packet);
  EXPECT_EQ(test::udap::setDataServerAddress(*packet), std::optional<std::string>("127.0.0.2"));
  const auto request = test::udap::parseRequest(*packet);
  ASSERT_TRUE(request);
  EXPECT_EQ(request->method, test::udap::kSetData);
  EXPECT_EQ(request->sequence, 7);
  EXPECT_EQ(request->destinationMacBytes, std::string("\x00\x04\x20\x1a\x2b\x3c", 6));
  // Cut short, or without the address: none.
  EXPECT_FALSE(test::udap::setDataServerAddress(packet->substr(0, packet->size() - 2)));
  // A server_address alone is not taken for the address the player should use.
  const auto other = YVUDAP::createSetData("00:04:20:1a:2b:3c", 8, {{"server_address", std::string(4, '\1')}});
  ASSERT_TRUE(other);
  EXPECT_FALSE(test::udap::setDataServerAddress(*other));
}

TEST(UdapParsing, LengthsAreClippedToTheDatagram) {
  FakeUdapResponder::Player player;
  // The last argument is the method number, which decides how the body is read: 9 for discovery
  // fields, 11 for a UUID, 5 for a data list.
  const std::string header = FakeUdapResponder::answerHeader(player.macBytes, 1, 9);

  // A field that claims 200 bytes where 3 remain keeps those 3.
  Value parsed = YVUDAP::parseUdap(header + bytes({2, 3}) + "Den" + bytes({12, 200}) + "wai");
  EXPECT_EQ(parsed["ucp"]["name"], "Den");
  EXPECT_EQ(parsed["ucp"]["device_status"], "wai");

  // A UUID that claims 255 bytes where 2 remain.
  parsed = YVUDAP::parseUdap(FakeUdapResponder::answerHeader(player.macBytes, 1, 11) + bytes({0, 255, 0, 0xAB, 0xCD}));
  EXPECT_EQ(parsed["uuid"], "ABCD");

  // A data list that claims more entries, and longer values, than it holds;
  // binary values are kept as hex text.
  parsed = YVUDAP::parseUdap(FakeUdapResponder::answerHeader(player.macBytes, 1, 5) +
                             bytes({0x00, 0x09, 0x00, 0x4F, 0x00, 0x04, 0xC0, 0xA8, 0x01, 0x14}) +
                             bytes({0x00, 0x47, 0x00, 0x04, 0x00}));
  // The first entry is complete. The second announces 4 bytes, has 1 and leaves no entry, whereas
  // a discovery field cut short keeps what is there. Hex is lower case here, but upper case in the
  // UUID above.
  EXPECT_EQ(parsed["data"], Value({{"slimserver_address", "c0a80114"}}));

  // A stub of a packet: the header fields read as zeros, no address texts.
  parsed = YVUDAP::parseUdap(bytes({0x00, 0x01, 0xAA}));
  // The type byte itself is present and still read; only the 6-byte address behind it is
  // incomplete.
  EXPECT_EQ(parsed["destType"], 1);
  EXPECT_FALSE(parsed.contains("dest"));
  EXPECT_FALSE(parsed.contains("source"));
  EXPECT_EQ(parsed["uapMethodId"], 0);
}

TEST(UdapParsing, RequestsStopAfterTheHeaderAndOddAddressTypesAreLogged) {
  test::LogCapture log;
  const auto request = YVUDAP::createAdvancedDiscover(std::nullopt, 2);
  ASSERT_TRUE(request);
  const Value parsed = YVUDAP::parseUdap(*request);
  EXPECT_EQ(parsed["udapFlag"], 1);
  // The flag marks a request, so parsing ends right after the 27-byte header and reports that
  // position.
  EXPECT_EQ(parsed["offset"], 27);
  EXPECT_FALSE(parsed.contains("ucp"));
  EXPECT_TRUE(log.lines.empty());

  // Bytes 1 and 9 are the low bytes of the destination and source types; the rest of the packet
  // stays valid, so only the types can cause the difference.
  std::string odd = *request;
  odd[1] = 2;  // destination as IPv4
  odd[9] = 7;  // unknown source type
  const Value oddParsed = YVUDAP::parseUdap(odd);
  EXPECT_EQ(oddParsed["dest"], "0.0.0.0");
  EXPECT_FALSE(oddParsed.contains("source"));
  // One line only: the IPv4 type is known and must not be logged.
  EXPECT_EQ(log.lines, std::vector<std::string>{"UDAP Error: unknown address type: 7"});
}

// Runs UDAP against a loopback player on the virtual clock.
class UdapDiscovery : public ::testing::Test {
 protected:
  void SetUp() override {
    Scheduler::main().useVirtualClock(true);
    UdapSettings settings;
    settings.port = responder.port();
    settings.network.bindAddress = test::kLoopbackAddress;
    // Any free local port will do, so the tests do not depend on a fixed one being available.
    settings.network.localPort = 0;
    settings.network.interfaces = [] { return test::loopbackInterfaces(); };
    test::remakeModelContext([&](ModelContext::Options& options) { options.parameters.set(settings); });
    YVUDAP::sharedUDAP().setPlayerRegistry(players);
  }
  void TearDown() override {
    // Stops the discovery timer before the real clock returns, so that no discovery is left to run
    // during a later test.
    YVUDAP::sharedUDAP().suspendUDAP();
    Scheduler::main().useVirtualClock(false);
  }
  // Waits until the responder has seen count packets and their answers
  // have been handled.
  void exchange(size_t count) {
    // The count is the total since the responder was made, so exchange(3) after exchange(2) waits
    // for one more packet. A failed ASSERT leaves only this helper, which is why callers wrap it
    // in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(responder.waitForPackets(count));
    platform::runloop::runFor(0.05);
  }
  static uint32_t methodOf(const std::string& packet) {
    // The casts stop bytes above 0x7F from being sign-extended where char is signed. The packet
    // must have at least 27 bytes.
    return (static_cast<uint8_t>(packet[25]) << 8) | static_cast<uint8_t>(packet[26]);
  }

  FakeUdapResponder responder;
  std::shared_ptr<FakePlayers> players = std::make_shared<FakePlayers>();
};

TEST_F(UdapDiscovery, AWaitingPlayerIsHandedOverAndAskedForItsUUID) {
  YVUDAP::sharedUDAP().callDiscoveryIfSuspended();
  ASSERT_NO_FATAL_FAILURE(exchange(2));  // the discovery, then the get-UUID it caused
  ASSERT_EQ(responder.packets().size(), 2u);
  EXPECT_EQ(methodOf(responder.packets()[0]), 9u);
  // The get-UUID carries the sequence number of the discovery that led to it and does not use up a
  // new one.
  EXPECT_EQ(responder.packets()[1], YVUDAP::createGetUUID(std::string(kPlayerId), 1));

  ASSERT_EQ(players->answers.size(), 1u);
  EXPECT_EQ(players->answers[0]["ucp"]["name"], "Den");
  ASSERT_EQ(players->uuidsSet.size(), 1u);
  EXPECT_EQ(players->uuidsSet[0].first, kPlayerId);
  std::string uuidText;
  for (int i = 0; i < 16; ++i) uuidText += "5A";
  EXPECT_EQ(players->uuidsSet[0].second, std::optional<std::string>(uuidText));

  // Once the UUID is known, the next discovery does not ask again.
  Scheduler::main().advance(YVUDAP::kDiscoveryInterval);
  ASSERT_NO_FATAL_FAILURE(exchange(3));
  // A second get-UUID would make this 4; the fake registry now reports that it has the UUID.
  ASSERT_EQ(responder.packets().size(), 3u);
  EXPECT_EQ(methodOf(responder.packets()[2]), 9u);
}

TEST_F(UdapDiscovery, RediscoversEvery17SecondsOnceAndStopsWhenSuspended) {
  const double start = Scheduler::main().now();
  YVUDAP::sharedUDAP().callDiscoveryIfSuspended();
  YVUDAP::sharedUDAP().callDiscoveryIfSuspended();  // a pending timer prevents a second cycle
  EXPECT_EQ(YVUDAP::sequenceNumber(), 1);
  // Stops just short of the 17-second interval, and the next 0.1 completes it.
  Scheduler::main().advance(16.9);
  EXPECT_EQ(YVUDAP::sequenceNumber(), 1);
  Scheduler::main().advance(0.1);
  EXPECT_EQ(YVUDAP::sequenceNumber(), 2);
  Scheduler::main().advance(34.0);
  EXPECT_EQ(YVUDAP::sequenceNumber(), 4);
  // Discoveries ran at 0, 17, 34 and 51 seconds, and each asked the registry to clean up once.
  EXPECT_EQ(players->cleanups, 4);

  YVUDAP::sharedUDAP().suspendUDAP();
  Scheduler::main().advance(100.0);
  EXPECT_EQ(YVUDAP::sequenceNumber(), 4);
  YVUDAP::sharedUDAP().callDiscoveryIfSuspended();
  // Resuming sends at once and carries on from 4; suspending does not reset the numbering.
  EXPECT_EQ(YVUDAP::sequenceNumber(), 5);
  EXPECT_DOUBLE_EQ(Scheduler::main().now() - start, 151.0);

  // The discoveries went out with their sequence numbers.
  responder.setAnswering(false);
  ASSERT_TRUE(responder.waitForPackets(1));
  std::vector<uint32_t> sequences;
  platform::runloop::runUntil(
      [&] {
        // The predicate runs many times and packets() holds everything since the start, so old
        // results must go first or they would be counted twice.
        sequences.clear();
        for (const auto& p : responder.packets())
          if (methodOf(p) == 9) sequences.push_back((static_cast<uint8_t>(p[16]) << 8) | static_cast<uint8_t>(p[17]));
        return sequences.size() >= 5;
      },
      10.0);
  // Also serves as the timeout check, since the result of runUntil is not looked at.
  EXPECT_EQ(sequences, (std::vector<uint32_t>{1, 2, 3, 4, 5}));
}

TEST_F(UdapDiscovery, AWaitingPlayerExpiresWhenItStopsAnswering) {
  YVUDAP::sharedUDAP().callDiscoveryIfSuspended();
  ASSERT_NO_FATAL_FAILURE(exchange(2));
  ASSERT_EQ(players->players.count(kPlayerId), 1u);
  responder.setAnswering(false);
  // Discoveries at 17, 34, ... 119 keep it (last seen at 0); the one at 136
  // is the first more than 120 s after.
  for (int pass = 1; pass <= 7; ++pass) Scheduler::main().advance(YVUDAP::kDiscoveryInterval);
  EXPECT_EQ(players->players.count(kPlayerId), 1u);
  // The expiry itself is done by the fake registry; what this proves is that discovery keeps
  // asking for the cleanup even when nobody answers.
  Scheduler::main().advance(YVUDAP::kDiscoveryInterval);
  EXPECT_EQ(players->players.count(kPlayerId), 0u);
}

TEST_F(UdapDiscovery, OnlyPlayersThatWaitForAServerAreHandedOver) {
  responder.player().deviceStatus = "connected";
  YVUDAP::sharedUDAP().callDiscoveryIfSuspended();
  ASSERT_NO_FATAL_FAILURE(exchange(1));
  responder.player().deviceStatus = "wait_slimserver";
  responder.player().type = "other_device";
  // Called directly because the first discovery left a timer pending, and
  // callDiscoveryIfSuspended() would then do nothing.
  YVUDAP::sharedUDAP().callDiscovery();
  ASSERT_NO_FATAL_FAILURE(exchange(2));
  responder.player().type = "baby";
  YVUDAP::sharedUDAP().callDiscovery();
  ASSERT_NO_FATAL_FAILURE(exchange(3));
  ASSERT_EQ(players->answers.size(), 1u);
  // The answers to discoveries 1 and 2 had the wrong status and the wrong type; only the third
  // meets both conditions.
  EXPECT_EQ(players->answers[0]["seqno"], 3);
}

TEST_F(UdapDiscovery, AnAllZeroUUIDClearsThePlayersUUID) {
  responder.player().uuidBytes = std::string(16, '\0');
  YVUDAP::sharedUDAP().callDiscoveryIfSuspended();
  ASSERT_NO_FATAL_FAILURE(exchange(2));
  ASSERT_EQ(players->uuidsSet.size(), 1u);
  // The registry is still called, but with no value, instead of with a text of 32 zeros.
  EXPECT_EQ(players->uuidsSet[0], std::make_pair(std::string(kPlayerId), std::optional<std::string>()));
}

TEST_F(UdapDiscovery, SetDataGoesOutUnloggedAsBuilt) {
  test::LogCapture log;
  YVUDAP::sharedUDAP().suspendUDAP();
  // The parameter wants the four raw address bytes, so the text goes through parseIP first.
  const auto packet = YVUDAP::createSetData(kPlayerId, 1, {{"slimserver_address", YVUDAP::parseIP("127.0.0.1")}});
  ASSERT_TRUE(packet);
  for (int i = 0; i < 3; ++i) YVUDAP::sharedUDAP().sendPacket(*packet);  // reopens the socket
  ASSERT_NO_FATAL_FAILURE(exchange(3));
  // With discovery suspended, nothing else is sent, so the whole list can be compared and not just
  // its end.
  EXPECT_EQ(responder.packets(), std::vector<std::string>(3, *packet));
  EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace yarvo
