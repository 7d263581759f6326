#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Trackable.h"
#include "server/YVNotifierList.h"

namespace yarvo {
namespace {

struct Receiver : platform::Trackable {
  virtual ~Receiver() = default;
  std::vector<uint32_t> heard;
};

struct Screen : std::string, Receiver {};  // Receiver not first: its pointer is not the object's

TEST(NotifierList, DeliversOverASnapshotToLiveTargetsSharingABit) {
  YVNotifierList<Receiver> list;
  Receiver a;
  auto b = std::make_unique<Receiver>();
  Screen c;
  list.registerNotifier(&a, 0x1);
  list.registerNotifier(b.get(), 0x2);
  list.registerNotifier(&c, 0x3);
  list.registerNotifier(&a, 0x4);
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(list.maskFor(&a), 0x5u);
  EXPECT_EQ(list.maskFor(&c), 0x3u);  // by the whole object
  EXPECT_EQ(list.maskFor(static_cast<Receiver*>(&c)), 0x3u);

  // a unregisters c and registers nobody while the event is delivered:
  // the walk is over the records as they stood.
  std::vector<const void*> order;
  list.deliver(0x1, [&](Receiver& r, uint32_t) {
    order.push_back(&r);
    list.unregisterTarget(&c);
  });
  EXPECT_EQ(order, (std::vector<const void*>{&a, static_cast<Receiver*>(&c)}));
  EXPECT_EQ(list.maskFor(&c), 0u);

  const Receiver* gone = b.get();
  b.reset();
  int calls = 0;
  list.deliver(0x2, [&](Receiver&, uint32_t) { ++calls; });
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(list.maskFor(gone), 0u);
  list.registerNotifier(static_cast<Receiver*>(nullptr), std::weak_ptr<const void>(), 0x1);
  list.registerNotifier(&a, 0x8);  // drops the record of the target that went
  EXPECT_EQ(list.size(), 1u);
}

}  // namespace
}  // namespace yarvo
