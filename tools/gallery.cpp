// The widget gallery: every control and widget built so far, on pages of
// a phone-sized window, and the screen structures (tables, navigation, the
// tab bar, dialogs, pickers) each in a window of its own, so that a person
// can look at them and try them.
//
//   build/tools/yarvo_gallery               opens the window (the segmented
//                                           control at the bottom turns the
//                                           pages; Ctrl+Left/Right turns the
//                                           device; a row of the last page
//                                           opens that structure's window)
//   QT_QPA_PLATFORM=offscreen build/tools/yarvo_gallery --out DIR
//                                           writes each widget, each page and
//                                           each structure as a PNG into DIR
//                                           and exits; it fails when an image
//                                           comes out blank
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "gallery_browse.h"
#include "gallery_settings.h"
#include "gallery_structures.h"
#include "nowplaying/NPSmallPlaylistCellContent.h"
#include "nowplaying/NPUIArtworkView.h"
#include "nowplaying/NPUIBackButton.h"
#include "nowplaying/NPUIMultiStateButton.h"
#include "nowplaying/NPUIPageControl.h"
#include "nowplaying/NPUIProgressSlider.h"
#include "nowplaying/NPUISlider.h"
#include "nowplaying/NPUIStars.h"
#include "nowplaying/NPUITitle.h"
#include "nowplaying/RoundedRectView.h"
#include "nowplaying/YVZinnekButton.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/web/WebView.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Path.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "server/ModelContext.h"
#include "settings/ui/YVCacheProgress.h"
#include "settings/ui/YVError.h"
#include "settings/ui/YVImageControl.h"

using namespace yarvo;
using namespace yarvo::platform;
using namespace yarvo::platform::ui;

