#include "support/TestRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/foundation/MainThread.h"
#include "platform/foundation/Paths.h"
#include "platform/net/SocketStream.h"

namespace yarvo::test {

int runAllTests(int argc, char** argv, const std::function<void(int& argc, char** argv)>& startApplication) {
  char pattern[] = "/tmp/yarvo-test-XXXXXX";
  const char* home = mkdtemp(pattern);
  if (home) setenv("YARVO_HOME", home, 1);
  setenv("YARVO_CREDENTIALS", "memory", 1);
  // The web engine's sandbox does not start as root (CI, the shared
  // machine); only the tests switch it off, and only there.
  if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
  yarvo::platform::paths::reset();
  startApplication(argc, argv);
  // Servers made with made-up addresses connect to nothing.
  yarvo::platform::net::SocketStream::setLoopbackOnly(true);
  testing::InitGoogleTest(&argc, argv);
  const int rc = RUN_ALL_TESTS();
  if (home && !std::getenv("YARVO_KEEP_TEST_HOME")) {
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
  }
  platform::leaveProcess(rc);
}

}  // namespace yarvo::test
