#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TextAttributes.h"

namespace yarvo {

class BVBase;
class YVImageControl;

namespace platform::ui {
class Label;
class TableViewCell;
class View;
}  // namespace platform::ui

// The pieces the track, search and folder rows are made of. Main thread.
struct BrowseCellParts {
  // A label of a row: its tag, frame, font (shrinking to minimumSize when
  // above 0), alignment and truncation, opaque on the screen's background,
  // white when highlighted.
  struct LabelStyle {
    int tag = 0;
    platform::ui::Rect frame;
    platform::ui::Font font = platform::ui::Font::systemFont(13);
    double minimumSize = 0;
    platform::ui::TextAlignment alignment = platform::ui::TextAlignment::Left;
    platform::ui::LineBreakMode lineBreak = platform::ui::LineBreakMode::MiddleTruncation;
    platform::ui::Color color = platform::ui::Color::black();
  };
  static std::shared_ptr<platform::ui::Label> addLabel(platform::ui::TableViewCell& cell, const BVBase& screen,
                                                       const LabelStyle& style);
  // A cover control (tag -5) whose tap plays the row's album on the screen.
  static std::shared_ptr<YVImageControl> addCover(platform::ui::TableViewCell& cell, BVBase& screen,
                                                  const platform::ui::Rect& frame);
  // The cell's view of the tag as a label, or null.
  static platform::ui::Label* label(platform::ui::TableViewCell& cell, int tag);
  static YVImageControl* cover(platform::ui::TableViewCell& cell);
  // Moves the view to the frame's x and width when either differs.
  static void place(platform::ui::View* view, double x, double width);
  // The entry's text under the key; empty when absent or not a text.
  static std::string textOf(const Value& entry, const char* key);
  // A track's "duration" in seconds as minutes and two-digit seconds
  // ("3:05"); empty without an integer duration.
  static std::string durationText(const Value& entry);

  static constexpr int kCoverTag = -5;
};

}  // namespace yarvo