namespace {

// The root view's background. The pages set none of their own, so this colour shows behind
// whatever they place.
const Color kPage = Color::rgb255(243, 247, 252);
const Color kDark = Color::rgb255(23, 59, 102);

// A drawn cover: a gradient square with a record on it.
Image coverArt(double w, double h) {
  return Image::render({w, h}, 2, [w, h](DrawContext& ctx) {
    ctx.drawLinearGradient({0, 0}, {w, h}, {{0, Color::rgb255(240, 120, 40)}, {1, Color::rgb255(120, 20, 90)}});
    // The record takes 70% of the shorter side and is centred. For coverArt(160, 120) that is d =
    // 84 with its corner at (38, 18).
    const double d = std::min(w, h) * 0.7;
    const Rect disc(w / 2 - d / 2, h / 2 - d / 2, d, d);
    ctx.setFillColor(Color::black().withAlpha(0.85));
    ctx.fillEllipse(disc);
    ctx.setStrokeColor(Color::white(1, 0.15));
    // The grooves: insetting the disc by d * (0.5 - r) leaves a circle of radius r * d. With d =
    // 84 the first, r = 0.2, is inset by 25.2 and is 33.6 across; the later ones grow towards the
    // rim.
    for (double r = 0.2; r < 0.5; r += 0.06) {
      ctx.strokeEllipse(disc.insetBy(d * (0.5 - r), d * (0.5 - r)));
    }
    ctx.setFillColor(Color::rgb255(250, 210, 90));
    ctx.fillEllipse(disc.insetBy(d * 0.38, d * 0.38));
  });
}

// The default colour is for the light pages; callers that put a caption on a dark ground pass a
// light one, as nowPlayingPage does.
std::shared_ptr<Label> caption(const std::string& text, const Rect& frame, const Color& color = Color::white(0.2)) {
  auto l = std::make_shared<Label>(frame);
  l->setText(text);
  l->setFont(Font::boldSystemFont(12));
  l->setTextColor(color);
  return l;
}

// A view that shows the drawing context's shapes: arcs, gradients, text
// with a shadow.
class DrawingSample final : public View {
 public:
  explicit DrawingSample(const Rect& f) : View(f) {}
  void drawRect(DrawContext& ctx, const Rect& r) override {
    Path pie;
    // In the 80 point high frame that controlsPage gives this view, the pie's radius of 28 around
    // the middle leaves 12 points above and below, the same margin the rounded rectangle gets from
    // its y of 12 and its height less 24.
    const Point c{40, r.midY()};
    // The path starts at the centre so that the arc is joined to it by a straight edge and closing
    // adds the other; from the arc alone, closing would cut a chord instead of a wedge.
    pie.moveTo(c);
    pie.addArc(c, 28, -std::numbers::pi / 2, std::numbers::pi * 0.9, true);
    pie.closeSubpath();
    ctx.setFillColor(Color::rgb255(47, 120, 230));
    ctx.fillPath(pie);
    ctx.setStrokeColor(Color::white(0.2));
    ctx.setLineWidth(2);
    ctx.strokePath(pie);
    Path round;
    round.addRoundedRect(Rect(85, 12, 90, r.height() - 24), 12);
    // The clip gives the gradient its rounded corners and must be undone by the restore before the
    // text: "Shadowed" starts at x 190, outside the clipped 85 to 175, and would not show.
    ctx.save();
    ctx.clipToPath(round);
    ctx.drawLinearGradient({85, 0}, {175, 0}, {{0, Color::rgb255(255, 218, 80)}, {1, Color::rgb255(235, 90, 20)}});
    ctx.restore();
    // Set only now, since the shadow would otherwise fall on the pie and the gradient too. Nothing
    // is drawn after the text, so it is not reset.
    ctx.setShadow({1, 2}, 0, Color::black().withAlpha(0.4));
    ctx.setFillColor(Color::rgb255(23, 59, 102));
    ctx.drawText("Shadowed", Point{190, r.midY() - 10}, Font::boldSystemFont(17));
  }
};

// A widget that writeAll draws into an image of its own. The name becomes the file name ("slider"
// gives slider.png), so it has to be unique or a later exhibit overwrites an earlier one; "page-"
// and "structure-" begin the names writeAll makes itself. The view should lie somewhere below one
// of the gallery's pages, because that is how writeAll finds which page to show for it.
struct Exhibit {
  std::string name;
  std::shared_ptr<View> view;
};

// --- the pages; each adds its exhibits to a page view ---

void controlsPage(View& page, std::vector<Exhibit>& out) {
  auto rounded = std::make_shared<Button>(Rect(10, 10, 140, 37), ButtonType::RoundedRect);
  rounded->setTitle("Rounded", ControlState::Normal);
  auto pressed = std::make_shared<Button>(Rect(160, 10, 150, 37), ButtonType::RoundedRect);
  pressed->setTitle("Highlighted", ControlState::Normal);
  pressed->setHighlighted(true);
  auto info = std::make_shared<Button>(Rect(10, 55, 22, 22), ButtonType::InfoDark);
  auto disclosure = std::make_shared<Button>(Rect(40, 55, 22, 22), ButtonType::DetailDisclosure);
  auto disabled = std::make_shared<Button>(Rect(160, 52, 150, 30), ButtonType::RoundedRect);
  disabled->setTitle("Disabled", ControlState::Normal);
  disabled->setEnabled(false);
  auto slider = std::make_shared<Slider>(Rect(10, 95, 300, 23));
  slider->setValue(0.4);
  auto sw = std::make_shared<Switch>(Rect(10, 130, 0, 0));
  sw->setOn(true);
  auto swOff = std::make_shared<Switch>(Rect(114, 130, 0, 0));
  auto seg = std::make_shared<SegmentedControl>(std::vector<std::string>{"Albums", "Artists", "Genres"},
                                                Rect(10, 170, 300, 32));
  seg->setSelectedSegmentIndex(1);
  auto bar = std::make_shared<SegmentedControl>(std::vector<std::string>{"Play", "Add", "Insert"},
                                                Rect(10, 210, 300, 30));
  bar->setStyle(SegmentedControlStyle::Bar);
  bar->setSelectedSegmentIndex(0);
  auto progress = std::make_shared<ProgressView>(ProgressViewStyle::Default, Rect(10, 252, 300, 9));
  progress->setProgress(0.3);
  // A dark ground for the two white styles below, which would hardly show on the light page. Their
  // frames count from the strip's corner: the spinner's y of 11 is 281 on the page. The strip is
  // one exhibit, so both land in the same image.
  auto darkStrip = std::make_shared<View>(Rect(0, 270, 320, 60));
  darkStrip->setBackgroundColor(Color::white(0.15));
  auto progressBar = std::make_shared<ProgressView>(ProgressViewStyle::Bar, Rect(10, 10, 240, 11));
  progressBar->setProgress(0.7);
  auto spinner = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::WhiteLarge);
  spinner->setFrame(Rect(265, 11, 37, 37));
  spinner->startAnimating();
  darkStrip->addSubview(progressBar);
  darkStrip->addSubview(spinner);
  auto gray = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::Gray);
  gray->setFrame(Rect(230, 134, 20, 20));
  gray->startAnimating();
  auto drawing = std::make_shared<DrawingSample>(Rect(0, 340, 320, 80));
  for (const auto& v : std::vector<std::shared_ptr<View>>{rounded, pressed, info, disclosure, disabled, slider, sw,
                                                          swOff, seg, bar, progress, darkStrip, gray, drawing}) {
    page.addSubview(v);
  }
  // Only these get an image of their own. The info, disclosure and disabled buttons, the second
  // switch, the plain progress bar and the gray spinner appear in the page's image alone.
  out.push_back({"button-rounded", rounded});
  out.push_back({"button-highlighted", pressed});
  out.push_back({"slider", slider});
  out.push_back({"switch", sw});
  out.push_back({"segmented", seg});
  out.push_back({"segmented-bar", bar});
  out.push_back({"progress-and-spinner", darkStrip});
  out.push_back({"drawing", drawing});
}

