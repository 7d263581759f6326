#pragma once

#include <functional>

#include "server/ModelContext.h"
#include "support/model/FakeModelShell.h"

namespace yarvo::test {

// Every test of a model test program runs with a model context of its own,
// made before the test's fixture and torn down after it, with the test's
// home emptied and the app-state store and credential store started afresh:
// the tests of one program can run in one process as if each had its own.

// The options each test's context is made with in this program; a
// program-wide file may change them before the first test runs.
ModelContext::Options& programModelOptions();

// Makes the running test's context afresh with its options as changed by
// the function (the options and the shell of the context it replaces, so
// changes of several fixtures add up). For a fixture's set-up, before the
// test has made model objects.
ModelContext& remakeModelContext(const std::function<void(ModelContext::Options&)>& change);
// The same with another shell (the application's, say).
ModelContext& remakeModelContext(std::shared_ptr<ModelShell> shell);

// The running test's shell double; a test whose context has another shell
// must not ask for it.
FakeModelShell& shell();

}  // namespace yarvo::test
