#pragma once

// Names of parameterised test cases: GoogleTest takes letters, digits and
// "_" only, so every other character of a case's description becomes "_".

#include <cctype>
#include <string>

namespace yarvo::test {

inline std::string testNameOf(std::string description) {
  for (char& ch : description) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return description;
}

}  // namespace yarvo::test
