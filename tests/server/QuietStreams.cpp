// In this test program a server's streaming connection stays closed when
// the server is registered, so the tests of requests, images and
// authentication see only their own traffic at their fakes. The tests of
// the streaming connection open it (BayeuxFixture).
#include "support/model/ModelTestContext.h"

namespace {

[[maybe_unused]] const bool kQuietStreams = [] {
  yarvo::test::programModelOptions().streamsOpenWhenCreated = false;
  return true;
}();

}  // namespace
