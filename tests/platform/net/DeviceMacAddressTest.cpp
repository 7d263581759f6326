/*
 * Checks how chooseDeviceMacAddress picks between a hardware address, an address kept in an
 * AppStateStore and a newly made random one. The tests begin with store files that have just been
 * deleted, so nothing kept by an earlier run can decide the outcome. A second store opened on the
 * same path plays the part of a restart.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/foundation/AppStateStore.h"
#include "platform/foundation/Paths.h"
#include "platform/net/DeviceMacAddress.h"
#include "support/TestHome.h"

namespace yarvo::platform::net {
namespace {

std::string freshStorePath(const char* name) {
  const std::string path = paths::join(test::testHome(), name);
  std::remove(path.c_str());
  return path;
}

TEST(DeviceMacAddress, TheHardwareAddressWinsWhenThereIsOne) {
  AppStateStore store(freshStorePath("mac-hardware.json"));
  const MacAddress hardware = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
  EXPECT_EQ(chooseDeviceMacAddress(hardware, store), hardware);
  EXPECT_FALSE(store.stored(kDeviceMacAddressKey)) << "nothing is made up while the hardware has an address";
}

TEST(DeviceMacAddress, WithoutAHardwareAddressARandomLocalOneIsMadeOnceAndKept) {
  const std::string path = freshStorePath("mac-random.json");
  const MacAddress zero{};
  MacAddress first;
  {
    // The inner scope ends the first store before the path is opened again, so the two stores have
    // only the file in common.
    AppStateStore store(path);
    first = chooseDeviceMacAddress(std::nullopt, store);
    EXPECT_NE(first, zero);
    // Of the first octet, 0x5A would pass both checks (bit 1 set, bit 0 clear), while 0x5B would
    // be a multicast address.
    EXPECT_EQ(first[0] & 0x02, 0x02) << "locally administered";
    EXPECT_EQ(first[0] & 0x01, 0x00) << "unicast";
    EXPECT_EQ(chooseDeviceMacAddress(zero, store), first) << "an all-zero address counts as none";
  }
  AppStateStore restarted(path);
  EXPECT_EQ(chooseDeviceMacAddress(std::nullopt, restarted), first) << "kept across a restart";
  AppStateStore other(freshStorePath("mac-random-other.json"));
  EXPECT_NE(chooseDeviceMacAddress(std::nullopt, other), first) << "another installation is another player";
}

TEST(DeviceMacAddress, AKeptTextThatIsNoAddressIsReplaced) {
  AppStateStore store(freshStorePath("mac-damaged.json"));
  store.set(kDeviceMacAddressKey, "not an address");
  const MacAddress mac = chooseDeviceMacAddress(std::nullopt, store);
  EXPECT_NE(mac, MacAddress{});
  // The replacement has to be written back as well, or the next start would find the damaged text
  // again.
  EXPECT_EQ(store.stored(kDeviceMacAddressKey), Value(etherText(mac)));
}

}  // namespace
}  // namespace yarvo::platform::net
