#pragma once

#include <string>

namespace yarvo::platform::ui {

// The general pasteboard: the desktop's clipboard, for text and URLs.
// Main thread.
class Pasteboard {
 public:
  static Pasteboard& general();

  // The clipboard's text (valid UTF-8; empty when none).
  std::string string() const;
  void setString(const std::string& text);
  bool hasString() const { return !string().empty(); }
  // The clipboard's text when it is an absolute URL (a scheme and more),
  // else empty.
  std::string url() const;
  void setURL(const std::string& url);

  Pasteboard(const Pasteboard&) = delete;
  Pasteboard& operator=(const Pasteboard&) = delete;

 private:
  Pasteboard() = default;
};

}  // namespace yarvo::platform::ui
