/*
 * Makes the views of a row that is either a name or a search, each with the caller's tag and
 * without a parent view. The name label starts visible while the field and the mark start hidden,
 * so a row that turns into a search must have both shown and its name hidden.
 */
#include "menus/ui/SearchRowParts.h"

#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

namespace yarvo {

using namespace platform::ui;

std::shared_ptr<Label> makeRowNameLabel(const Rect& frame, int tag, const Color& textColor) {
  auto label = std::make_shared<Label>(frame);
  label->setTag(tag);
  label->setFont(Font::boldSystemFont(19));
  label->setAdjustsFontSizeToFitWidth(true);
  label->setMinimumFontSize(15);
  label->setTextAlignment(TextAlignment::Left);
  label->setLineBreakMode(LineBreakMode::MiddleTruncation);
  label->setNumberOfLines(0);
  label->setTextColor(textColor);
  label->setHighlightedTextColor(Color::whiteColor());
  label->setBackgroundColor(Color::clear());
  label->setAutoresizingMask(Autoresize::FlexibleRightMargin);
  return label;
}

std::shared_ptr<TextField> makeRowSearchField(const Rect& frame, int tag) {
  auto field = std::make_shared<TextField>(frame);
  field->setTag(tag);
  field->setHidden(true);
  field->setReturnKeyType(ReturnKeyType::Search);
  field->setBorderStyle(TextBorderStyle::None);
  field->setClearButtonMode(TextFieldViewMode::WhileEditing);
  // Correction and capitals are off so that the query stays as typed.
  field->setAutocorrection(false);
  field->setAutocapitalizationType(AutocapitalizationType::None);
  return field;
}

std::shared_ptr<ImageView> makeRowSearchMark(const std::string& imageName, double x, double centreY, int tag) {
  const Image markImage = Image::named(imageName);
  auto mark = std::make_shared<ImageView>(markImage);
  mark->setTag(tag);
  const Size size = markImage.size();
  // x is the left edge but centreY the middle, so the top is half the height higher: a mark 20
  // high with centreY 22 starts at y 12.
  mark->setFrame(Rect(x, centreY - size.height / 2, size.width, size.height));
  mark->setHidden(true);
  return mark;
}

}  // namespace yarvo
