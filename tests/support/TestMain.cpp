// Test entry point: every test process gets a fresh application home, an
// in-memory credential store and the Qt application object the platform
// layer needs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/foundation/MainThread.h"
#include "platform/foundation/Paths.h"

int main(int argc, char** argv) {
  char pattern[] = "/tmp/yarvo-test-XXXXXX";
  const char* home = mkdtemp(pattern);
  if (home) setenv("YARVO_HOME", home, 1);
  setenv("YARVO_CREDENTIALS", "memory", 1);
  yarvo::platform::paths::reset();
  yarvo::platform::ensureCoreApplication(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  const int rc = RUN_ALL_TESTS();
  if (home && !std::getenv("YARVO_KEEP_TEST_HOME")) {
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
  }
  return rc;
}
