// Test entry point: every test process gets a fresh application home, an
// in-memory credential store, the Qt application object the platform
// layer needs, and TCP connections limited to loopback (servers made with
// made-up addresses connect to nothing).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/foundation/MainThread.h"
#include "platform/foundation/Paths.h"
#include "platform/net/SocketStream.h"

int main(int argc, char** argv) {
  char pattern[] = "/tmp/yarvo-test-XXXXXX";
  const char* home = mkdtemp(pattern);
  if (home) setenv("YARVO_HOME", home, 1);
  setenv("YARVO_CREDENTIALS", "memory", 1);
  yarvo::platform::paths::reset();
  yarvo::platform::ensureCoreApplication(argc, argv);
  yarvo::platform::net::SocketStream::setLoopbackOnly(true);
  testing::InitGoogleTest(&argc, argv);
  const int rc = RUN_ALL_TESTS();
  if (home && !std::getenv("YARVO_KEEP_TEST_HOME")) {
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
  }
  return rc;
}
