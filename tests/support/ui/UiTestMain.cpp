// Entry point of the test programs that use windows, views and images: the
// UI application object comes first, so that the whole platform layer
// (core loop included) runs on it. The tests run headless unless the
// environment asks for another desktop platform (the test listing run by
// the build asks for none).
#include <cstdlib>

#include "platform/ui/Application.h"
#include "support/TestRunner.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  return yarvo::test::runAllTests(argc, argv,
                                  [](int& c, char** v) { yarvo::platform::ui::Application::create(c, v); });
}
