#pragma once

namespace yarvo {

// Fills the screen registry once at start-up: each screens library's
// registration function, then the shell's own layouts and, for names no
// library registered, the shell's stand-ins.
class ScreenLibraries {
 public:
  static void registerAll();

  ScreenLibraries() = delete;
};

}  // namespace yarvo
