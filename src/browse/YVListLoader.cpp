#include "browse/YVListLoader.h"

#include "browse/YVCometdListLoader.h"

namespace yarvo {

namespace {

YVListLoader::Factory& factory() {
  static YVListLoader::Factory f;
  return f;
}

}  // namespace

void YVListLoader::setFactory(Factory f) { factory() = std::move(f); }

std::unique_ptr<YVListLoader> YVListLoader::make() {
  const Factory& f = factory();
  if (f) return f();
  return std::make_unique<YVCometdListLoader>();
}

}  // namespace yarvo
