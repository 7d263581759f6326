#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "support/ui/UiTestSupport.h"

using namespace yarvo::platform::ui;

namespace {

std::shared_ptr<View> viewAt(double x, double y, double w, double h, int tag = 0) {
  auto v = std::make_shared<View>(Rect(x, y, w, h));
  v->setTag(tag);
  return v;
}

}  // namespace

TEST(ViewTree, BoundsFollowFrameSizeAndCenterMovesFrame) {
  auto v = viewAt(10, 20, 100, 50);
  EXPECT_EQ(v->bounds(), Rect(0, 0, 100, 50));
  EXPECT_EQ(v->center(), (Point{60, 45}));
  v->setCenter({100, 100});
  EXPECT_EQ(v->frame(), Rect(50, 75, 100, 50));
  // A new bounds size keeps the centre.
  v->setBounds(Rect(0, 0, 20, 10));
  EXPECT_EQ(v->frame(), Rect(90, 95, 20, 10));
}

TEST(ViewTree, SubviewOrderOperations) {
  auto parent = viewAt(0, 0, 100, 100);
  auto a = viewAt(0, 0, 1, 1, 1), b = viewAt(0, 0, 1, 1, 2), c = viewAt(0, 0, 1, 1, 3);
  parent->addSubview(a);
  parent->addSubview(b);
  parent->addSubview(c);
  auto tags = [&] {
    std::vector<int> t;
    for (const auto& s : parent->subviews()) t.push_back(s->tag());
    return t;
  };
  EXPECT_EQ(tags(), (std::vector<int>{1, 2, 3}));
  parent->bringSubviewToFront(a.get());
  EXPECT_EQ(tags(), (std::vector<int>{2, 3, 1}));
  parent->sendSubviewToBack(c.get());
  EXPECT_EQ(tags(), (std::vector<int>{3, 2, 1}));
  auto d = viewAt(0, 0, 1, 1, 4);
  parent->insertSubviewAbove(d, c.get());
  EXPECT_EQ(tags(), (std::vector<int>{3, 4, 2, 1}));
  parent->insertSubviewBelow(viewAt(0, 0, 1, 1, 5), c.get());
  EXPECT_EQ(tags(), (std::vector<int>{5, 3, 4, 2, 1}));
  // Adding a subview again moves it to the top.
  parent->addSubview(c);
  EXPECT_EQ(tags(), (std::vector<int>{5, 4, 2, 1, 3}));

  std::weak_ptr<View> weakB = b;
  b.reset();
  auto taken = parent->subviews()[2]->removeFromSuperview();
  EXPECT_EQ(taken->tag(), 2);
  EXPECT_EQ(taken->superview(), nullptr);
  EXPECT_EQ(tags(), (std::vector<int>{5, 4, 1, 3}));
  taken.reset();
  EXPECT_TRUE(weakB.expired()) << "the parent owned the view; once taken out and dropped it is gone";
}

TEST(ViewTree, MovingAViewToAnotherParentLeavesTheFirst) {
  auto p1 = viewAt(0, 0, 10, 10), p2 = viewAt(0, 0, 10, 10);
  auto child = viewAt(0, 0, 1, 1);
  p1->addSubview(child);
  p2->addSubview(child);
  EXPECT_TRUE(p1->subviews().empty());
  EXPECT_EQ(child->superview(), p2.get());
  // A view never becomes a subview of its own descendant.
  child->addSubview(p2);
  EXPECT_TRUE(child->subviews().empty());
}

TEST(ViewTree, TagLookUpIsDepthFirstWithEachSubviewTestedFirst) {
  // root(0) -> a(1) -> a1(7); b(7) -> b1(9)
  auto root = viewAt(0, 0, 10, 10, 0);
  auto a = viewAt(0, 0, 1, 1, 1), a1 = viewAt(0, 0, 1, 1, 7), b = viewAt(0, 0, 1, 1, 7), b1 = viewAt(0, 0, 1, 1, 9);
  root->addSubview(a);
  a->addSubview(a1);
  root->addSubview(b);
  b->addSubview(b1);
  struct Case {
    int tag;
    View* expected;
  };
  const Case cases[] = {{0, root.get()}, {1, a.get()}, {7, a1.get()}, {9, b1.get()}, {-4709, nullptr}};
  for (const auto& c : cases) EXPECT_EQ(root->viewWithTag(c.tag), c.expected) << "tag " << c.tag;
}

