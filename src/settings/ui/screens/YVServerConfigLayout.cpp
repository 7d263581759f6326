/*
 * Builds the view tree of the server settings screen from fixed vertical positions, with only the
 * horizontal measures worked out from the given width. YVServerConfigLayout::make puts a tall page
 * into a scroll view and fills it from top to bottom. The small helpers before it each create one
 * view, style it, add it to the given parent and return it for the struct. Nothing here reads a
 * server or attaches an action, so apart from the name heading and the segment titles the views
 * leave make without text.
 */
#include "settings/ui/screens/YVServerConfigLayout.h"

#include <string>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/Localized.h"
#include "settings/ui/screens/SettingsTables.h"

namespace yarvo {

using namespace platform::ui;

namespace {

constexpr double kSide = 20;
// Has to reach past the lowest view: the information button starts at 528 and is 37 tall, so it
// ends at 565 and leaves 15 below. A row added further down needs a larger value, or scrolling
// stops short of it.
constexpr double kPageHeight = 580;

// A line count other than 1 also turns on word wrapping; a single line keeps the label's default
// break mode.
std::shared_ptr<Label> label(View& parent, const Rect& frame, const Font& font, int lines = 1) {
  auto l = std::make_shared<Label>(frame);
  l->setFont(font);
  l->setNumberOfLines(lines);
  if (lines != 1) l->setLineBreakMode(LineBreakMode::WordWrap);
  l->setBackgroundColor(Color::clear());
  l->setAutoresizingMask(Autoresize::FlexibleWidth);
  parent.addSubview(l);
  return l;
}

std::shared_ptr<TextField> field(View& parent, const Rect& frame, KeyboardType keyboard) {
  auto f = std::make_shared<TextField>(frame);
  f->setBorderStyle(TextBorderStyle::RoundedRect);
  f->setFont(Font::systemFont(15));
  settings::configureEntryField(*f, keyboard, false);
  f->setReturnKeyType(ReturnKeyType::Done);
  f->setAutoresizingMask(Autoresize::FlexibleWidth);
  parent.addSubview(f);
  return f;
}

// The x position is counted back from the right edge, and the flexible left margin keeps that
// distance when the parent gets wider.
std::shared_ptr<Switch> onOff(View& parent, double width, double y) {
  auto s = std::make_shared<Switch>(Rect(width - kSide - Switch::kSize.width, y, Switch::kSize.width, Switch::kSize.height));
  s->setAutoresizingMask(Autoresize::FlexibleLeftMargin);
  parent.addSubview(s);
  return s;
}

// Callers pass a y 3 less than that of their 24-point heading, which centres the two on each
// other: 121 + 15 and 124 + 12 are both 136.
std::shared_ptr<Button> help(View& parent, double width, double y) {
  auto b = Button::buttonWithType(ButtonType::InfoDark);
  b->setFrame(Rect(width - kSide - 30, y, 30, 30));
  b->setAutoresizingMask(Autoresize::FlexibleLeftMargin);
  parent.addSubview(b);
  return b;
}

std::shared_ptr<Button> wideButton(View& parent, double width, double y) {
  auto b = Button::buttonWithType(ButtonType::RoundedRect);
  b->setFrame(Rect(kSide, y, width - 2 * kSide, 37));
  b->titleLabel()->setFont(Font::boldSystemFont(15));
  b->setAutoresizingMask(Autoresize::FlexibleWidth);
  parent.addSubview(b);
  return b;
}

}  // namespace

YVServerConfigLayout YVServerConfigLayout::make(double width, double height) {
  YVServerConfigLayout l;
  l.scrollView = std::make_shared<ScrollView>(Rect(0, 0, width, height));
  l.scrollView->setAutoresizingMask(Autoresize::FlexibleSize);
  l.mainView = std::make_shared<Control>(Rect(0, 0, width, kPageHeight));
  l.mainView->setAutoresizingMask(Autoresize::FlexibleWidth);
  l.scrollView->addSubview(l.mainView);
  View& page = *l.mainView;
  // At width 320 this is 280, the space between the two side margins.
  const double inner = width - 2 * kSide;

  l.serverSettings = label(page, Rect(kSide, 12, inner, 20), Font::boldSystemFont(15));
  l.serverSettings->setText(localizedString("Server Name"));
  l.serverName = field(page, Rect(kSide, 36, inner, 31), KeyboardType::Default);
  l.url = label(page, Rect(kSide, 74, inner, 18), Font::systemFont(13));
  l.detectedMAC = label(page, Rect(kSide, 92, inner, 18), Font::systemFont(13));

  l.WOLText = label(page, Rect(kSide, 124, inner - 40, 24), Font::boldSystemFont(17));
  l.WOLHelp = help(page, width, 121);
  l.useWOLText = label(page, Rect(kSide, 156, inner - 104, 27), Font::systemFont(15));
  l.useWOL = onOff(page, width, 156);
  l.manualWOLText = label(page, Rect(kSide, 192, inner - 104, 27), Font::systemFont(15));
  l.manualWOL = onOff(page, width, 192);
  l.MACText = label(page, Rect(kSide, 228, 60, 31), Font::systemFont(15));
  l.MAC = field(page, Rect(kSide + 70, 228, inner - 70, 31), KeyboardType::ASCIICapable);
  l.portText = label(page, Rect(kSide, 266, 60, 31), Font::systemFont(15));
  l.port = field(page, Rect(kSide + 70, 266, 100, 31), KeyboardType::NumberPad);
  // Undoes the flexible width set by field(), so the port field stays 100 points wide on a wider
  // page.
  l.port->setAutoresizingMask(Autoresize::None);

  l.scannerLabel = label(page, Rect(kSide, 314, inner - 40, 24), Font::boldSystemFont(17));
  l.scannerHelp = help(page, width, 311);
  // The segments stand in the order of YVServerConfig::ScannerMode, so index 0 is the standard
  // rescan, 1 the wipe and 2 the playlists; reorder both together.
  const std::vector<std::string> modes = {localizedString("Changes"), localizedString("Everything"),
                                          localizedString("Playlists")};
  l.scannerMode = std::make_shared<SegmentedControl>(modes, Rect(kSide, 346, inner, 30));
  l.scannerMode->setSelectedSegmentIndex(0);
  l.scannerMode->setAutoresizingMask(Autoresize::FlexibleWidth);
  page.addSubview(l.scannerMode);
  l.scannerModeDesc = label(page, Rect(kSide, 380, inner, 34), Font::systemFont(13), 2);
  l.scannerButton = wideButton(page, width, 418);
  l.scannerProgress = std::make_shared<ProgressView>(ProgressViewStyle::Default, Rect(kSide, 464, inner, 9));
  l.scannerProgress->setAutoresizingMask(Autoresize::FlexibleWidth);
  page.addSubview(l.scannerProgress);
  l.scannerElapsed = label(page, Rect(kSide, 478, inner, 18), Font::systemFont(13));
  l.scannerDescription = label(page, Rect(kSide, 496, inner, 18), Font::systemFont(13));

  l.serverInfo = wideButton(page, width, 528);
  // The content height comes from the page and not from the height argument, so a screen shorter
  // than the page scrolls.
  l.scrollView->setContentSize(l.mainView->frame().size);
  return l;
}

}  // namespace yarvo
