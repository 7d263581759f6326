/*
 * Turns message dictionaries into client frames and server frames back into dictionaries,
 * comparing the exact bytes or values. The encoder tests go through frameFor on a protocol object
 * built from the test hello, because a hello also draws on the capabilities stored in that object.
 * The decoder tests use messageForFrame, which adds "opcode" and "jiffies", or call decode
 * directly where the whole dictionary is compared. Client frames carry a four-byte payload length
 * after the opcode; the server frames given to the decoders start with the opcode and have no
 * length.
 */
#include <gtest/gtest.h>

#include "DormantHarness.h"
#include "player/PacketUtilities.h"
#include "player/dormant/YVPlayerProtoCodec.h"
#include "server/discovery/PlayerProtoPacking.h"
#include "support/LogCapture.h"

namespace yarvo {
namespace {

using test::bytes;

// The fixed part of the hello payload of the tests' client, before the
// capability text: device id 12, revision 0, MAC, id bytes, the flag.
std::string heloHead(uint16_t flag) {
  std::string head = bytes({12, 0, 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E});
  head += bytes({0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF});
  // High byte first: a flag of 0x4000 becomes 0x40, 0x00. With 8 bytes before the id and 16 in it,
  // the flag sits at offsets 24 and 25.
  head += bytes({flag >> 8, flag & 0xFF});
  // Eight zero bytes and the two letters bring the head to 36 bytes, so the capability text starts
  // at offset 36.
  head += std::string(8, '\0') + "EN";
  return head;
}

// The opcode must already be four characters, since the length is written at offset 4. The length
// counts the payload alone: an empty payload gives an 8-byte frame whose last four bytes are zero.
std::string clientFrame(const std::string& opcode, const std::string& payload) {
  std::string frame = opcode;
  PacketUtilities::packN4(frame, 4, static_cast<uint32_t>(payload.size()));
  return frame + payload;
}

TEST(DormantEncoders, HelloWithAndWithoutReconnectCarriesTheCapabilities) {
  auto proto = YVPlayerProto::initWithHeloPacket(test::testHeloPacket());
  ASSERT_TRUE(proto);
  EXPECT_EQ(proto->getId(), "00:1a:2b:3c:4d:5e");  // stored lower-cased
  // Set before HasDigitalOut, and it must also come before it in the text below, after the three
  // entries the protocol object starts with.
  proto->setCapability("SyncgroupID", "0123456789a");
  // A null value makes an entry of the bare name, without an equals sign.
  proto->setCapability("HasDigitalOut", Value());
  const std::string capabilities =
      "Model=yarvo,ModelName=Yarvo,Firmware=1.2-beta,SyncgroupID=0123456789a,HasDigitalOut";

  Value helo = test::testHeloPacket();
  EXPECT_EQ(proto->frameFor(helo), clientFrame("HELO", heloHead(0) + capabilities));
  // The sync group went with that hello only.
  EXPECT_FALSE(proto->capabilities().contains("SyncgroupID"));

  // The second hello uses the same protocol object, so it also shows that HasDigitalOut stays
  // while SyncgroupID is gone.
  helo["reconnect"] = true;
  helo["deviceID"] = 8;
  // A reconnect sets 0x4000 in the flag, and the device id from the message replaces the 12 in the
  // first byte.
  std::string head = heloHead(0x4000);
  head[0] = 8;
  EXPECT_EQ(proto->frameFor(helo), clientFrame("HELO", head + "Model=yarvo,ModelName=Yarvo,Firmware=1.2-beta,HasDigitalOut"));
}

// A malformed address or id still yields a HELO frame, but with a payload length of 0. The cases
// are an address of five groups, one whose last group has three digits, an id of 30 digits, and an
// id whose last 32 characters include dashes.
TEST(DormantEncoders, HelloWithABadAddressOrIdIsEmpty) {
  auto proto = YVPlayerProto::initWithHeloPacket(test::testHeloPacket());
  ASSERT_TRUE(proto);
  struct Case {
    const char* key;
    const char* value;
  } cases[] = {{"mac", "00:1A:2B:3C:4D"},
               {"mac", "00:1A:2B:3C:4D:1FF"},
               {"uuid", "a0a1a2a3a4a5a6a7a8a9aaabacadae"},
               {"uuid", "a0a1a2a3-a4a5-a6a7-a8a9-aaabacadaeaf"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    Value helo = test::testHeloPacket();
    helo[c.key] = c.value;
    // Set again for each case because a hello uses up the sync group even when its payload comes
    // out empty.
    proto->setCapability("SyncgroupID", "x");
    EXPECT_EQ(proto->frameFor(helo), clientFrame("HELO", ""));
    EXPECT_FALSE(proto->capabilities().contains("SyncgroupID"));
  }
  // Any text ending in 32 hex digits serves as the id.
  Value helo = test::testHeloPacket();
  helo["uuid"] = std::string("device-") + test::kTestUuidText;
  EXPECT_EQ(proto->frameFor(helo), clientFrame("HELO", heloHead(0) + "Model=yarvo,ModelName=Yarvo,Firmware=1.2-beta"));
}

// The numbers have distinct bytes, so a swapped field or a wrong byte order shows up in the
// comparison. Offsets in the payload: event 0, three zero bytes 4, decode buffer 7, bytes received
// 15, signal 23, jiffies 25, output buffer 29, seconds 37, voltage 41, milliseconds 43, server
// time 47.
TEST(DormantEncoders, StatHasItsFieldsInOrderIn51Bytes) {
  auto proto = YVPlayerProto::initWithHeloPacket(test::testHeloPacket());
  const Value status = {{"opcode", "STAT"},          {"event", "STMt"},         {"decodeSize", 0x01020304},
                        {"decodeFull", 0x05060708},  {"bytesReceivedH", 0x11}, {"bytesReceivedL", 0x12131415},
                        {"signalStrength", 0x2122}, {"elapsed_jiffies", 0x31323334}, {"outputSize", 0x41424344},
                        {"outputFull", 0x51525354},  {"elapsed", 123456},        {"voltage", 0x6162},
                        {"serverTimestamp", 0x71727374}};
  const auto frame = proto->frameFor(status);
  ASSERT_TRUE(frame);
  std::string payload = "STMt" + std::string(3, '\0');
  // The received count is two four-byte halves, high half first: 0x11 fills 0, 0, 0, 0x11 and the
  // low half follows.
  payload += bytes({1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0x11, 0x12, 0x13, 0x14, 0x15, 0x21, 0x22, 0x31, 0x32, 0x33, 0x34});
  payload += bytes({0x41, 0x42, 0x43, 0x44, 0x51, 0x52, 0x53, 0x54});
  // One "elapsed" value in milliseconds feeds two fields: 123456 is cut to 123 whole seconds here
  // and goes out unrounded as 0x0001E240 after the voltage.
  payload += bytes({0, 0, 0, 123});                // elapsed seconds
  payload += bytes({0x61, 0x62});                  // voltage
  payload += bytes({0x00, 0x01, 0xE2, 0x40});      // elapsed milliseconds
  payload += bytes({0x71, 0x72, 0x73, 0x74});      // server time stamp
  ASSERT_EQ(payload.size(), 51u);
  EXPECT_EQ(*frame, clientFrame("STAT", payload));

  // The client's default status: no signal reading (0xFFFF), the rest 0.
  Value plain = {{"opcode", "STAT"},     {"event", "strm"},     {"decodeSize", 10000}, {"decodeFull", 0},
                 {"outputSize", 10000},  {"outputFull", 0},     {"elapsed", 0},        {"serverTimestamp", Value()}};
  const auto defaults = proto->frameFor(plain);
  ASSERT_TRUE(defaults);
  // 51 payload bytes plus the 8 of opcode and length. The offsets below add the same 8 to reach
  // the signal at 23 and the server time at 47, where a null time stamp is sent as 0.
  ASSERT_EQ(defaults->size(), 59u);
  EXPECT_EQ(PacketUtilities::unpackN2(*defaults, 8 + 23), 0xFFFF);
  EXPECT_EQ(PacketUtilities::unpackN4(*defaults, 8 + 47), 0u);
}

TEST(DormantEncoders, StatWithoutItsFieldsIsDroppedAndLogged) {
  auto proto = YVPlayerProto::initWithHeloPacket(test::testHeloPacket());
  const Value full = {{"opcode", "STAT"}, {"event", "STMt"},    {"decodeSize", 1}, {"decodeFull", 1},
                      {"outputSize", 1},  {"outputFull", 1},    {"elapsed", 1}};
  // Each of these six keys is required: removing one gives no frame and a log line naming that
  // key. Signal, voltage, jiffies and byte counts may be absent, as the default status above
  // shows.
  for (const char* key : {"event", "decodeSize", "decodeFull", "outputSize", "outputFull", "elapsed"}) {
    SCOPED_TRACE(key);
    test::LogCapture log;
    Value status = full;
    status.erase(key);
    EXPECT_FALSE(proto->frameFor(status));
    EXPECT_TRUE(log.mentions(key));
  }
  Value longEvent = full;
  // An event of five characters is refused, not cut to four, since it would shift each field after
  // it.
  longEvent["event"] = "STMtt";
  EXPECT_FALSE(proto->frameFor(longEvent));
}

TEST(DormantEncoders, InfraredResponseAndDisconnect) {
  auto proto = YVPlayerProto::initWithHeloPacket(test::testHeloPacket());
  // The infrared payload begins with the current ticks. On the virtual clock they stand still, so
  // the value read here equals the one the encoder writes.
  platform::Scheduler::main().useVirtualClock(true);
  const uint32_t ticks = getTicks();
  std::string jiffies;
  appendPackedNumber(jiffies, ticks, 4);
  // The two-letter opcode is padded with two spaces to fill its four bytes on the wire.
  EXPECT_EQ(proto->frameFor(Value{{"opcode", "IR"}, {"format", 1}, {"noBits", 32}, {"code", 0xAABBCCDDu}}),
            clientFrame("IR  ", jiffies + bytes({1, 32, 0xAA, 0xBB, 0xCC, 0xDD})));
  // The explicit length of 16 keeps the zero byte and the "x" after it; a plain C string would end
  // at the zero.
  const std::string headers("HTTP/1.0 200\r\n\0x", 16);
  EXPECT_EQ(proto->frameFor(Value{{"opcode", "RESP"}, {"headers", YVPlayerProtoCodec::bytesValue(headers)}}),
            clientFrame("RESP", headers));
  EXPECT_EQ(proto->frameFor(Value{{"opcode", "DSCO"}, {"reason", 2}}), clientFrame("DSCO", bytes({2})));
  // The reason is one byte, so -1 goes out as its low eight bits, 0xFF.
  EXPECT_EQ(proto->frameFor(Value{{"opcode", "DSCO"}, {"reason", -1}}), clientFrame("DSCO", bytes({0xFF})));
  // Without an encoder the payload is the message's data.
  EXPECT_EQ(proto->frameFor(Value{{"opcode", "xyzw"}, {"data", YVPlayerProtoCodec::bytesValue("abc")}}),
            clientFrame("xyzw", "abc"));
  platform::Scheduler::main().useVirtualClock(false);

  // Capturing starts after the frames that succeed, so the count of six means one log line for
  // each refused message below, including the five-letter opcode and the value that is no
  // dictionary.
  test::LogCapture log;
  EXPECT_FALSE(proto->frameFor(Value{{"opcode", "DSCO"}}));
  EXPECT_FALSE(proto->frameFor(Value{{"opcode", "RESP"}, {"headers", 5}}));
  EXPECT_FALSE(proto->frameFor(Value{{"opcode", "IR"}, {"format", 1}}));
  EXPECT_FALSE(proto->frameFor(Value{{"event", "STMt"}}));
  EXPECT_FALSE(proto->frameFor(Value{{"opcode", "STATS"}}));
  EXPECT_FALSE(proto->frameFor(Value("not a dictionary")));
  EXPECT_EQ(log.lines.size(), 6u);
}

// A strm frame whose byte at every offset from 4 is the offset itself, so
// each field shows where it was read.
std::string numberedStrm() {
  std::string frame = "strm";
  // Fills offsets 4 to 27, which makes the frame's fixed part 28 bytes long; the request text
  // follows at offset 28.
  for (int i = 4; i < 28; ++i) frame.push_back(static_cast<char>(i));
  return frame + "GET /stream.mp3 HTTP/1.0\r\n\r\n";
}

TEST(DormantDecoders, StrmFieldsAtTheirOffsets) {
  const auto message = YVPlayerProto::messageForFrame(numberedStrm());
  ASSERT_TRUE(message);
  const Value& m = *message;
  EXPECT_EQ(m["opcode"], "strm");
  // Only its type is checked, as the value depends on when the frame is decoded.
  EXPECT_TRUE(m["jiffies"].is_number());
  struct Field {
    const char* key;
    uint32_t value;
  } fields[] = {{"command", 4},         {"autostart", 5},       {"mode", 6},           {"pcmSampleSize", 7},
                {"pcmSampleRate", 8},   {"pcmChannels", 9},     {"pcmEndianness", 10}, {"threshold", 11},
                {"transitionPeriod", 13}, {"transitionType", 14}, {"flags", 15},       {"outputThreshold", 16},
                {"replayGain", 0x12131415}, {"serverPort", 0x1617}, {"serverIp", 0x18191A1B}};
  // Wider fields are read high byte first: the replay gain covers offsets 18 to 21 and gives
  // 0x12131415, the port 22 and 23, the address 24 to 27.
  for (const auto& f : fields) {
    SCOPED_TRACE(f.key);
    EXPECT_EQ(m[f.key], f.value);
  }
  // This field stays a one-character string holding the byte at offset 12, unlike its numeric
  // neighbours.
  EXPECT_EQ(m["spdifEnable"], std::string(1, '\x0C'));
  EXPECT_EQ(YVPlayerProtoCodec::bytesOf(m["header"]), "GET /stream.mp3 HTTP/1.0\r\n\r\n");
}

TEST(DormantDecoders, ShortFramesReadAsZeros) {
  const auto strm = YVPlayerProto::messageForFrame("strms");
  ASSERT_TRUE(strm);
  EXPECT_EQ((*strm)["command"], uint32_t('s'));
  for (const char* key : {"autostart", "mode", "threshold", "replayGain", "serverPort", "serverIp"}) {
    EXPECT_EQ((*strm)[key], 0u) << key;
  }
  EXPECT_EQ(YVPlayerProtoCodec::bytesOf((*strm)["header"]), "");
  // The replay gain's last byte is past the end.
  const std::string cut = numberedStrm().substr(0, 21);
  // Keeping 21 bytes leaves offsets 18 to 20 of the gain; the missing byte at 21 counts as zero,
  // giving 0x12131400.
  EXPECT_EQ((*YVPlayerProto::messageForFrame(cut))["replayGain"], 0x12131400u);
  // Three bytes of a four-byte number: 0, 0, 1 and an assumed 0 make 0x100.
  const auto cont = YVPlayerProto::messageForFrame("cont" + bytes({0, 0, 1}));
  ASSERT_TRUE(cont);
  EXPECT_EQ((*cont)["icyMetaInterval"], 0x100u);
  EXPECT_EQ((*cont)["guid_len"], 0u);
  EXPECT_EQ((*cont)["guid"], "");
}

TEST(DormantDecoders, AudgByBodyLength) {
  // Old gains 1 and 2, fixed digital 3, preamp 4, new gains 0x50000 and
  // 0x60000, sequence number 7.
  const std::string full = "audg" + bytes({0, 0, 0, 1, 0, 0, 0, 2, 3, 4, 0, 5, 0, 0, 0, 6, 0, 0, 0, 0, 0, 7});
  ASSERT_EQ(full.size(), 26u);
  struct Case {
    size_t length;
    Value expected;
  } cases[] = {
      {12, {{"gainL", 512}, {"gainR", 1024}}},
      {13, {{"gainL", 512}, {"gainR", 1024}, {"fixedDigital", 3}}},
      {14, {{"gainL", 512}, {"gainR", 1024}, {"fixedDigital", 3}, {"preampAtten", 4}}},
      {22, {{"gainL", 0x50000}, {"gainR", 0x60000}, {"fixedDigital", 3}, {"preampAtten", 4}}},
      {26, {{"gainL", 0x50000}, {"gainR", 0x60000}, {"fixedDigital", 3}, {"preampAtten", 4}, {"sequenceNumber", 7}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    // Old gains are scaled by 512, so 1 becomes 512 and 2 becomes 1024. From 22 bytes on, the new
    // gains replace them unscaled. Comparing the whole dictionary also proves that fields beyond
    // the cut are absent, not zero.
    Value message = *YVPlayerProtoCodec::decode("audg", full.substr(0, c.length));
    EXPECT_EQ(message, c.expected);
  }
}

TEST(DormantDecoders, ContServAudeDsco) {
  const auto cont = YVPlayerProtoCodec::decode("cont", "cont" + bytes({0, 0, 0x20, 0, 1, 0, 4}) + "abcd");
  EXPECT_EQ(cont, (Value{{"icyMetaInterval", 8192}, {"loop", 1}, {"guid_len", 4}, {"guid", "abcd"}}));
  // The byte 9 after the address appears in no field, and the sync group is the next 11
  // characters, so "bc" is left out.
  const auto serv = YVPlayerProtoCodec::decode("serv", "serv" + bytes({127, 0, 0, 2, 9}) + "0123456789abc");
  EXPECT_EQ(serv, (Value{{"serverip", 0x7F000002}, {"syncgroupid", "0123456789a"}}));
  // 0xC3 opens a two-byte UTF-8 character that never ends; the group becomes null while the
  // message itself is still returned.
  const auto badText = YVPlayerProtoCodec::decode("serv", "serv" + bytes({127, 0, 0, 2, 9, 0xC3}));
  EXPECT_TRUE((*badText)["syncgroupid"].is_null());
  EXPECT_EQ(YVPlayerProtoCodec::decode("aude", "aude" + bytes({1, 1})), (Value{{"enable", 1}}));
  EXPECT_EQ(YVPlayerProtoCodec::decode("dsco", "dsco"), Value::object());
}

TEST(DormantDecoders, FramesWithoutDecoderCarryTheirBytes) {
  test::LogCapture log;
  for (const char* opcode : {"http", "body", "vers"}) {
    SCOPED_TRACE(opcode);
    // The data of such a message is the whole frame, opcode included, not just the bytes after it.
    const std::string frame = std::string(opcode) + "xyz";
    const auto message = YVPlayerProto::messageForFrame(frame);
    ASSERT_TRUE(message);
    EXPECT_EQ((*message)["opcode"], opcode);
    EXPECT_EQ(YVPlayerProtoCodec::bytesOf((*message)["data"]), frame);
  }
  EXPECT_EQ(log.count("PlayerProto:_decode_http - TODO - still missing"), 1);
  // A "test" frame gives no message at all, and neither does a frame too short to hold an opcode;
  // the latter is logged with its size.
  EXPECT_FALSE(YVPlayerProto::messageForFrame("test1234"));
  EXPECT_FALSE(YVPlayerProto::messageForFrame("str"));
  EXPECT_TRUE(log.mentions("3 bytes"));
}

}  // namespace
}  // namespace yarvo