namespace {
class Marked : public View {
 public:
  explicit Marked(int id) : View(Rect(0, 0, 1, 1)) { setTag(id); }
};
class MarkedMore : public Marked {
 public:
  explicit MarkedMore(int id) : Marked(id) {}
};
}  // namespace

TEST(ViewTree, FindSubviewOfClassWalksChildThenInsideItThenNextChild) {
  // root -> x(plain) -> deep(Marked 1); y(Marked 2)
  auto root = viewAt(0, 0, 10, 10);
  auto x = viewAt(0, 0, 1, 1);
  root->addSubview(x);
  x->addSubview(std::make_shared<Marked>(1));
  root->addSubview(std::make_shared<Marked>(2));
  EXPECT_EQ(root->findSubviewOfClass<Marked>()->tag(), 1) << "inside the first child before the second child";

  // A later direct child is not preferred over the first child's inside,
  // but the first child itself is tested before its own subviews.
  auto root2 = viewAt(0, 0, 10, 10);
  auto first = std::make_shared<Marked>(3);
  first->addSubview(std::make_shared<Marked>(4));
  root2->addSubview(first);
  EXPECT_EQ(root2->findSubviewOfClass<Marked>()->tag(), 3);

  // Derived classes count; a view of the class answers itself.
  auto self = std::make_shared<MarkedMore>(5);
  self->addSubview(std::make_shared<MarkedMore>(6));
  EXPECT_EQ(self->findSubviewOfClass<Marked>(), self.get());
  EXPECT_EQ(root->findSubviewOfClass<Slider>(), nullptr);
}

TEST(ViewTree, HitTestingTable) {
  auto window = yarvo::test::makeTestWindow();
  // back(1): 0,0,320,480; panel(2): 20,20,200,200 with bounds shifted by
  // (0, 50); inside the panel: button(3) at 10,60 (shown at 30,30 in the
  // window), ghost(4) hidden, faint(5) alpha 0, inert(6) not interactive,
  // overhang(7) sticking out of the panel to the right.
  auto back = viewAt(0, 0, 320, 480, 1);
  auto panel = viewAt(20, 20, 200, 200, 2);
  panel->setBounds(Rect(0, 50, 200, 200));
  auto button = viewAt(10, 60, 40, 40, 3);
  auto ghost = viewAt(100, 60, 40, 40, 4);
  ghost->setHidden(true);
  auto faint = viewAt(100, 110, 40, 40, 5);
  faint->setAlpha(0.0);
  auto inert = viewAt(10, 110, 40, 40, 6);
  inert->setUserInteractionEnabled(false);
  auto overhang = viewAt(180, 60, 100, 40, 7);
  window->addSubview(back);
  window->addSubview(panel);
  for (auto& v : {button, ghost, faint, inert, overhang}) panel->addSubview(v);

  struct Case {
    Point p;
    int expectedTag;
  };
  const Case cases[] = {
      {{35, 35}, 3},    // the button, through the shifted bounds
      {{125, 35}, 2},   // the hidden view lets the panel take it
      {{125, 85}, 2},   // so does the transparent one
      {{35, 85}, 2},    // and the one that takes no touches
      {{210, 35}, 7},   // the overhang inside the panel
      {{250, 35}, 1},   // the overhang outside the panel: not hit
      {{300, 400}, 1},  // plain background
  };
  for (const auto& c : cases) {
    View* hit = window->hitTest(c.p, nullptr);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->tag(), c.expectedTag) << "at " << c.p.x << "," << c.p.y;
  }
  EXPECT_EQ(button->convertPointFromView({35, 35}, nullptr), (Point{5, 5}));
  EXPECT_EQ(button->convertPointToView({0, 0}, back.get()), (Point{30, 30}));
}