void textPage(View& page, std::vector<Exhibit>& out) {
  // Chosen to be too long for the 240 point labels below, so that each truncation mode and the
  // shrinking label have something to do.
  const std::string longText = "Symphony No. 9 in D minor, Op. 125 (Choral)";
  struct Line {
    const char* title;
    LineBreakMode mode;
  };
  const Line lines[] = {{"Tail", LineBreakMode::TailTruncation},
                        {"Middle", LineBreakMode::MiddleTruncation},
                        {"Head", LineBreakMode::HeadTruncation}};
  auto labels = std::make_shared<View>(Rect(0, 5, 320, 150));
  // The running top of the next row, in the coordinates of the labels view. The three modes sit at
  // 0, 24 and 48, the shrinking label at 72 and the wrapped one at 96, ending at 140 inside the
  // view's 150. Another row needs a taller view, and the fields below it moved down.
  double y = 0;
  for (const auto& l : lines) {
    labels->addSubview(caption(l.title, Rect(10, y, 60, 22)));
    auto label = std::make_shared<Label>(Rect(70, y, 240, 22));
    label->setText(longText);
    label->setLineBreakMode(l.mode);
    labels->addSubview(label);
    y += 24;
  }
  labels->addSubview(caption("Shrink", Rect(10, y, 60, 22)));
  auto shrink = std::make_shared<Label>(Rect(70, y, 240, 22));
  shrink->setText(longText);
  shrink->setAdjustsFontSizeToFitWidth(true);
  shrink->setMinimumFontSize(10);
  labels->addSubview(shrink);
  y += 24;
  auto wrapped = std::make_shared<Label>(Rect(10, y, 300, 44));
  wrapped->setText("Two lines at most, centred: " + longText + ", performed live.");
  wrapped->setNumberOfLines(2);
  wrapped->setTextAlignment(TextAlignment::Center);
  wrapped->setFont(Font::systemFont(14));
  wrapped->setShadowColor(Color::white(1));
  wrapped->setShadowOffset({0, 1});
  labels->addSubview(wrapped);

  auto field = std::make_shared<TextField>(Rect(10, 165, 300, 31));
  field->setBorderStyle(TextBorderStyle::RoundedRect);
  field->setPlaceholder("Search the library");
  auto filled = std::make_shared<TextField>(Rect(10, 204, 300, 31));
  filled->setBorderStyle(TextBorderStyle::RoundedRect);
  filled->setText("Beethoven");
  // Always, rather than only while editing, so that the clear button is there in a still image
  // where no field has the focus.
  filled->setClearButtonMode(TextFieldViewMode::Always);
  auto secure = std::make_shared<TextField>(Rect(10, 243, 300, 31));
  secure->setBorderStyle(TextBorderStyle::Bezel);
  secure->setSecureTextEntry(true);
  secure->setText("secret");
  auto textView = std::make_shared<TextView>(Rect(10, 284, 300, 80));
  textView->setFont(Font::systemFont(13));
  textView->setText(
      "A text view wraps its text at word boundaries and scrolls with the wheel.\n\nTap it to edit: Return starts "
      "a new line, Up and Down move between lines.");
  textView->setBorderColor(Color::white(0.7));
  textView->setBorderWidth(1);
  textView->setCornerRadius(6);
  auto search = std::make_shared<SearchBar>(Rect(0, 372, 320, 44));
  search->setTintColor(Color::rgb255(23, 59, 102));
  search->setPlaceholder("Search");
  search->setText("Blue Hour");
  for (const auto& v : std::vector<std::shared_ptr<View>>{labels, field, filled, secure, textView, search}) {
    page.addSubview(v);
  }
  out.push_back({"labels", labels});
  out.push_back({"textfield-placeholder", field});
  out.push_back({"textfield-clear", filled});
  out.push_back({"textfield-secure", secure});
  out.push_back({"textview", textView});
  out.push_back({"searchbar", search});
}

