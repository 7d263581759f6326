/*
 * Builds the reusable pieces of a list row and later finds, moves and fills them. A label or cover
 * goes into the cell's content view under a tag when the cell is made. Code that fills a reused
 * cell looks the view up by that tag instead of keeping pointers. The text helpers turn a server
 * entry into strings and give an empty string for unusable values.
 */
#include "browse/ui/BrowseCellParts.h"

#include <cctype>
#include <cstdio>

#include "browse/ui/BVBase.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "settings/ui/YVImageControl.h"

namespace yarvo {

using namespace platform::ui;

std::shared_ptr<Label> BrowseCellParts::addLabel(TableViewCell& cell, const BVBase& screen, const LabelStyle& style) {
  auto label = std::make_shared<Label>(style.frame);
  label->setTag(style.tag);
  label->setFont(style.font);
  if (style.minimumSize > 0) {
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumFontSize(style.minimumSize);
  }
  label->setTextAlignment(style.alignment);
  label->setLineBreakMode(style.lineBreak);
  label->setTextColor(style.color);
  label->setHighlightedTextColor(Color::whiteColor());
  label->setBackgroundColor(screen.bvBackgroundColor());
  label->setOpaque(true);
  cell.contentView()->addSubview(label);
  return label;
}

std::shared_ptr<YVImageControl> BrowseCellParts::addCover(TableViewCell& cell, BVBase& screen, const Rect& frame) {
  auto cover = std::make_shared<YVImageControl>(frame);
  cover->setTag(kCoverTag);
  cover->setContentMode(ContentMode::ScaleAspectFit);
  // The action holds the screen as a plain pointer, so the row does not keep its screen alive.
  BVBase* owner = &screen;
  cover->addTarget(ControlAction::make(&screen, "artworkPlay:",
                                       [owner](Control* sender, const Event*) { owner->artworkPlay(sender); }),
                   ControlEvent::TouchUpInside);
  cell.contentView()->addSubview(cover);
  return cover;
}

// The cast gives null both when the tag is missing and when it belongs to another kind of view, so
// callers must test the result.
Label* BrowseCellParts::label(TableViewCell& cell, int tag) { return dynamic_cast<Label*>(cell.viewWithTag(tag)); }

YVImageControl* BrowseCellParts::cover(TableViewCell& cell) {
  return dynamic_cast<YVImageControl*>(cell.viewWithTag(kCoverTag));
}

void BrowseCellParts::place(View* view, double x, double width) {
  if (!view) return;
  Rect frame = view->frame();
  // Rows are refilled often; an unchanged frame is not set again.
  if (frame.x() == x && frame.width() == width) return;
  frame.origin.x = x;
  frame.size.width = width;
  view->setFrame(frame);
}

std::string BrowseCellParts::textOf(const Value& entry, const char* key) {
  const Value* v = nonNullObjextForKey(entry, key);
  return v && v->is_string() ? v->get<std::string>() : std::string();
}

std::string BrowseCellParts::durationText(const Value& entry) {
  const Value* duration = numericalForKey(entry, "duration");
  if (!duration) return {};
  int64_t seconds = 0;
  if (duration->is_number()) {
    // A fraction is cut off, not rounded: 59.9 becomes 59.
    seconds = duration->is_number_float() ? static_cast<int64_t>(duration->get<double>())
                                          : duration->get<int64_t>();
  } else {
    const std::string text = duration->get<std::string>();
    // Text that starts with neither a digit nor a minus sign has no duration. "-5" passes here and
    // is then raised to 0, giving "0:00".
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-')) return {};
    seconds = leadingInt32(text);
  }
  if (seconds < 0) seconds = 0;
  char text[32];
  // Minutes are not split into hours: 3725 seconds gives "62:05".
  std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                static_cast<long long>(seconds % 60));
  return text;
}

}  // namespace yarvo
