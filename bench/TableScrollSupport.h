#pragma once

// What the table-scrolling benchmarks share: the plain indexed table of
// the library's lists (27 sections of subtitle rows with a section index,
// made up on the fly) and the scroll from top to bottom that times each
// frame.

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>

namespace yarvo::bench {

using ScrollClock = std::chrono::steady_clock;

// Rows are made up on the fly: the list's own data must not hide how much
// the table itself keeps.
struct PlainLibrary : platform::Trackable, platform::ui::TableViewDataSource, platform::ui::TableViewDelegate {
  int rows = 0;
  int cellsMade = 0;
  std::vector<std::string> index;
  PlainLibrary() {
    index.push_back("#");
    for (char c = 'A'; c <= 'Z'; ++c) index.push_back(std::string(1, c));
  }
  int perSection() const { return rows / static_cast<int>(index.size()); }
  int numberOfSectionsInTableView(platform::ui::TableView&) override { return static_cast<int>(index.size()); }
  int numberOfRowsInSection(platform::ui::TableView&, int s) override {
    // The last section takes what does not divide evenly.
    return s + 1 == static_cast<int>(index.size()) ? rows - perSection() * s : perSection();
  }
  std::string titleForHeaderInSection(platform::ui::TableView&, int s) override {
    return index[static_cast<size_t>(s)];
  }
  std::vector<std::string> sectionIndexTitlesForTableView(platform::ui::TableView&) override { return index; }
  std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& t,
                                                                    platform::ui::IndexPath ip) override {
    auto cell = t.dequeueReusableCellWithIdentifier("Artist");
    if (!cell) {
      ++cellsMade;
      cell = std::make_shared<platform::ui::TableViewCell>(platform::ui::TableViewCellStyle::Subtitle, "Artist");
      cell->setAccessoryType(platform::ui::TableViewCellAccessoryType::DisclosureIndicator);
    }
    cell->textLabel()->setText(
        platform::formatText("%s Artist number %d", index[static_cast<size_t>(ip.section)].c_str(), ip.row));
    cell->detailTextLabel()->setText(platform::formatText("%d albums", 1 + ip.row % 12));
    return cell;
  }
};

// The figures of one scroll.
struct ScrollFigures {
  long frames = 0;
  long drawn = 0;
  double layoutSeconds = 0;
  double drawSeconds = 0;
  double slowest = 0;
  double layoutMs() const { return frames ? layoutSeconds * 1000 / static_cast<double>(frames) : 0; }
  double drawMs() const { return drawn ? drawSeconds * 1000 / static_cast<double>(drawn) : 0; }
  double msPerFrame() const { return layoutMs() + drawMs(); }
};

// Scrolls the table from top to bottom, two rows of the given height a
// frame; each frame lays the rows out (cells reused as they leave and
// enter), and every 25th frame is also drawn into an image of the window.
inline ScrollFigures scrollTopToBottom(platform::ui::Window& window, platform::ui::TableView& table, double rowHeight) {
  ScrollFigures figures;
  const double step = 2 * rowHeight;
  const double end = table.maximumContentOffset().y;
  for (double y = 0; y <= end; y += step) {
    const auto t0 = ScrollClock::now();
    table.setContentOffset({0, y});
    window.layoutIfNeeded();
    const auto t1 = ScrollClock::now();
    double frame = std::chrono::duration<double>(t1 - t0).count();
    figures.layoutSeconds += frame;
    if (figures.frames % 25 == 0) {
      const platform::ui::Image shot = window.snapshot(1);
      benchmark::DoNotOptimize(shot.pixelWidth());
      const double d = std::chrono::duration<double>(ScrollClock::now() - t1).count();
      figures.drawSeconds += d;
      frame += d;
      ++figures.drawn;
    }
    figures.slowest = std::max(figures.slowest, frame);
    ++figures.frames;
  }
  return figures;
}

}  // namespace yarvo::bench