TEST(ViewTree, AutoresizingOnRotationTable) {
  auto window = yarvo::test::makeTestWindow();
  ASSERT_EQ(window->bounds().size, (Size{320, 480}));
  struct Case {
    unsigned mask;
    Rect before;
    Rect after;  // in the 480 x 320 landscape window
  };
  using namespace Autoresize;
  const Case cases[] = {
      {None, Rect(10, 20, 100, 50), Rect(10, 20, 100, 50)},
      {FlexibleWidth, Rect(10, 20, 300, 50), Rect(10, 20, 460, 50)},
      {FlexibleSize, Rect(0, 0, 320, 480), Rect(0, 0, 480, 320)},
      {FlexibleLeftMargin, Rect(220, 0, 100, 44), Rect(380, 0, 100, 44)},
      {FlexibleTopMargin, Rect(0, 430, 320, 50), Rect(0, 270, 320, 50)},
      // Both margins flexible and equal: each takes half of the change.
      {FlexibleLeftMargin | FlexibleRightMargin, Rect(110, 0, 100, 10), Rect(190, 0, 100, 10)},
      // Margin and width share by size (60 : 100); the right margin stays.
      {FlexibleLeftMargin | FlexibleWidth, Rect(60, 0, 100, 10), Rect(120, 0, 200, 10)},
      // Bottom margin and height: 0 top, 240 high, 240 below; -160 shared.
      {FlexibleHeight | FlexibleBottomMargin, Rect(0, 0, 10, 240), Rect(0, 0, 10, 160)},
  };
  std::vector<std::shared_ptr<View>> views;
  for (const auto& c : cases) {
    auto v = std::make_shared<View>(c.before);
    v->setAutoresizingMask(c.mask);
    window->addSubview(v);
    views.push_back(v);
  }
  ASSERT_TRUE(window->setInterfaceOrientation(InterfaceOrientation::LandscapeRight, false));
  EXPECT_EQ(window->bounds().size, (Size{480, 320}));
  for (size_t i = 0; i < views.size(); ++i) {
    EXPECT_EQ(views[i]->frame(), cases[i].after) << "case " << i;
  }
  // And back again to where they were.
  ASSERT_TRUE(window->setInterfaceOrientation(InterfaceOrientation::Portrait, false));
  for (size_t i = 0; i < views.size(); ++i) EXPECT_EQ(views[i]->frame(), cases[i].before) << "case " << i;
}

TEST(ViewTree, NestedAutoresizingFollowsTheParentsNewSize) {
  auto parent = viewAt(0, 0, 100, 100);
  auto child = viewAt(10, 10, 80, 80);
  child->setAutoresizingMask(Autoresize::FlexibleSize);
  auto grandchild = viewAt(0, 70, 80, 10);
  grandchild->setAutoresizingMask(Autoresize::FlexibleWidth | Autoresize::FlexibleTopMargin);
  parent->addSubview(child);
  child->addSubview(grandchild);
  parent->setFrame(Rect(0, 0, 200, 150));
  EXPECT_EQ(child->frame(), Rect(10, 10, 180, 130));
  EXPECT_EQ(grandchild->frame(), Rect(0, 120, 180, 10));
  child->setAutoresizesSubviews(false);
  parent->setFrame(Rect(0, 0, 100, 100));
  EXPECT_EQ(grandchild->frame(), Rect(0, 120, 180, 10));
}

TEST(ViewTree, LayoutRunsWhereAskedFromTheTopDown) {
  struct Recorder : View {
    std::vector<std::string>* log;
    std::string name;
    Recorder(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void layoutSubviews() override { log->push_back(name); }
  };
  std::vector<std::string> log;
  auto top = std::make_shared<Recorder>(&log, "top");
  auto inner = std::make_shared<Recorder>(&log, "inner");
  top->addSubview(inner);
  top->layoutIfNeeded();
  EXPECT_EQ(log, (std::vector<std::string>{"top", "inner"}));
  log.clear();
  top->layoutIfNeeded();
  EXPECT_TRUE(log.empty()) << "nothing asked for layout";
  inner->setNeedsLayout();
  top->layoutIfNeeded();
  EXPECT_EQ(log, (std::vector<std::string>{"inner"}));
  log.clear();
  top->setFrame(Rect(0, 0, 10, 10));  // a new size lays out again
  top->layoutIfNeeded();
  EXPECT_EQ(log, (std::vector<std::string>{"top"}));
}

TEST(ViewTree, ViewsKnowTheirWindowAndLoseItWhenRemoved) {
  auto window = yarvo::test::makeTestWindow();
  auto a = viewAt(0, 0, 10, 10);
  auto b = viewAt(0, 0, 5, 5);
  a->addSubview(b);
  EXPECT_EQ(b->window(), nullptr);
  window->addSubview(a);
  EXPECT_EQ(b->window(), window.get());
  a->removeFromSuperview();
  EXPECT_EQ(b->window(), nullptr);
  window->addSubview(a);
  window.reset();
  EXPECT_EQ(a->window(), nullptr) << "a window that goes leaves its views without one";
  EXPECT_EQ(a->superview(), nullptr);
}