// The owner is the target given to the control actions; Gallery passes itself. The buttons here
// only change their own look: no player or server stands behind them.
void nowPlayingPage(View& page, std::vector<Exhibit>& out, Trackable& owner) {
  auto dark = std::make_shared<View>(Rect(0, 0, 320, 430));
  dark->setBackgroundColor(Color::black());
  page.addSubview(dark);

  auto art = std::make_shared<NPUIArtworkView>(Rect(10, 10, 120, 120));
  art->setImage(coverArt(160, 120));
  // The reflection: the same picture flipped and faint, its top at 130 exactly where the artwork
  // above ends (10 + 120). Both views are square while the picture is 160 by 120, so the artwork
  // view's handling of other proportions is seen too.
  auto mirror = std::make_shared<NPUIArtworkView>(Rect(10, 130, 120, 120));
  mirror->setImage(coverArt(160, 120));
  mirror->setFlipped(true);
  mirror->setAlpha(0.3);
  dark->addSubview(mirror);
  dark->addSubview(art);

  // Each mode carries the action that leads to the other, so a tap toggles the button. The actions
  // hold a plain pointer to the button, because a shared_ptr stored inside the button's own states
  // would keep it alive for good.
  auto mode = std::make_shared<NPUIMultiStateButton>(Rect(140, 10, 44, 44));
  mode->addStateWithMode("play", ControlAction::make(&owner, "doPlayPause:",
                                                     [m = mode.get()](Control*, const Event*) { m->setMode("pause"); }),
                         Image::named("PlayHD.png"));
  mode->addStateWithMode("pause", ControlAction::make(&owner, "doPlayPause:",
                                                      [m = mode.get()](Control*, const Event*) { m->setMode("play"); }),
                         Image::named("PauseHD.png"));
  mode->setMode("play");
  auto repeat = std::make_shared<NPUIMultiStateButton>(Rect(190, 16, 32, 32));
  const char* repeats[][2] = {{"none", "repeat_off.png"}, {"playlist", "repeat_on.png"}, {"song", "repeat_on_1.png"}};
  for (int i = 0; i < 3; ++i) {
    // The mode after this one, wrapping at the end: for "song", i = 2, (2 + 1) % 3 is 0, which is
    // "none". It is a string captured by copy, as the action runs long after this loop. Starting
    // at "song", taps go to "none", "playlist" and back to "song".
    const std::string next = repeats[(i + 1) % 3][0];
    repeat->addStateWithMode(repeats[i][0],
                             ControlAction::make(&owner, "doRepeat:",
                                                 [r = repeat.get(), next](Control*, const Event*) { r->setMode(next); }),
                             Image::named(repeats[i][1]));
  }
  repeat->setMode("song");
  auto shuffle = std::make_shared<NPUIMultiStateButton>(Rect(228, 16, 32, 32));
  // A single state with an empty action: this button is here for its look and has no other mode to
  // go to.
  shuffle->addStateWithMode("albums", ControlAction(), Image::named("shuffle_on_disc.png"));
  shuffle->setMode("albums");
  auto zinnek = YVZinnekButton::createButton();
  zinnek->setFrame(Rect(261, 16, 59, 32));
  auto back = std::make_shared<NPUIBackButton>(Rect(140, 62, 60, 30));
  auto stars = std::make_shared<NPUIStars>(Rect(140, 96, 200, 30));
  stars->setInverted(true);
  // The view is built in code and no nib is loaded that would call this, so the gallery does so
  // itself.
  stars->awakeFromNib();
  stars->setValue(3.4);
  stars->setTarget(ControlAction::make(&owner, "starsSelected:", [](Control*, const Event*) {}));

  auto volume = std::make_shared<NPUISlider>(Rect(140, 140, 170, 30));
  // The maximum goes first here and for the sliders below: a slider that keeps its value within
  // its range could cut 60 down to the old maximum if the value came first.
  volume->setMaximumValue(100);
  volume->setValue(60);
  // The level display handed to the volume slider together with its label. It starts hidden, so
  // the page shows nothing there at rest, and it is added to the page after the sliders so that it
  // lies above them when shown.
  auto overlay = std::make_shared<RoundedRectView>(Rect(180, 175, 90, 40));
  auto level = std::make_shared<Label>(Rect(0, 0, 90, 40));
  level->setTextAlignment(TextAlignment::Center);
  level->setTextColor(Color::whiteColor());
  level->setFont(Font::boldSystemFont(20));
  overlay->addSubview(level);
  overlay->setHidden(true);
  volume->setLevelDisplay(overlay);
  volume->setLevelText(level);
  auto muted = std::make_shared<NPUISlider>(Rect(140, 215, 170, 30));
  muted->setMaximumValue(100);
  muted->setValue(35);
  muted->visualize(NPUISlider::kMuted);
  auto half = std::make_shared<NPUISlider>(Rect(140, 245, 170, 30));
  half->setMaximumValue(100);
  half->setValue(50);
  half->visualize(NPUISlider::kMixed);
  auto seek = std::make_shared<NPUIProgressSlider>(Rect(10, 262, 300, 22));
  // With a value of 1310 the slider stands about 35% along (1310 / 3725).
  seek->setMaximumValue(3725);
  seek->setValue(1310);

  // Fits the gap between the reflection, which ends at 250, and the seek slider, which starts at
  // 262.
  auto dots = std::make_shared<NPUIPageControl>(Rect(10, 251, 120, 10));
  dots->setNumberOfPages(3);
  dots->setCurrentPage(1);

  auto rows = std::make_shared<View>(Rect(0, 290, 320, 82));
  rows->setBackgroundColor(Color::white(0.1));
  const char* tracks[][2] = {{"Ode to the Morning", "The Early Risers"},
                             {"An Extremely Long Title That Will Not Fit Into The Row", "Various Artists"}};
  // Two rows of 41 points fill the 82 of their container. The first is the current one and the
  // second has a title too long for its width, so both looks can be compared.
  for (int i = 0; i < 2; ++i) {
    auto row = std::make_shared<NPSmallPlaylistCellContent>(Rect(0, i * 41, 320, 41));
    Value track = Value::object();
    track["title"] = tracks[i][0];
    track["artist"] = tracks[i][1];
    row->setDataset(track);
    row->setRow(i == 0 ? 8 : 99);
    row->setCurrent(i == 0);
    rows->addSubview(row);
  }
  auto title = std::make_shared<NPUITitle>(Rect(0, 376, 320, 50));
  // The three lines stack without gaps to the title view's height of 50 (16 + 18 + 16). They are
  // added to it as subviews and are also named to it one by one further down, so it knows which
  // label is which.
  auto artist = caption("The Early Risers", Rect(0, 0, 320, 16), Color::lightGray());
  auto song = caption("Ode to the Morning", Rect(0, 16, 320, 18), Color::whiteColor());
  auto album = caption("Sunrise Sessions", Rect(0, 34, 320, 16), Color::lightGray());
  for (const auto& l : {artist, song, album}) {
    l->setTextAlignment(TextAlignment::Center);
    title->addSubview(l);
  }
  title->setArtist(artist);
  title->setTrack(song);
  title->setAlbum(album);
  for (const auto& v : std::vector<std::shared_ptr<View>>{mode, repeat, shuffle, zinnek, back, stars, volume, muted,
                                                          half, seek, dots, overlay, rows, title}) {
    dark->addSubview(v);
  }
  out.push_back({"np-artwork", art});
  out.push_back({"np-reflection", mirror});
  out.push_back({"np-playpause", mode});
  out.push_back({"np-repeat", repeat});
  out.push_back({"np-zinnek", zinnek});
  out.push_back({"np-back", back});
  out.push_back({"np-stars", stars});
  out.push_back({"np-volume", volume});
  out.push_back({"np-volume-muted", muted});
  out.push_back({"np-volume-mixed", half});
  out.push_back({"np-seek", seek});
  out.push_back({"np-pages", dots});
  out.push_back({"np-playlist-rows", rows});
  out.push_back({"np-title", title});
}

