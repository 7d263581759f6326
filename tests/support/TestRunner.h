#pragma once

#include <functional>

namespace yarvo::test {

// Runs every test of the program: gives the process a fresh application
// home and an in-memory credential store, lets startApplication create the
// Qt application object the tests need (before anything else touches Qt),
// limits TCP connections to loopback, then runs the tests and removes the
// home again.
int runAllTests(int argc, char** argv, const std::function<void(int& argc, char** argv)>& startApplication);

}  // namespace yarvo::test
