#include "browse/YVListLoader.h"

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
  return f ? f() : nullptr;
}

}  // namespace yarvo
