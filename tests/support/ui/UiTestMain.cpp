// Entry point of the test programs that use windows, views and images: the
// UI application object comes first, so that the whole platform layer
// (core loop included) runs on it.
#include "platform/ui/Application.h"
#include "support/TestRunner.h"

int main(int argc, char** argv) {
  return yarvo::test::runAllTests(argc, argv,
                                  [](int& c, char** v) { yarvo::platform::ui::Application::create(c, v); });
}
