/*
 * Checks what assistive technology is told about the pages of Now Playing, and which view takes a
 * touch in the pager. The page control gets a list of controllers and has to make its spoken label
 * from their names. The pager is filled with plain views and asked directly for its hit-test
 * result and its accessibility elements. In the hit-test cases, the delegate's answer for the
 * current page decides the outcome.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "nowplaying/NPUIFrontPageController.h"
#include "nowplaying/NPUIPageControl.h"
#include "nowplaying/NPUIPagesView.h"
#include "nowplaying/YVNowPlayingPage.h"
#include "platform/ui/Window.h"
#include "support/ui/UiTestSupport.h"

using namespace yarvo;
using namespace yarvo::platform;
using namespace yarvo::platform::ui;

namespace {

// A page with the names it is given.
struct NamedPage : ViewController, YVNowPlayingPage {
  NamedPage(std::string name, std::string title) : m_name(std::move(name)), m_title(std::move(title)) {}
  std::string pageName() const override { return m_name; }
  std::string pageTitle() const override { return m_title; }
  std::optional<std::string> universalPageTitle() const override { return std::nullopt; }
  std::string m_name, m_title;
};

// A page view that takes every touch in the pager.
struct GreedyView : View, NPUIOverridesHitTest {
  using View::View;
};

// Acts as the pager's delegate and lets a test choose the current page. The pointer does not own
// the controller, so the test has to keep the controller alive.
struct Pages : Trackable, ScrollViewDelegate, NPUIPagesViewDelegate {
  ViewController* current = nullptr;
  ViewController* getCurrentPage() override { return current; }
};

}  // namespace

TEST(NPUIPageControl, SpeaksThePageNumberAndTheShownPagesName) {
  std::vector<std::shared_ptr<ViewController>> pages{
      std::make_shared<NamedPage>("Multi Player", "Players"), std::make_shared<NPUIFrontPageController>(),
      std::make_shared<NamedPage>("Playlist", ""), std::make_shared<NamedPage>("", ""),
      std::make_shared<ViewController>()};
  NPUIPageControl control;
  control.setNumberOfPages(3);
  // The list holds five controllers while the count is three. The label takes its total from the
  // count and its name from the list, so the cases below can vary the count alone.
  control.setPageViewControllers(pages);
  EXPECT_TRUE(control.isAccessibilityElement());
  EXPECT_EQ(control.accessibilityHint(), "Doble tap and hold. Then move left or right to change the page");
  struct Case {
    int pages, current;
    std::string label;
  };
  const Case cases[] = {
      {3, 0, "Page 1 of 3, Players"},       // the spoken title first
      {3, 1, "Page 2 of 3, Now Playing"},   // the cover page
      {3, 2, "Page 3 of 3, Playlist"},      // no title: the name
      {4, 3, "Page 4 of 4, undefined"},     // neither
      {5, 4, "Page 5 of 5, undefined"},     // not a page
      {6, 5, "Page 6 of 6, undefined"},     // beyond the list
  };
  for (const auto& c : cases) {
    // The count is raised before the page is set, so that the page lies within it: index 5, spoken
    // as page 6, needs a count of 6.
    control.setNumberOfPages(c.pages);
    control.setCurrentPage(c.current);
    EXPECT_EQ(control.accessibilityLabel(), c.label);
  }
}

TEST(NPUIPagesView, ACurrentPageThatOverridesHitTestingTakesTheTouch) {
  auto pager = std::make_shared<NPUIPagesView>(Rect(0, 0, 320, 400));
  // Three pages of 320 points side by side. The plain page sits at x = 320 and the greedy one at x
  // = 640.
  pager->setContentSize({960, 400});
  auto plainPage = std::make_shared<ViewController>();
  plainPage->setView(std::make_shared<View>(Rect(320, 0, 320, 400)));
  auto greedyPage = std::make_shared<ViewController>();
  greedyPage->setView(std::make_shared<GreedyView>(Rect(640, 0, 320, 400)));
  auto button = std::make_shared<View>(Rect(10, 10, 50, 50));
  plainPage->view()->addSubview(button);
  pager->addSubview(plainPage->viewShared());
  pager->addSubview(greedyPage->viewShared());
  // Brings the plain page into view. The greedy page stays off screen, so when it takes a touch
  // the reason is its being the current page, not its position.
  pager->setContentOffset({320, 0});
  Pages pages;
  pager->setDelegate(&pages);

  struct Case {
    ViewController* current;
    Point point;
    View* hit;
  };
  // The last row shows that the pager's bounds still count: y = 420 lies below its height of 400,
  // so even a greedy page gets nothing.
  const Case cases[] = {
      {nullptr, {20, 20}, button.get()},                      // no page: the ordinary way
      {plainPage.get(), {20, 20}, button.get()},              // a page that does not override
      {greedyPage.get(), {20, 20}, greedyPage->view()},       // the page takes it
      {greedyPage.get(), {20, 420}, nullptr},                 // outside the pager
  };
  for (const auto& c : cases) {
    // The case point (20, 20) becomes (340, 20) in the pager, which lies within the button's span
    // of 330 to 380.
    pages.current = c.current;
    // Points in the pager's own coordinates, which start at the offset.
    EXPECT_EQ(pager->hitTest({c.point.x + 320, c.point.y}, nullptr), c.hit) << c.point.x << "," << c.point.y;
  }
}

TEST(NPUIPagesView, ReportsItsOwnElementsOnlyWhenItHasSome) {
  auto window = yarvo::test::makeTestWindow();
  auto pager = std::make_shared<NPUIPagesView>(Rect(0, 0, 320, 400));
  auto label = std::make_shared<View>(Rect(10, 10, 100, 20));
  label->setIsAccessibilityElement(true);
  label->setAccessibilityLabel("Title");
  pager->addSubview(label);
  window->addSubview(pager);
  // With no elements set, the pager reports none of its own, and the label inside it stays
  // reachable, as the names read from the window show.
  EXPECT_EQ(pager->accessibilityElementCount(), 0u);
  EXPECT_EQ(pager->accessibilityElementAtIndex(0), nullptr);
  auto names = [&] {
    std::vector<std::string> out;
    for (const auto& n : accessibleNodes(*window)) out.push_back(n.name);
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"Title"})) << "an empty list keeps the pages readable";

  auto element = std::make_shared<AccessibilityElement>(pager.get());
  element->label = "Pages";
  // From here on the list replaces the pager's subviews for assistive technology, so "Title" is
  // gone from the names at the end.
  pager->setAccessibleElements({element});
  EXPECT_EQ(pager->accessibilityElementCount(), 1u);
  EXPECT_EQ(pager->accessibilityElementAtIndex(0), element.get());
  EXPECT_EQ(pager->indexOfAccessibilityElement(element.get()), 0);
  // Has the same container but was never put in the list, so the search goes by the list and gives
  // -1.
  AccessibilityElement stranger(pager.get());
  EXPECT_EQ(pager->indexOfAccessibilityElement(&stranger), -1);
  EXPECT_EQ(names(), (std::vector<std::string>{"Pages"}));
}
