/*
 * Checks the star rating control through its public surface: its images, the value it takes from
 * touches, the rating it sends and what it speaks. Each test builds a Fixture, which puts one
 * control into a test window and records every delivered rating in `selected`. Touches go in
 * through the window, so hit testing and tracking take part as well. The control is 200 points
 * wide, 40 to a star, and the expected values follow x / 40 + 1, held between 0 and 5.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "nowplaying/NPUIStars.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "support/ui/UiTestSupport.h"

using namespace yarvo;
using namespace yarvo::platform;
using namespace yarvo::platform::ui;

namespace {

// The action's lambda captures `this`, so a Fixture has to stay where it was built: a copy would
// leave the control writing into the first one's `selected`.
struct Fixture {
  std::shared_ptr<Window> window = yarvo::test::makeTestWindow();
  std::shared_ptr<NPUIStars> stars = std::make_shared<NPUIStars>(Rect(50, 100, 200, 30));
  Trackable nowPlaying;
  std::vector<double> selected;
  explicit Fixture(bool inverted = false) {
    // Set ahead of awakeFromNib, so the dark tests cover a control that is already inverted when
    // it is set up.
    stars->setInverted(inverted);
    stars->awakeFromNib();
    window->addSubview(stars);
    stars->setTarget(ControlAction::make(&nowPlaying, "starsSelected:", [this](Control* sender, const Event*) {
      selected.push_back(static_cast<NPUIStars*>(sender)->value());
    }));
  }
  // x in the stars' own coordinates.
  Point at(double x) const { return {50 + x, 115}; }
  // Compares with one image set only: asking for the wrong set counts 0, however many stars are
  // lit. A tag without an image view is passed over, so the count just comes out lower.
  int fullImages(bool dark) const {
    int n = 0;
    for (int tag = 1; tag <= 5; ++tag) {
      auto* v = dynamic_cast<ImageView*>(stars->viewWithTag(tag));
      if (v && v->image().isSameImage(Image::named(dark ? "fullstar_db.png" : "fullstar.png"))) ++n;
    }
    return n;
  }
};

}  // namespace

TEST(NPUIStars, FiveStarImageViewsWithTags) {
  Fixture f;
  for (int tag = 1; tag <= 5; ++tag) {
    auto* v = dynamic_cast<ImageView*>(f.stars->viewWithTag(tag));
    ASSERT_NE(v, nullptr) << tag;
    // The stars lie side by side without gaps: tag 3, for example, starts at x = 80.
    EXPECT_EQ(v->frame(), Rect((tag - 1) * 40, 0, 40, 30));
    EXPECT_TRUE(v->image().isSameImage(Image::named("nostar.png")));
  }
  f.stars->awakeFromNib();
  EXPECT_EQ(f.stars->subviews().size(), 5u) << "a second set-up adds no stars";
}

TEST(NPUIStars, ATouchAt95ShowsThreeStarsAndLiftingSendsTheRating) {
  Fixture f;
  f.window->injectTouch(TouchPhase::Began, f.at(95));
  // 95 / 40 + 1 = 3.375: the touch lies 15 points into the third star, which spans 80 to 120.
  EXPECT_DOUBLE_EQ(f.stars->value(), 3.375);
  EXPECT_EQ(f.fullImages(false), 3);
  EXPECT_TRUE(f.selected.empty());
  // Within the same whole star the value stays.
  f.window->injectTouch(TouchPhase::Moved, f.at(110));
  // Taken afresh, 110 would give 3.75. The value is replaced only when its whole part changes.
  EXPECT_DOUBLE_EQ(f.stars->value(), 3.375);
  f.window->injectTouch(TouchPhase::Ended, f.at(110));
  ASSERT_EQ(f.selected.size(), 1u);
  EXPECT_EQ(static_cast<int>(f.selected[0]), 3);
}

TEST(NPUIStars, PositionsBeyondEitherEndAreHeldToZeroAndFive) {
  Fixture f;
  // 190 gives 5.75 and 240 gives 7, and both are held to 5.
  f.window->injectTouch(TouchPhase::Began, f.at(190));
  f.window->injectTouch(TouchPhase::Moved, f.at(240));
  EXPECT_DOUBLE_EQ(f.stars->value(), 5.0);
  EXPECT_EQ(f.fullImages(false), 5);
  // Left of the control, still within the finger's slack.
  f.window->injectTouch(TouchPhase::Moved, f.at(-60));
  // -60 / 40 + 1 = -0.5, which is held to 0, so even the first star goes out.
  EXPECT_GE(f.stars->value(), 0.0);
  EXPECT_EQ(f.fullImages(false), 0);
  f.window->injectTouch(TouchPhase::Ended, f.at(-60));
  ASSERT_EQ(f.selected.size(), 1u);
  EXPECT_DOUBLE_EQ(f.selected[0], 0.0);
  // The setter keeps the same limits as the touches do.
  f.stars->setValue(-3);
  EXPECT_DOUBLE_EQ(f.stars->value(), 0.0);
  f.stars->setValue(80);
  EXPECT_DOUBLE_EQ(f.stars->value(), 5.0);
}

TEST(NPUIStars, DraggingOutSendsTheRatingOnce) {
  Fixture f;
  // 45 / 40 + 1 = 2.125, hence the whole rating of 2 at the end.
  f.window->injectTouch(TouchPhase::Began, f.at(45));
  f.window->injectTouch(TouchPhase::Moved, f.at(45 + 0.0001));
  f.window->injectTouch(TouchPhase::Moved, {100, 300});  // far below: out
  // The control ends at y = 130, so the finger is 170 points below it. The rating goes out on
  // leaving, before the finger is lifted.
  EXPECT_EQ(f.selected.size(), 1u);
  f.window->injectTouch(TouchPhase::Ended, {100, 300});
  EXPECT_EQ(f.selected.size(), 1u) << "a release outside sends nothing more";
  EXPECT_EQ(static_cast<int>(f.selected[0]), 2);
}

TEST(NPUIStars, InvertedUsesTheDarkBackgroundImages) {
  Fixture f(true);
  f.stars->setValue(2);
  EXPECT_EQ(f.fullImages(true), 2);
  auto* last = dynamic_cast<ImageView*>(f.stars->viewWithTag(5));
  EXPECT_TRUE(last->image().isSameImage(Image::named("nostar_db.png")));
}

TEST(NPUIStars, SpokenAsARating) {
  Fixture f;
  // Other tests may already have raised this count, so only the difference is checked.
  const size_t before = accessibilityNotificationCount(AccessibilityNotification::LayoutChanged);
  f.stars->setValue(1.5);
  EXPECT_EQ(accessibilityNotificationCount(AccessibilityNotification::LayoutChanged), before + 1);
  // The fraction is cut off, not rounded: 1.5 reads as 1, in the singular, and 4.9 below reads as
  // 4.
  EXPECT_EQ(f.stars->accessibilityValue(), "1 star.");
  f.stars->setValue(4.9);
  EXPECT_EQ(f.stars->accessibilityValue(), "4 stars.");
  f.stars->setValue(0);
  EXPECT_EQ(f.stars->accessibilityValue(), "0 stars.");
  EXPECT_EQ(f.stars->accessibilityLabel(), "Rating -");
  EXPECT_EQ(f.stars->accessibilityHint(), "Double tap and hold. Then move left or right to change rating");
  EXPECT_EQ(f.stars->accessibilityTraits(), AccessibilityTrait::SummaryElement);
  const auto nodes = accessibleNodes(*f.window);
  ASSERT_EQ(nodes.size(), 1u) << "one element, not five images";
  EXPECT_EQ(nodes[0].role, "summary");
}

TEST(NPUIStars, RendersToANonBlankImageOfItsSize) {
  Fixture f;
  f.stars->setValue(3);
  // At scale 2 the 200 by 30 points become 400 by 60 pixels.
  const Image img = f.stars->renderToImage(2);
  EXPECT_EQ(img.pixelWidth(), 400);
  EXPECT_EQ(img.pixelHeight(), 60);
  EXPECT_GT(yarvo::test::opaquePixels(img), 1000u);
  yarvo::test::saveForInspection(img, "stars.png");
}
