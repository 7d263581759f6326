#include "shell/LibraryServices.h"

namespace yarvo {

namespace {

LibraryServices& services() {
  static LibraryServices s;
  return s;
}

}  // namespace

const LibraryServices& LibraryServices::installed() { return services(); }

void LibraryServices::install(LibraryServices installed) { services() = std::move(installed); }

}  // namespace yarvo