// The page holds only the views of the two banners. Their controllers go into keep, or they would
// be destroyed when this function returns while their views stay on the page.
void bannersPage(View& page, std::vector<Exhibit>& out, std::vector<std::shared_ptr<ViewController>>& keep) {
  auto error = YVError::initWithErrorString("[CONN] Cannot connect to server.");
  error->view()->setTag(YVError::kViewTag);
  page.addSubview(error->viewShared());
  auto cache = YVCacheProgress::initWithString(std::nullopt, 60);
  cache->setProgressValue(0.4);
  page.addSubview(cache->viewShared());
  keep.push_back(error);
  keep.push_back(cache);
  auto control = std::make_shared<YVImageControl>(Rect(60, 120, 200, 200));
  control->setContentMode(ContentMode::ScaleAspectFit);
  // A 200 by 140 picture fitted into a 200 point square leaves 30 points above and below, where
  // the black background shows how the fitting works.
  control->setImage(coverArt(200, 140));
  control->setBackgroundColor(Color::black());
  page.addSubview(control);
  page.addSubview(caption("A tappable image (aspect fit)", Rect(60, 325, 200, 16)));
  out.push_back({"banner-error", error->viewShared()});
  out.push_back({"banner-cache-progress", cache->viewShared()});
  out.push_back({"image-control", control});
}

