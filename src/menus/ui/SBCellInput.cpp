/*
 * Shows a caption above an editable field and writes what is typed back into the item. drawItem
 * reads the item's "input" dictionary to choose the text, placeholder, keyboard and secure entry.
 * The cell is the field's delegate: when editing ends or return is pressed, processEntry runs
 * first and the menu screen is told afterwards. A time is held as seconds in the data and as
 * formatted text in the field, and is converted in both directions.
 */
#include "menus/ui/SBCellInput.h"

#include "browse/ui/BVBase.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "server/YVTimeFormatter.h"
#include "settings/ui/YVTimeInput.h"

namespace yarvo {

using namespace platform::ui;

namespace {

constexpr double kFieldHeight = 27;
const Color kFieldBackground = Color::rgb255(243, 247, 252);

}  // namespace

std::shared_ptr<SBCellInput> SBCellInput::produceCell() { return std::make_shared<SBCellInput>(kIdentifier); }

double SBCellInput::cellHeightForItem(const Value&, const YVBaseList*, BVBase&) { return kCellHeight; }

SBCellInput::SBCellInput(const std::string& reuseIdentifier) : SBCellBase(reuseIdentifier) {
  const double h = kCellHeight;
  // This frame is provisional; drawItem sets it again from the row's real width.
  m_textField = std::make_shared<YVTimeInput>(Rect(11, (h - kFieldHeight) / 2 + 1, 290, kFieldHeight));
  m_textField->setTag(kFieldTag);
  m_textField->setReturnKeyType(ReturnKeyType::Send);
  m_textField->setBorderStyle(TextBorderStyle::RoundedRect);
  m_textField->setClearButtonMode(TextFieldViewMode::Always);
  m_textField->setDelegate(this);
  m_textField->setAutocorrection(false);
  m_textField->setAutocapitalizationType(AutocapitalizationType::None);
  m_textField->setAutoresizingMask(Autoresize::FlexibleWidth);
  // The row speaks for the field (accessibilityLabel).
  m_textField->setIsAccessibilityElement(false);
  m_textLabel = std::make_shared<Label>(Rect(11, 4, 298, h / 2 - 4));
  m_textLabel->setFont(bigBoldFont());
  m_textLabel->setMinimumFontSize(15);
  m_textLabel->setAdjustsFontSizeToFitWidth(true);
  m_textLabel->setTextAlignment(TextAlignment::Left);
  m_textLabel->setLineBreakMode(LineBreakMode::MiddleTruncation);
  m_textLabel->setNumberOfLines(1);
  contentView()->addSubview(m_textLabel);
  contentView()->addSubview(m_textField);
  setSelectionStyle(TableViewCellSelectionStyle::None);
}

// The field is shared and may outlive the cell, so its pointer back to the cell is cleared here.
SBCellInput::~SBCellInput() { m_textField->clearDelegate(); }

void SBCellInput::drawItem(const Value& item, const YVBaseList* list, BVBase& menu) {
  makeStatesForItem(item, list, menu);
  configureAccessoryForItem(m_elements.dataset, list, menu);
  findImageForItem(m_elements.dataset, list, menu);
  // Setting the flag reserves the artwork square at the left even when no image was found, so
  // captions and fields start at the same x in these rows.
  m_flags.hasArtwork = true;
  imageView()->setImage(getImage());
  const double h = kCellHeight;
  // A row not laid out yet takes the table's width.
  const double content = contentView()->bounds().width();
  // The 22 is an 11-point margin on each side. A 320-point row with hasItems set, outside a
  // context menu, keeps 320 - 22 - 15 = 283 points, less the cell height for the artwork.
  double width = (content > 0 ? content : tableWidth(menu)) - 22;
  if (m_flags.hasItems) {
    width -= 15;
  } else if (m_flags.hasIndex) {
    width -= 9;
  }
  if (menu.isContextMenu()) width -= 22;
  double x = 11;
  if (m_flags.hasArtwork) {
    x = h + 11;
    width -= h;
  }
  // On a narrow row the deductions can exceed the width, hence the floor of zero.
  m_textField->setFrame(Rect(x, h - 35, std::max(0.0, width), kFieldHeight));

  const Value* input = dictionaryForKey(m_elements.dataset, "input");
  m_inputElement = input ? *input : Value();
  const auto entered = input ? stringForKey(*input, "initialText") : std::nullopt;
  m_inputStyle.clear();
  // "_inputStyle" wins over "inputStyle"; with neither, the style stays empty and the field takes
  // plain text.
  if (input) m_inputStyle = stringForKey(*input, "_inputStyle").value_or(stringForKey(*input, "inputStyle").value_or(""));
  std::string shown = entered.value_or("");
  if (m_inputStyle == "time") {
    m_textField->setPlaceholder(YVTimeFormatter::stringFromSeconds(0));
    // Without "initialText" the field stays empty, so the formatted zero shows as its placeholder.
    if (entered) shown = YVTimeFormatter::stringFromSeconds(intForKey(*input, "initialText"));
  } else if (m_inputStyle == "ip") {
    m_textField->setPlaceholder("00.00.00.00");
  } else {
    m_textField->setPlaceholder("...");
  }
  m_textField->setIsTimePicker(m_inputStyle == "time");
  m_textField->setText(shown);
  const auto keyboard = input ? stringForKey(*input, "_kbType") : std::nullopt;
  // A missing "_kbType" matches neither word and gives the default keyboard with readable text.
  // Both settings are assigned on every draw, so a reused cell does not stay secure.
  m_textField->setKeyboardType(keyboard == "email" ? KeyboardType::EmailAddress : KeyboardType::Default);
  m_textField->setAutocapitalizationType(AutocapitalizationType::None);
  m_textField->setSecureTextEntry(keyboard == "password");
  m_textField->setBackgroundColor(kFieldBackground);

  m_textLabel->setFrame(Rect(x, 4, std::max(0.0, width), h / 2 - 4));
  m_textLabel->setBackgroundColor(menu.bvBackgroundColor());
  m_textLabel->setTextColor(menu.bvTextColor());
  m_textLabel->setText(labelOf(m_elements.dataset).value_or(""));
  contentView()->bringSubviewToFront(m_textField.get());
  m_textField->setAutoresizingMask(Autoresize::FlexibleWidth);
  // The caption is in m_textLabel, so the label inherited from the table cell is blanked.
  textLabel()->setText("");
  setBackgroundColor(menu.bvBackgroundColor());
}

void SBCellInput::setImage(const Image& image) {
  imageView()->setImage(image);
  setNeedsLayout();
}

// Stores the entry in the cell's dataset, in m_inputElement and in the row that itemToComplete
// returns, so that all three agree. Nothing is stored once the screen is gone or its data is
// invalid, and a row without an "input" dictionary is left as it is.
void SBCellInput::processEntry(TextField& field) {
  BVBase* screen = menu();
  if (!screen || screen->dataInvalid()) return;
  const Value value = m_inputStyle == "time" ? Value(YVTimeFormatter::secondsFromTimeString(field.text())) : Value(field.text());
  auto keep = [&](Value& row) {
    if (Value* input = dictionaryForKey(row, "input")) (*input)["initialText"] = value;
  };
  keep(m_elements.dataset);
  if (m_inputElement.is_object()) m_inputElement["initialText"] = value;
  if (Value* row = itemToComplete()) keep(*row);
}

void SBCellInput::textFieldDidBeginEditing(TextField& field) {
  if (BVBase* screen = menu()) screen->textFieldDidBeginEditing(field);
}

void SBCellInput::textFieldDidEndEditing(TextField& field) {
  processEntry(field);
  if (BVBase* screen = menu()) screen->textFieldDidEndEditing(field);
}

// The entry is stored before the screen hears of the return key, so its handler can work with the
// new value. The screen's own answer is not used.
bool SBCellInput::textFieldShouldReturn(TextField& field) {
  processEntry(field);
  if (BVBase* screen = menu()) screen->textFieldShouldReturn(field);
  field.resignFirstResponder();
  return true;
}

std::string SBCellInput::accessibilityLabel() const {
  const std::string label = labelOrEmpty(dataset());
  // What is typed into a secure field is never read out.
  const std::string& text = m_textField->isSecureTextEntry() ? std::string() : m_textField->text();
  // A caption "Name" with the text "Ann" reads "Name. Ann". An empty or secure field reads its
  // placeholder instead of the text.
  if (!text.empty()) return label + ". " + text;
  const std::string& placeholder = m_textField->placeholder();
  return placeholder.empty() ? label : label + ". " + placeholder;
}

// The caption follows the row's background, while the field keeps its own fill and still looks
// like a place to type.
void SBCellInput::colourOwnViews(const Color& background) {
  m_textLabel->setBackgroundColor(background);
  m_textField->setBackgroundColor(kFieldBackground);
}

}  // namespace yarvo
