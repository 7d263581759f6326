#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "shell/HelpOverlayHost.h"

// The help overlays as data: each kind is one table of its pictures, its
// texts and its pages, and YVHBase plays any such table. Positions are
// centres in the overlay's points (320 wide, y down from the top); alphas
// are 0 (hidden) to 1 (shown).
namespace yarvo::help {

// The overlay's three buttons, addressed as elements like the pictures.
inline constexpr const char* kBack = "back";
inline constexpr const char* kNext = "next";
inline constexpr const char* kExit = "exit";

// One change of one element: its alpha, its centre (or the centre the
// layout gave it), and for a button its title (an English key of the
// localisation table).
struct Change {
  std::string element;
  std::optional<double> alpha;
  std::optional<platform::ui::Point> center;
  bool home = false;
  std::optional<std::string> title;
};

inline Change shown(std::string element) { return {std::move(element), 1.0, {}, false, {}}; }
inline Change hidden(std::string element) { return {std::move(element), 0.0, {}, false, {}}; }
inline Change fadedTo(std::string element, double alpha) { return {std::move(element), alpha, {}, false, {}}; }
inline Change movedTo(std::string element, double x, double y) {
  return {std::move(element), {}, platform::ui::Point{x, y}, false, {}};
}
inline Change hiddenAt(std::string element, double x, double y) {
  return {std::move(element), 0.0, platform::ui::Point{x, y}, false, {}};
}
inline Change shownAt(std::string element, double x, double y) {
  return {std::move(element), 1.0, platform::ui::Point{x, y}, false, {}};
}
inline Change atHome(std::string element) { return {std::move(element), {}, {}, true, {}}; }
inline Change titled(std::string element, std::string title) {
  return {std::move(element), {}, {}, false, std::move(title)};
}

// The changes of a, then those of b.
inline std::vector<Change> joined(std::vector<Change> a, const std::vector<Change>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One animation block: its changes move over the duration, after the
// delay. The name only labels the block.
struct Block {
  std::string name;
  double duration = 0.5;
  double delay = 0;
  std::vector<Change> changes;
};

// A timed step of a page, run after the previous step of its page (the
// first after the page began), whatever the buttons did meanwhile. While
// its own page is still shown it may name the page Next shows, and, until
// the user pressed Next or Back, schedule that page.
struct Step {
  double after = 0;
  std::vector<Change> atOnce;
  std::vector<Block> blocks;
  std::optional<int> setsNext;
  std::optional<double> advanceAfter;
};

// One page (pages count from 0). Showing it: the pending steps of the page
// before it are cancelled and their end state set at once (where it says
// so), its own changes are set at once, its blocks run, Next then shows
// `next`, and, until the user pressed Next or Back, that page follows after
// advanceAfter seconds; its steps are scheduled.
struct Page {
  // The page's operation, by which its scheduled call is cancelled
  // ("showIntroPage" for the first).
  std::string selector;
  bool finishesPreviousSteps = false;
  std::vector<Change> atOnce;
  std::vector<Block> blocks;
  std::vector<Step> steps;
  int next = 0;
  std::optional<double> advanceAfter;
};

inline Page pageNamed(std::string selector) {
  Page p;
  p.selector = std::move(selector);
  return p;
}

// A picture of the layout: an image resource at its home centre, shown
// or hidden when the overlay opens.
struct Picture {
  std::string element;
  std::string image;
  platform::ui::Point center;
  double alpha = 0;
};

// A page text: its element name and its English text (the key of the
// localisation table).
struct Text {
  std::string element;
  std::string english;
  bool startsShown = false;
};

struct OverlayTable {
  HelpOverlayKind kind;
  // Where the texts stand (all in one place; they fade in and out).
  platform::ui::Rect textFrame;
  double textSize = 14;
  std::vector<Picture> pictures;
  std::vector<Text> texts;
  // The accessibility label of accView, filled with the texts in order.
  std::string accessibilityFormat;
  std::vector<Page> pages;
};

}  // namespace yarvo::help