void structuresPage(View& page, std::vector<std::shared_ptr<ViewController>>& keep,
                    std::vector<std::shared_ptr<Window>>& windows) {
  // The callback outlives this function and holds windows by reference, so that vector has to live
  // at least as long as the list. In Gallery it does: demoWindows is declared before controllers
  // and is therefore destroyed after them. Each chosen row adds a window, which is kept until the
  // gallery ends.
  auto list = gallery::makeDemoList([&windows](const gallery::StructureDemo& demo) {
    auto w = Window::create();
    windows.push_back(w);
    w->makeKeyAndVisible();
    gallery::showDemo(demo, *w);
  });
  list->view()->setFrame(page.bounds());
  list->view()->setAutoresizingMask(Autoresize::FlexibleSize);
  page.addSubview(list->viewShared());
  keep.push_back(list);
}

// Builds all pages at once and shows one at a time, in the window or for writeAll's images. It
// needs the application and the model to exist already, as the window is created with the object
// and the constructor makes every widget. Its actions capture this, so a Gallery must not be
// copied or moved.
struct Gallery : Trackable {
  std::shared_ptr<Window> window = Window::create();
  std::shared_ptr<View> root;
  std::vector<std::shared_ptr<View>> pages;
  std::vector<std::string> pageNames{"Controls", "Text", "Now Playing", "Banners", "Structures"};
  std::vector<std::shared_ptr<Window>> demoWindows;
  std::vector<Exhibit> exhibits;
  std::vector<std::shared_ptr<ViewController>> controllers;
  std::shared_ptr<SegmentedControl> switcher;

