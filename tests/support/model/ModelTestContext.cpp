#include "support/model/ModelTestContext.h"

#include <utility>

namespace yarvo::test {

ModelContext::Options& programModelOptions() {
  static ModelContext::Options options;
  return options;
}

ModelContext& remakeModelContext(const std::function<void(ModelContext::Options&)>& change) {
  ModelContext::Options options = ModelContext::current() ? ModelContext::current()->options() : programModelOptions();
  if (change) change(options);
  return ModelContext::initInstance(std::move(options));
}

}  // namespace yarvo::test
