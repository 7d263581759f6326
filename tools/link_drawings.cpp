// The images of the internet-radio screen's two tables: a plate with the
// service's letters for each radio or music service, and a round play
// button for the links of each service, each in a colour of its own.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/Font.h"
#include "resource_drawing.h"
#include "social/BVRadiosLinks.h"

namespace yarvo::tools {

using namespace platform::ui;

namespace {

// The letters that stand for a service on its images: the first two of
// its image's name.
std::string serviceLetters(const std::string& file) {
  std::string letters;
  for (char c : file) {
    if (letters.size() == 2 || c == '.') break;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      letters.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
  }
  return letters;
}

// A colour of its own for each service, from its name.
Color serviceColor(const std::string& name) {
  unsigned hash = 2166136261u;
  for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  const double hue = (hash % 360) / 360.0;
  auto channel = [&](double offset) {
    const double x = std::fabs(std::fmod(hue * 6 + offset, 6) - 3) - 1;
    return 60 + 130 * std::clamp(x, 0.0, 1.0);
  };
  return Color::rgb255(static_cast<int>(channel(0)), static_cast<int>(channel(4)), static_cast<int>(channel(2)));
}

// The radio screen's icon of an internet radio or music service: a plate
// in the service's colour with its letters.
Drawing radioServiceIcon(const std::string& file) {
  return {file, {50, 50}, [=](DrawContext& ctx, const Rect& r) {
            const Rect plate = r.insetBy(3, 3);
            const Color c = serviceColor(file);
            fillGradient(ctx, roundedRect(plate, 9), plate, c, c.withAlpha(0.75));
            ctx.setFillColor(Color::whiteColor());
            ctx.drawText(serviceLetters(file), Rect(plate.x(), plate.midY() - 11, plate.width(), 22),
                         Font::boldSystemFont(18), LineBreakMode::Clip, TextAlignment::Center);
          }};
}

// The play button of a link's service: a round button in the service's
// colour with a play sign and the service's letters.
Drawing linkPlayButton(const std::string& file) {
  const std::string service = file.substr(std::string("play_button_").size());
  return {file, {40, 40}, [=](DrawContext& ctx, const Rect& r) {
            const Rect disc = r.insetBy(2, 2);
            Path p;
            p.addEllipse(disc);
            const Color c = serviceColor(service);
            fillGradient(ctx, p, disc, c, c.withAlpha(0.7));
            playSign(ctx, Rect(disc.x() + 6, disc.y() + 1, disc.width() - 10, disc.height() - 14));
            ctx.setFillColor(Color::whiteColor());
            ctx.drawText(serviceLetters(service), Rect(disc.x(), disc.maxY() - 15, disc.width(), 11),
                         Font::boldSystemFont(9), LineBreakMode::Clip, TextAlignment::Center);
          }};
}

}  // namespace

// The images of the radio screen's two tables, each file once.
std::vector<Drawing> linkDrawings() {
  std::set<std::string> files;
  std::vector<Drawing> images;
  for (const auto& [key, file] : BVRadiosLinks::serviceIcons()) {
    if (files.insert(file).second) images.push_back(radioServiceIcon(file));
  }
  for (const auto& [key, file] : BVRadiosLinks::playButtons()) {
    if (files.insert(file).second) images.push_back(linkPlayButton(file));
  }
  return images;
}

}  // namespace yarvo::tools
