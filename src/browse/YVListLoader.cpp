#include "browse/YVListLoader.h"

#include "browse/YVCometdListLoader.h"
#include "server/ModelContext.h"

namespace yarvo {

namespace {

// A part of the model context.
struct LoaderFactory {
  YVListLoader::Factory factory;
};

YVListLoader::Factory& factory() { return ModelContext::instance().part<LoaderFactory>().factory; }

}  // namespace

void YVListLoader::setFactory(Factory f) { factory() = std::move(f); }

std::unique_ptr<YVListLoader> YVListLoader::make() {
  const Factory& f = factory();
  if (f) return f();
  return std::make_unique<YVCometdListLoader>();
}

}  // namespace yarvo