  Gallery() {
    const Rect app = Screen::main().applicationFrame();
    root = std::make_shared<View>(app);
    root->setBackgroundColor(kPage);
    root->setAutoresizingMask(Autoresize::FlexibleSize);
    window->addSubview(root);
    // One page for each name, at the same index, all but the first hidden. Each leaves the bottom
    // 30 points to the switcher.
    for (size_t i = 0; i < pageNames.size(); ++i) {
      auto page = std::make_shared<View>(Rect(0, 0, app.width(), app.height() - 30));
      page->setClipsToBounds(true);
      page->setAutoresizingMask(Autoresize::FlexibleSize);
      page->setHidden(i != 0);
      root->addSubview(page);
      pages.push_back(page);
    }
    // The indices have to follow the order of pageNames, which labels the segments and names the
    // page images. A new page needs a name there and a call here, or it stays empty. The last page
    // adds no exhibits, since writeAll draws the structures separately.
    controlsPage(*pages[0], exhibits);
    textPage(*pages[1], exhibits);
    nowPlayingPage(*pages[2], exhibits, *this);
    bannersPage(*pages[3], exhibits, controllers);
    structuresPage(*pages[4], controllers, demoWindows);
    switcher = std::make_shared<SegmentedControl>(pageNames, Rect(0, app.height() - 30, app.width(), 30));
    switcher->setStyle(SegmentedControlStyle::Bar);
    switcher->setSelectedSegmentIndex(0);
    // The width follows the window and the space above gives way, so the switcher stays at the
    // bottom when the device turns.
    switcher->setAutoresizingMask(Autoresize::FlexibleWidth | Autoresize::FlexibleTopMargin);
    switcher->addTarget(ControlAction::make(this, "show", [this](Control*, const Event*) {
                          show(static_cast<size_t>(switcher->selectedSegmentIndex()));
                        }),
                        ControlEvent::ValueChanged);
    root->addSubview(switcher);
  }

  // Called by the switcher and, from code, by writeAll, which is why it also sets the segment: the
  // page images include the switcher and should mark the right page. An index beyond the last page
  // would hide them all.
  void show(size_t index) {
    for (size_t i = 0; i < pages.size(); ++i) pages[i]->setHidden(i != index);
    switcher->setSelectedSegmentIndex(static_cast<int>(index));
  }

