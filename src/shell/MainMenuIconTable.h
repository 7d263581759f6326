#pragma once

#include <string>
#include <utility>
#include <vector>

namespace yarvo {

// The built-in icons of the main menu: menu id to the name of the image
// resource. The icon table of the shell starts from these.
const std::vector<std::pair<std::string, std::string>>& mainMenuIconNames();

}  // namespace yarvo
