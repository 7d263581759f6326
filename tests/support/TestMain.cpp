// Entry point of the test programs that need no UI: the plain Qt core
// application object is enough for them.
#include "platform/foundation/MainThread.h"
#include "support/TestRunner.h"

int main(int argc, char** argv) {
  return yarvo::test::runAllTests(argc, argv, [](int& c, char** v) { yarvo::platform::ensureCoreApplication(c, v); });
}
