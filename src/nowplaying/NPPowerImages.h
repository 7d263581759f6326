#pragma once

#include <string>

#include "platform/ui/Image.h"

namespace yarvo {

// The images of a power button for a player model ("group" for a sync
// group): "<model>Off.png" and "<model>On.png" where the application has
// them, else "defaultOff.png" and "defaultOn.png". A model name enters an
// image name only when it is made of letters, digits, "_" and "-" (a model
// comes from the server; "../x" must not name a file elsewhere). The
// resource images are loaded once per name and kept. Main thread.
class NPPowerImages final {
 public:
  struct Pair {
    platform::ui::Image off;
    platform::ui::Image on;
  };

  static Pair forModel(const std::string& model);
  // The model's plain picture of a listed player, "defaultPlain.png" for a
  // model without one.
  static platform::ui::Image plainForModel(const std::string& model);
  // "groupMixed.png" for a group, else "powermixed.png".
  static platform::ui::Image mixed(bool group);
  // Whether the model may enter an image name.
  static bool isSafeModelName(const std::string& model);

  NPPowerImages() = delete;
};

}  // namespace yarvo
