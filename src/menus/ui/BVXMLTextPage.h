#pragma once

#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/ViewController.h"

namespace yarvo {

// The page of an XML browser's "text" entry: the text in a text view that
// cannot be edited, on the screen's background. Main thread only.
class BVXMLTextPage final : public platform::ui::ViewController {
 public:
  BVXMLTextPage(std::string text, platform::ui::Color background);
  void loadView() override;

 private:
  std::string m_text;
  platform::ui::Color m_background;
};

}  // namespace yarvo
