/*
 * Picks a list model's loader: a callable factory parameter decides, even by returning null;
 * otherwise a YVCometdListLoader is made.
 */
#include "browse/YVListLoader.h"

#include "browse/YVCometdListLoader.h"
#include "server/ModelContext.h"

namespace yarvo {

std::unique_ptr<YVListLoader> YVListLoader::make() {
  const auto* factory = ModelContext::instance().parameters().get<Factory>();
  if (factory && *factory) return (*factory)();
  return std::make_unique<YVCometdListLoader>();
}

}  // namespace yarvo
