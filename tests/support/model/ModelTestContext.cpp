/*
 * Replaces the current model context while carrying over its options, and its shell unless another
 * is given. With no context yet, the program's options and a new fake shell stand in.
 */
#include "support/model/ModelTestContext.h"

#include <cstdlib>
#include <utility>

#include <gtest/gtest.h>

namespace yarvo::test {

ModelContext::Options& programModelOptions() {
  // Built on the first call, so static initialisers in other files can already change it.
  static ModelContext::Options options;
  return options;
}

namespace {

ModelContext::Options currentOptions() {
  return ModelContext::current() ? ModelContext::current()->options() : programModelOptions();
}

std::shared_ptr<ModelShell> currentShell() {
  return ModelContext::current() ? ModelContext::current()->sharedShell() : std::make_shared<FakeModelShell>();
}

}  // namespace

ModelContext& remakeModelContext(const std::function<void(ModelContext::Options&)>& change) {
  ModelContext::Options options = currentOptions();
  if (change) change(options);
  // Taken before the old context is freed: the shared pointer keeps the shell alive until the new
  // context receives it.
  auto shell = currentShell();
  ModelContext::freeInstance();
  return ModelContext::initInstance(std::move(shell), std::move(options));
}

ModelContext& remakeModelContext(std::shared_ptr<ModelShell> shell) {
  ModelContext::Options options = currentOptions();
  ModelContext::freeInstance();
  return ModelContext::initInstance(std::move(shell), std::move(options));
}

FakeModelShell& shell() {
  auto* fake = dynamic_cast<FakeModelShell*>(&ModelContext::instance().shell());
  if (!fake) {
    ADD_FAILURE() << "the test's model context has no shell double";
    std::abort();
  }
  return *fake;
}

}  // namespace yarvo::test
