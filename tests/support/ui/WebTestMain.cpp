// Entry point of the test programs that use the web engine: as the UI
// test programs, with the engine prepared before the application object
// (the "yarvo" scheme must be known to it from the start).
#include <cstdlib>

#include "platform/ui/Application.h"
#include "platform/ui/web/WebView.h"
#include "support/TestRunner.h"
#include "support/ui/WebTestSchemes.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  yarvo::platform::ui::WebView::prepareEngine({yarvo::test::kTestReturnScheme});
  return yarvo::test::runAllTests(argc, argv,
                                  [](int& c, char** v) { yarvo::platform::ui::Application::create(c, v); });
}
