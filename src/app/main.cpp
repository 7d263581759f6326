#include <cstdio>

#include "app/YarvoAppAppDelegate.h"
#include "platform/foundation/MainThread.h"

int main(int argc, char** argv) {
  yarvo::platform::ensureCoreApplication(argc, argv);
  const std::string summary = yarvo::YarvoAppAppDelegate::startUp();
  std::printf("Yarvo started: %s\n", summary.c_str());
  yarvo::YarvoAppAppDelegate::storeAppData();
  return 0;
}
