#pragma once

#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace yarvo::platform::ui {
class ImageView;
class Label;
class TextField;
}  // namespace yarvo::platform::ui

namespace yarvo {

// The parts of a list row that is either a named entry or a search entry:
// the radio services' rows and the XML browser's rows share them and only
// place them differently.

// The row's name: bold, shrinking to 15 pt before it truncates in the middle.
std::shared_ptr<platform::ui::Label> makeRowNameLabel(const platform::ui::Rect& frame, int tag,
                                                      const platform::ui::Color& textColor);
// The search entry, hidden until the row is a search; its delegate is set by
// the screen.
std::shared_ptr<platform::ui::TextField> makeRowSearchField(const platform::ui::Rect& frame, int tag);
// The mark beside a search entry, hidden like it; centreY is where the
// picture's middle goes.
std::shared_ptr<platform::ui::ImageView> makeRowSearchMark(const std::string& imageName, double x, double centreY,
                                                           int tag);

}  // namespace yarvo
