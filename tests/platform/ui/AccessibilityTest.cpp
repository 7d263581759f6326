/*
 * Builds a small window of controls and checks the flat list of nodes that accessibleNodes() makes
 * from it for the desktop. Each call walks the view tree as it stands at that moment, so later
 * changes to the views show up only in a new list. Frames in the nodes are in window coordinates,
 * whatever the nesting of the view.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/Accessibility.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "support/ui/UiTestSupport.h"

using namespace yarvo::platform::ui;

TEST(Accessibility, TheDesktopSeesTheElementsInReadingOrder) {
  auto window = yarvo::test::makeTestWindow();
  auto button = std::make_shared<Button>(Rect(10, 30, 80, 40));
  button->setTitle("Play", ControlState::Normal);
  button->setAccessibilityHint("Starts the music");
  auto label = std::make_shared<Label>(Rect(10, 80, 200, 20));
  label->setText("Artist");
  auto slider = std::make_shared<Slider>(Rect(10, 110, 200, 23));
  slider->setValue(0.25);
  slider->setAccessibilityLabel("Volume");
  // A disabled control stays in the list and is only marked as not enabled, unlike a hidden view,
  // which is left out.
  slider->setEnabled(false);
  auto hiddenLabel = std::make_shared<Label>(Rect(10, 140, 100, 20));
  hiddenLabel->setText("secret");
  hiddenLabel->setHidden(true);
  auto field = std::make_shared<TextField>(Rect(10, 170, 200, 31));
  field->setPlaceholder("Search");
  // A container that is no element: its subviews are visited instead.
  auto group = std::make_shared<View>(Rect(0, 210, 320, 100));
  auto art = std::make_shared<ImageView>(Rect(10, 10, 50, 50));
  art->setIsAccessibilityElement(true);
  art->setAccessibilityLabel("Cover");
  group->addSubview(art);
  auto seg = std::make_shared<SegmentedControl>(std::vector<std::string>{"Off", "On"}, Rect(10, 320, 200, 30));
  seg->setSelectedSegmentIndex(1);
  for (auto v : std::vector<std::shared_ptr<View>>{button, label, slider, hiddenLabel, field, group, seg}) {
    window->addSubview(v);
  }

  const auto nodes = accessibleNodes(*window);
  // Seven views go in, yet the count is made up differently: button, label, slider, field and
  // image give five, the two segments give two, and the hidden label and the plain group give
  // none.
  ASSERT_EQ(nodes.size(), 7u);
  EXPECT_EQ(nodes[0].role, "button");
  EXPECT_EQ(nodes[0].name, "Play");
  EXPECT_EQ(nodes[0].description, "Starts the music");
  EXPECT_NEAR(nodes[0].frame.x(), 10, 1);
  EXPECT_NEAR(nodes[0].frame.y(), 30, 1);
  EXPECT_EQ(nodes[1].role, "text");
  EXPECT_EQ(nodes[1].name, "Artist");
  EXPECT_EQ(nodes[2].role, "slider");
  EXPECT_EQ(nodes[2].value, "25%");
  EXPECT_FALSE(nodes[2].enabled);
  EXPECT_EQ(nodes[3].role, "text field");
  EXPECT_EQ(nodes[3].name, "Search");
  EXPECT_EQ(nodes[4].role, "image");
  EXPECT_EQ(nodes[4].name, "Cover");
  // The image lies at y 10 inside a group at y 210, which makes 220 in the window.
  EXPECT_NEAR(nodes[4].frame.y(), 220, 1);
  EXPECT_EQ(nodes[5].name, "Off");
  EXPECT_FALSE(nodes[5].selected);
  EXPECT_EQ(nodes[6].name, "On");
  EXPECT_TRUE(nodes[6].selected);
  // Two segments share 200 points from x 10, so the second starts at 10 + 100 = 110.
  EXPECT_NEAR(nodes[6].frame.x(), 110, 1);

  // Labels change live; a removed element is gone from the next look.
  label->setText("Band");
  button->removeFromSuperview();
  button.reset();
  const auto again = accessibleNodes(*window);
  ASSERT_EQ(again.size(), 6u);
  EXPECT_EQ(again[0].name, "Band");
}

TEST(Accessibility, NotificationsAreCounted) {
  // The counter is shared by the whole process, so the test compares with the earlier count and
  // does not expect a fixed number.
  const size_t before = accessibilityNotificationCount(AccessibilityNotification::LayoutChanged);
  postAccessibilityNotification(AccessibilityNotification::LayoutChanged);
  EXPECT_EQ(accessibilityNotificationCount(AccessibilityNotification::LayoutChanged), before + 1);
}
