/*
 * Checks the big-endian packing that protocol frames are built with, and the device id and
 * hardware address in their byte and text forms.
 */
#include <gtest/gtest.h>

#include <array>

#include "player/NetworkUtilities.h"
#include "player/PacketUtilities.h"

namespace yarvo {
namespace {

TEST(PacketUtilities, PacksBigEndianAtPositionAndGrowsTheBuffer) {
  std::string buf = "ab";
  // Position 1 overwrites the "b" and grows the buffer to 3 bytes; the next writes append at 3 and
  // 7, ending at 15.
  PacketUtilities::packN2(buf, 1, 0xC001);
  EXPECT_EQ(buf, std::string("a\xC0\x01", 3));
  PacketUtilities::packN4(buf, 3, 0x01020304);
  PacketUtilities::packN8(buf, 7, 0x1122334455667788ULL);
  EXPECT_EQ(buf, std::string("a\xC0\x01\x01\x02\x03\x04\x11\x22\x33\x44\x55\x66\x77\x88", 15));
  EXPECT_EQ(PacketUtilities::unpackN2(buf, 1), 0xC001);
  EXPECT_EQ(PacketUtilities::unpackN4(buf, 3), 0x01020304u);
}

TEST(PacketUtilities, UnpackPastTheEndCountsMissingBytesAsZero) {
  const std::string buf("\x12\x34", 2);
  // 0x34 is the high byte and the missing low byte counts as zero. A position wholly outside the
  // buffer gives 0.
  EXPECT_EQ(PacketUtilities::unpackN2(buf, 1), 0x3400);
  EXPECT_EQ(PacketUtilities::unpackN4(buf, 0), 0x12340000u);
  EXPECT_EQ(PacketUtilities::unpackN2(buf, 5), 0);
}

TEST(NetworkUtilities, IdBytesComeFromTheUuidTextOrAFixedDigest) {
  const auto bytes = NetworkUtilities::idBytesFromText("0123ABCD-4567-89EF-0011-223344556677");
  const std::array<uint8_t, 16> expected = {0x01, 0x23, 0xAB, 0xCD, 0x45, 0x67, 0x89, 0xEF,
                                            0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77};
  EXPECT_EQ(bytes, expected);
  // Text that is no UUID still gives an id, the same for the same text and another for another.
  const auto odd = NetworkUtilities::idBytesFromText("not-a-uuid");
  EXPECT_EQ(odd, NetworkUtilities::idBytesFromText("not-a-uuid"));
  EXPECT_NE(odd, NetworkUtilities::idBytesFromText("not-a-uuid2"));
}

TEST(NetworkUtilities, TextFormsMatchTheBytes) {
  const std::string id = NetworkUtilities::getUUIDAsString();
  ASSERT_EQ(id.size(), 32u);
  const auto bytes = NetworkUtilities::getUUIDforDevicetoOutput();
  // Two hex digits and the terminator.
  char first[3];
  std::snprintf(first, sizeof first, "%02x", bytes[0]);
  EXPECT_EQ(id.substr(0, 2), first);
  EXPECT_EQ(id, NetworkUtilities::getUUIDAsString()) << "fixed for the device";

  const auto mac = NetworkUtilities::getMacAddressForAdaptor(NetworkUtilities::kPrimaryAdaptor);
  char text[18];
  std::snprintf(text, sizeof text, "%02x:%02x:%02x:%02x:%02x:%02x", mac[0], mac[1], mac[2], mac[3], mac[4],
                mac[5]);
  // The text form answers with the primary adaptor's address whatever name it is given, while the
  // byte form gives zeros for an unknown name.
  EXPECT_EQ(NetworkUtilities::getMacAddressAsStringForAdaptor("anything"), text);
  EXPECT_EQ(NetworkUtilities::getMacAddressForAdaptor("no-such-interface"), NetworkUtilities::MacBytes{});
}

}  // namespace
}  // namespace yarvo
