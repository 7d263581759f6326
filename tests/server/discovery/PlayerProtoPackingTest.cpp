/*
 * Checks the helpers that turn numbers, texts, addresses and dictionaries into the bytes of a
 * player protocol and back. Most tests are tables of input and expected bytes. Append helpers are
 * given a buffer that already holds a byte, to show that they add to it and return it. The last
 * test moves the main scheduler's virtual clock to check the tick counter across its 32-bit wrap.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Scheduler.h"
#include "server/discovery/PlayerProtoPacking.h"

namespace yarvo {
namespace {

// Takes ints so that values above 127 can be listed without a narrowing error; the cast keeps the
// bit pattern.
ByteBuffer bytes(std::initializer_list<int> list) {
  ByteBuffer out;
  for (int b : list) out.push_back(static_cast<char>(b));
  return out;
}

TEST(Packing, NumbersBigEndian) {
  // Packing keeps the low bytes and silently drops the rest: 258 is 0x0102, so in one byte it
  // becomes 0x02.
  struct Case {
    uint32_t number;
    size_t length;
    ByteBuffer expected;
  } cases[] = {
      {49153, 2, bytes({0xC0, 0x01})},
      {1, 1, bytes({0x01})},
      {258, 1, bytes({0x02})},
      {0x01020304, 4, bytes({1, 2, 3, 4})},
      {0x0A0B0C, 3, bytes({0x0A, 0x0B, 0x0C})},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(packNumber(c.number, c.length), c.expected);
    ByteBuffer buf = "x";
    EXPECT_EQ(appendPackedNumber(buf, c.number, c.length), "x" + c.expected);
    // Four bytes are handled apart because shifting a 32-bit value by 32 is undefined. For length
    // 1 the mask is 255, and 258 & 255 gives 2.
    const uint32_t lowBytes = c.length == 4 ? c.number : c.number & ((1u << (8 * c.length)) - 1);
    EXPECT_EQ(unpackNumberFromPosition(c.expected, 0, c.length), lowBytes);
  }
  // Bytes past the end read as 0.
  EXPECT_EQ(unpackNumberFromPosition(bytes({1, 2, 0x7F}), 2, 2), 0x7F00u);
  EXPECT_EQ(unpackNumberFromPosition(bytes({1}), 5, 4), 0u);
  // The value is read as unsigned: four 0xFF bytes give 4294967295, not -1.
  EXPECT_EQ(unpackNSNumberAsIntFromPosition(bytes({0xFF, 0xFF, 0xFF, 0xFF}), 0, 4), Value(4294967295u));
}

TEST(Packing, TextsClippedAndChecked) {
  const ByteBuffer data = "\x01name\xC3\xA4";
  EXPECT_EQ(unpackStringFromPosition(data, 1, 100), std::optional<std::string>("name\xC3\xA4"));
  EXPECT_EQ(unpackStringFromPosition(data, 1, 4), std::optional<std::string>("name"));
  EXPECT_EQ(unpackStringFromPosition(data, 1, 5), std::nullopt);  // cuts the UTF-8 sequence
  // A start past the end gives an empty text, whereas broken UTF-8 gives no value at all.
  EXPECT_EQ(unpackStringFromPosition(data, 50, 3), std::optional<std::string>(""));
  EXPECT_EQ(unpackHexStringFromPosition(bytes({0x00, 0xAB, 0x10}), 1, 9), "ab10");
  EXPECT_EQ(unpackHexStringFromPosition(bytes({0x00, 0xAB}), 0), "00ab");
}

TEST(Packing, AddressTexts) {
  const ByteBuffer mac = bytes({0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E});
  EXPECT_EQ(stringWithMACData(mac), std::optional<std::string>("00:1A:2B:3C:4D:5E"));
  // Starting at 1 leaves five bytes, one too few for an address.
  EXPECT_EQ(stringWithMACData(mac, 1), std::nullopt);
  EXPECT_EQ(stringWithIPData(bytes({0xC0, 0xA8, 0x01, 0x14})), std::optional<std::string>("192.168.1.20"));
  EXPECT_EQ(stringWithIPData(bytes({0xC0, 0xA8, 0x01})), std::nullopt);
  std::string sixteenAB;
  for (int i = 0; i < 16; ++i) sixteenAB += "AB";
  EXPECT_EQ(stringWithUUIDData(ByteBuffer(16, '\xAB')), std::optional<std::string>(sixteenAB));
  EXPECT_EQ(stringWithUUIDData(ByteBuffer(15, '\x01')), std::nullopt);
  // An explicit length replaces the 16 bytes expected otherwise.
  EXPECT_EQ(stringWithUUIDData(bytes({9, 1, 2}), 1, 2), std::optional<std::string>("0102"));

  // Six hex parts are required, in either letter case. A single digit is accepted as a byte, but
  // 1FF doesn't fit in one and is refused.
  struct Case {
    const char* text;
    std::optional<ByteBuffer> expected;
  } cases[] = {
      {"00:1A:2B:3C:4D:5E", mac},
      {"00:1a:2b:3c:4d:5e", mac},
      {"0:1a:2b:3c:4d:5e", mac},
      {"00:1A:2B:3C:4D", std::nullopt},
      {"00:1A:2B:3C:4D:5E:6F", std::nullopt},
      {"00:1A:2B:3C:4D:1FF", std::nullopt},
      {"00:1A:2B:3C:4D:zz", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(MACData(c.text), c.expected) << c.text;
}

TEST(Packing, NumberValuesAndTexts) {
  // Numbers are cut to whole ones, so 2.9 packs as 2, and -1 keeps its low byte 0xFF. Text isn't
  // parsed: "5" packs as 0, as null does.
  struct Case {
    Value number;
    size_t length;
    ByteBuffer expected;
  } cases[] = {
      {Value(49153), 2, bytes({0xC0, 0x01})},
      {Value(4294967295u), 4, bytes({0xFF, 0xFF, 0xFF, 0xFF})},
      {Value(-1), 1, bytes({0xFF})},
      {Value(true), 1, bytes({0x01})},
      {Value(2.9), 1, bytes({0x02})},
      {Value("5"), 2, bytes({0x00, 0x00})},
      {Value(), 1, bytes({0x00})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(toJsonText(c.number));
    ByteBuffer buf = "x";
    EXPECT_EQ(appendPackedNSNumberAsInt(buf, c.number, c.length), "x" + c.expected);
  }
  ByteBuffer text = "a";
  // The explicit length keeps the zero byte; built from a plain literal, the string would end
  // before it.
  EXPECT_EQ(appendString(appendString(text, "EN"), std::string("\0b", 2)), std::string("aEN\0b", 5));
}

TEST(Packing, UUIDFromTheLast32HexDigits) {
  ByteBuffer expected;
  for (int i = 0; i < 16; ++i) expected.push_back(static_cast<char>(0xA0 + i));
  // The last 32 characters must all be hex digits, and what stands before them is ignored. In the
  // dashed form some dashes fall within those 32, so it is refused.
  struct Case {
    const char* text;
    std::optional<ByteBuffer> expected;
  } cases[] = {
      {"a0a1a2a3a4a5a6a7a8a9aaabacadaeaf", expected},
      {"A0A1A2A3A4A5A6A7A8A9AAABACADAEAF", expected},
      {"device:a0a1a2a3a4a5a6a7a8a9aaabacadaeaf", expected},
      {"a0a1a2a3a4a5a6a7a8a9aaabacadaea", std::nullopt},                  // 31 digits
      {"a0a1a2a3-a4a5-a6a7-a8a9-aaabacadaeaf", std::nullopt},             // the dashes count
      {"a0a1a2a3a4a5a6a7a8a9aaabacadaexx", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(UUIDData(c.text), c.expected) << c.text;
}

TEST(Packing, DictionaryJoinedInItsOrder) {
  // The keys are deliberately out of alphabetical order, so sorting them would show. A null value
  // leaves just its key, without the separator, and true is written as 1.
  const Value dict = {{"Model", "yarvo"}, {"Lossless", Value()}, {"Volume", 5}, {"On", true}};
  EXPECT_EQ(componentsJoinedByString(dict, ",", "="), "Model=yarvo,Lossless,Volume=5,On=1");
  EXPECT_EQ(componentsJoinedByString(dict, "; "), "Model:yarvo; Lossless; Volume:5; On:1");
  EXPECT_EQ(componentsJoinedByString(Value::object(), ","), "");
  EXPECT_EQ(componentsJoinedByString(Value("text"), ","), "");
}

TEST(Packing, TicksAreMillisecondsInThirtyTwoBits) {
  auto& scheduler = platform::Scheduler::main();
  scheduler.useVirtualClock(true);
  const uint32_t start = getTicks();
  scheduler.advance(1.5);
  EXPECT_EQ(getTicks() - start, 1500u);
  // Past the 32-bit wrap (49.7 days) the difference still holds.
  scheduler.advance(4294967.296 - 0.5);
  EXPECT_EQ(static_cast<uint32_t>(getTicks() - start), 1000u);
  // The main scheduler is shared, so the real clock has to be restored for later tests.
  scheduler.useVirtualClock(false);
}

}  // namespace
}  // namespace yarvo
