/*
 * Reads the test home from the environment, empty when unset, and builds paths under a
 * compile-time fixture directory.
 */
#include "support/TestHome.h"

#include <cstdlib>

namespace yarvo::test {

std::string testHome() {
  const char* home = std::getenv("YARVO_HOME");
  return home ? home : "";
}

std::string fixturePath(const std::string& name) { return std::string(YARVO_TEST_FIXTURES) + "/" + name; }

}  // namespace yarvo::test
