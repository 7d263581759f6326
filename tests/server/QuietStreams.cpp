// In this test program a server's streaming connection stays closed when
// the server is registered, so the tests of requests, images and
// authentication see only their own traffic at their fakes. The tests of
// the streaming connection open it (BayeuxFixture).
#include <gtest/gtest.h>

#include "server/YVNotificationStream.h"

namespace {

class QuietStreams : public testing::Environment {
 public:
  void SetUp() override { yarvo::YVNotificationStream::setOpensWhenCreated(false); }
};

[[maybe_unused]] testing::Environment* const kQuietStreams = testing::AddGlobalTestEnvironment(new QuietStreams);

}  // namespace
