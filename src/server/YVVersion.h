#pragma once

#include <string_view>

namespace yarvo {

// Server version texts compared as dotted numbers, so "7.10" is above
// "7.4": each dot-separated part by its leading number, a missing part as
// 0 ("7.4" equals "7.4.0"). Answers <0, 0 or >0.
int compareVersions(std::string_view a, std::string_view b);

}  // namespace yarvo