  // Writes every exhibit, every page and every structure; answers the
  // number of failures.
  int writeAll(const std::string& dir) {
    files::ensureDirectory(dir);
    int failures = 0;
    // Checks and saves one image. A blank or unwritable one is reported on stderr and counted, and
    // the run goes on with the next.
    auto write = [&](const std::string& name, const Image& img) {
      const std::string path = paths::join(dir, name + ".png");
      const Color corner = img.pixel(0, 0);
      bool varied = false;
      // An image is blank when every sampled pixel equals the top left one. The steps of 2 match
      // the scale of 2 used for the images, so one pixel of each point is looked at, and the
      // search ends at the first difference.
      for (int y = 0; y < img.pixelHeight() && !varied; y += 2) {
        for (int x = 0; x < img.pixelWidth() && !varied; x += 2) varied = img.pixel(x, y).argb32() != corner.argb32();
      }
      // A blank image is not written at all; varied then tells which of the two failures to
      // report.
      if (!varied || !img.writePng(path)) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), varied ? "could not be written" : "is blank");
        ++failures;
      }
    };
    for (const auto& e : exhibits) {
      // Hidden pages hide their exhibits; each is drawn with its page shown.
      for (size_t i = 0; i < pages.size(); ++i) {
        // The search goes through all levels: "np-artwork" lies in the dark view of the third
        // page, so show(2) runs before it is drawn.
        if (e.view->isDescendantOf(pages[i].get())) show(i);
      }
      write(e.name, e.view->renderToImage(2));
    }
    for (size_t i = 0; i < pages.size(); ++i) {
      show(i);
      std::string name = pageNames[i];
      // "Now Playing" becomes page-now-playing.png. The cast to unsigned char is needed because
      // tolower is undefined for negative values other than EOF.
      for (auto& c : name) c = c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      write("page-" + name, window->snapshot(2));
    }
    // Each structure in a window of its own, key while it is drawn (alerts
    // and pickers come up over the key window), once its animations settled.
    for (const auto& demo : gallery::structureDemos()) {
      // A fresh window for each demo, closed before the next, so that nothing a demo brings up is
      // left over in the following image.
      auto w = Window::create();
      w->makeKeyAndVisible();
      gallery::showDemo(demo, *w);
      // Relies on the virtual clock that main switches on before it builds the gallery: the 1.5
      // seconds pass at once.
      Scheduler::main().advance(1.5);
      write("structure-" + demo.name, w->snapshot(2));
      w->close();
      ++structures;
    }
    // The demo windows took the key state in turn; the gallery's own window gets it back.
    window->makeKeyAndVisible();
    return failures;
  }
  // How many structures writeAll has drawn, for the line main prints at the end.
  int structures = 0;
};

}  // namespace

// The gallery's shell: no screens for the model, a demo menu table.
struct GalleryShell final : yarvo::HeadlessModelShell {
  yarvo::Value menuItemTable() override { return yarvo::gallery::demoMenuTable(); }
};

int main(int argc, char** argv) {
  std::string outDir;
  // Stops one short of the end so that argv[i + 1] exists. A final "--out" without a directory is
  // therefore ignored and the window opens; if it is given twice, the last one counts.
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--out") == 0) outDir = argv[i + 1];
  }
  WebView::prepareEngine();
  Application* app = Application::create(argc, argv);
  // The exit codes differ: 2 when there is no application, 1 when an image failed, 0 when all were
  // written. In the window, the event loop's result is returned.
  if (!app) return 2;
  // The widgets read the string table and the app state, the browse pages
  // load canned libraries; the gallery's process ends without a teardown.
  yarvo::ModelContext::Options model;
  model.parameters.set(yarvo::gallery::browseLoaders());
  // Has to come before either Gallery below, whose constructor creates all the widgets at once.
  // The loaders go into the options first, because these are moved away here.
  yarvo::ModelContext::initInstance(std::make_shared<GalleryShell>(), std::move(model));
  if (!outDir.empty()) {
    // Headless: animations settle on the virtual clock before drawing.
    Scheduler::main().useVirtualClock(true);
    // Built after the switch to the virtual clock, so that the spinners and other animations its
    // constructor starts run on that clock.
    Gallery gallery;
    Scheduler::main().advance(1.0);
    const int failures = gallery.writeAll(outDir);
    std::printf("%zu widgets, %zu pages and %d structures written to %s\n", gallery.exhibits.size(),
                gallery.pages.size(), gallery.structures, outDir.c_str());
    return failures == 0 ? 0 : 1;
  }
  Gallery gallery;
  gallery.window->makeKeyAndVisible();
  return app->run();
}
