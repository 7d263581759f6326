// Linked into every model test program: gives each test a model context of
// its own (see ModelTestContext.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/foundation/AppStateStore.h"
#include "platform/foundation/CredentialStore.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Scheduler.h"
#include "support/model/ModelTestContext.h"

namespace yarvo::test {
namespace {

// Empties the test home, so the next test finds no file of this one.
void emptyHome() {
  const char* home = std::getenv("YARVO_HOME");
  if (!home || !*home) return;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(home, ec)) std::filesystem::remove_all(entry.path(), ec);
  platform::paths::reset();
}

class ModelPerTest final : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo&) override {
    platform::CredentialStore::useInMemoryStore();
    ModelContext::initInstance(std::make_shared<FakeModelShell>(), programModelOptions());
  }
  void OnTestEnd(const testing::TestInfo&) override {
    ModelContext::freeInstance();
    // What the loop still holds for this test's objects goes now, and the
    // next test's clock starts as a new process's would.
    platform::runloop::processPending();
    platform::Scheduler::main().useVirtualClock(false);
    emptyHome();
    platform::AppStateStore::standard().reloadFromDisk();
  }
};

[[maybe_unused]] const bool kRegistered = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new ModelPerTest);
  return true;
}();

}  // namespace
}  // namespace yarvo::test
