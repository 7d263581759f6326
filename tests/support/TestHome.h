#pragma once

#include <string>

namespace yarvo::test {

// The test process's application home (YARVO_HOME).
std::string testHome();

// Path of a committed fixture file.
std::string fixturePath(const std::string& name);

}  // namespace yarvo::test
