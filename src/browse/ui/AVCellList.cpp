#include "browse/ui/AVCellList.h"

#include "browse/YVAlbums.h"
#include "browse/YVArtworkStack.h"
#include "browse/ui/BVBase.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/DecodedImage.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Font.h"
#include "server/appstate/YVAppState.h"
#include "settings/ui/YVImageControl.h"

namespace yarvo {

using namespace platform::ui;

// Up to three lines beside the artwork: the first bold, the others in the
// screen's light text colour, all white while the row is highlighted.
class AVCellListText final : public View {
 public:
  explicit AVCellListText(const Rect& frame) : View(frame) { setUserInteractionEnabled(false); }

  void setLines(std::vector<std::string> lines, Color text, Color light) {
    m_lines = std::move(lines);
    m_text = text;
    m_light = light;
    setNeedsDisplay();
  }
  void setHighlighted(bool on) {
    if (on == m_highlighted) return;
    m_highlighted = on;
    setNeedsDisplay();
  }
  const std::vector<std::string>& lines() const { return m_lines; }

  void drawRect(DrawContext& ctx, const Rect&) override {
    const double e = AVCellList::kCellHeight / 75.0;
    const bool small = e < 0.9;
    const double width = bounds().width();
    ctx.setFillColor(m_highlighted ? Color::whiteColor() : m_text);
    if (!m_lines.empty()) {
      ctx.drawText(m_lines[0], Point{0, 0}, width, Font::boldSystemFont(15), 13, LineBreakMode::MiddleTruncation);
    }
    if (!m_highlighted) ctx.setFillColor(m_light);
    if (m_lines.size() >= 2) {
      ctx.drawText(m_lines[1], Point{0, 20 * e}, width, Font::systemFont(13), 13, LineBreakMode::MiddleTruncation);
    }
    if (m_lines.size() >= 3 && !small) {
      ctx.drawText(m_lines[2], Point{0, 36 * e}, width, Font::systemFont(13), 13, LineBreakMode::MiddleTruncation);
    }
  }

 private:
  std::vector<std::string> m_lines;
  Color m_text = Color::black();
  Color m_light = Color::darkGray();
  bool m_highlighted = false;
};

namespace {

std::string textOf(const Value& item, const char* key) { return stringForKey(item, key).value_or(""); }

}  // namespace

std::shared_ptr<AVCellList> AVCellList::produceCell() { return std::make_shared<AVCellList>(kIdentifier); }

double AVCellList::cellHeightForItem(const Value&, const YVBaseList&, const BVBase&) { return kCellHeight; }

AVCellList::AVCellList(const std::string& identifier) : TableViewCell(TableViewCellStyle::Default, identifier) {
  const double h = kCellHeight;
  m_artwork = std::make_shared<YVImageControl>(Rect(0, 0, h, h));
  m_artwork->setTag(kArtworkTag);
  m_artwork->setContentMode(ContentMode::ScaleAspectFit);
  m_artwork->addTarget(ControlAction::make(this, "artworkPlay:", [this](Control*, const Event*) { artworkPlay(); }),
                       ControlEvent::TouchUpInside);
  contentView()->addSubview(m_artwork);
  m_text = std::make_shared<AVCellListText>(Rect(0, 0, 320, h));
  contentView()->addSubview(m_text);
}

const std::vector<std::string>& AVCellList::textLines() const { return m_text->lines(); }

void AVCellList::drawItem(const Value& item, const YVBaseList&, BVBase& screen) {
  m_screen = screen.weak_from_this();
  const bool hasIndex = screen.count() > 25;
  double accessory = 0;
  if (hasIndex) {
    setAccessoryView(nullptr);
    setAccessoryType(TableViewCellAccessoryType::None);
    accessory = 9;
  } else {
    setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    setAccessoryView(screen.bvAccessoryView());
    accessory = 15;
  }
  const double tableWidth = screen.isViewLoaded() ? screen.tableView()->bounds().width() : 320;
  const double a = kCellHeight;
  const double width = std::max(0.0, tableWidth - 22 - a - accessory);
  setBackgroundColor(screen.bvBackgroundColor());
  m_text->setFrame(Rect(a + 11, 8, width, kCellHeight - 16));
  m_text->setBackgroundColor(screen.bvBackgroundColor());
  std::string year = textOf(item, "year");
  if (const Value* y = nonNullObjextForKey(item, "year"); y && y->is_number()) year = descriptionOf(*y).value_or("");
  if (year == "0") year.clear();
  const std::string album = textOf(item, "album");
  const std::string artist = textOf(item, "artist");
  m_text->setLines({album, artist, year}, screen.bvTextColor(), screen.bvLightTextColor());
  textLabel()->setText("");

  const Value* id = numericalForKey(item, "id");
  m_artworkKey = id ? YVArtworkStack::keyText(*id) : std::string();
  m_artwork->setHidden(false);
  m_artwork->setImage(imageFromDecoded(id ? YVAlbums::getArtworkWithID(*id) : YVAlbums::coverImage()));

  const std::string by = YVAppState::globalDictString("BY", "by");
  m_accessibility = year.empty() ? album + ", " + by + " " + artist
                                 : album + ", " + by + " " + artist + ", " +
                                       YVAppState::globalDictString("FROM", "from") + " " + year;
}

void AVCellList::setImage(const std::shared_ptr<const platform::Image>& image) {
  m_artwork->setImage(imageFromDecoded(image));
}

void AVCellList::setHighlighted(bool highlighted, bool animated) {
  TableViewCell::setHighlighted(highlighted, animated);
  m_text->setHighlighted(highlighted || isSelected());
}

void AVCellList::setSelected(bool selected, bool animated) {
  TableViewCell::setSelected(selected, animated);
  m_text->setHighlighted(selected || isHighlighted());
}

std::string AVCellList::accessibilityLabel() const { return m_accessibility; }

void AVCellList::artworkPlay() {
  if (auto* screen = dynamic_cast<BVBase*>(m_screen.lock().get())) screen->artworkPlay(m_artwork.get());
}

}  // namespace yarvo
