/*
 * Tests the full-screen artwork viewer and the image control inside it. Most viewer tests replace
 * the request factory through the model context's parameters, so the test itself plays the server:
 * it records each path asked for and answers by calling the stored callback. One test goes through
 * a FakeMusicServer over HTTP instead. Retries hang on Scheduler::main() and are stepped with the
 * virtual clock, and a factory must be installed before the viewer that is to use it is made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Paths.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Application.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Window.h"
#include "server/YVServer.h"
#include "settings/ui/YVImageControl.h"
#include "settings/ui/YVSplashImage.h"
#include "support/FakeMusicServer.h"
#include "support/TestHome.h"
#include "support/model/ModelTestContext.h"
#include "support/ui/UiTestSupport.h"

using namespace yarvo;
using namespace yarvo::platform;
using namespace yarvo::platform::ui;

namespace {

// Drawn at scale 1, so its pixel width is 20, which the tests use to recognise it.
Image picture() {
  return Image::render({20, 10}, 1, [](DrawContext& ctx) {
    ctx.setFillColor(Color::redColor());
    ctx.fillRect(Rect(0, 0, 20, 10));
  });
}

// Image requests as the viewer sees them: made, re-pathed, started,
// cancelled; the test answers them.
struct Requests {
  int made = 0;
  std::vector<std::string> calls;  // the path of each start
  int cancels = 0;
  // The completion callback of the newest request. Calling it with a null Image stands for a reply
  // without an image.
  std::function<void(const Image&)> done;

  // Reports to its owner, so the record remains readable after the viewer has destroyed the
  // request.
  struct Request : YVSplashImageRequest {
    Requests* owner;
    std::string path;
    void setPath(const std::string& p) override { path = p; }
    void call() override { owner->calls.push_back(path); }
    void cancel() override { ++owner->cancels; }
  };

  // The running test's model context is made afresh with this as the
  // viewers' request factory.
  Requests() {
    // The factory captures this, so the Requests object must outlive every viewer that may still
    // call it. Tests therefore declare it before the viewer.
    yarvo::test::remakeModelContext([this](ModelContext::Options& options) {
      YVSplashImage::Seams seams;
      // Starts from the seams already set, so that only the factory is replaced and any other seam
      // keeps its value.
      if (const auto* given = options.parameters.get<YVSplashImage::Seams>()) seams = *given;
      seams.requestFactory = [this](const std::string& path, std::function<void(const Image&)> d) {
        ++made;
        done = std::move(d);
        auto r = std::make_unique<Request>();
        r->owner = this;
        r->path = path;
        return r;
      };
      options.parameters.set(seams);
    });
  }
};

}  // namespace

TEST(YVSplashImage, OneRequestReusedAndRetriedAtMostFiveTimes) {
  Scheduler::main().useVirtualClock(true);
  Requests requests;
  auto viewer = std::make_shared<YVSplashImage>();
  viewer->view();
  // The second load gives the existing request a new path and starts it again, hence two calls but
  // one request made.
  viewer->loadUrl("/imageproxy/a.png");
  viewer->loadUrl("/imageproxy/b.png");
  EXPECT_EQ(requests.made, 1);
  EXPECT_EQ(requests.calls, (std::vector<std::string>{"/imageproxy/a.png", "/imageproxy/b.png"}));

  // Each round advances 1.9 s and then 0.2 s, so a retry due at 2 s falls between the two looks at
  // the call count. Rounds 0 to 4 each add one call; rounds 5 to 7 add none.
  for (int i = 0; i < 8; ++i) {
    // One callback can be answered repeatedly because one request serves all loads and retries.
    requests.done(Image());  // no image in the reply
    Scheduler::main().advance(1.9);
    const size_t before = requests.calls.size();
    Scheduler::main().advance(0.2);
    if (i < 5) {
      EXPECT_EQ(requests.calls.size(), before + 1) << "retry " << i + 1 << " after 2 s";
    } else {
      EXPECT_EQ(requests.calls.size(), before) << "no retry after the fifth";
    }
  }
  // The counter stops at the limit: eight failures were reported, but it stays at 5.
  EXPECT_EQ(viewer->failedBefore(), 5);
  requests.done(picture());
  EXPECT_EQ(viewer->failedBefore(), 0) << "an image resets the retries";
  EXPECT_EQ(viewer->imageControl()->image().pixelWidth(), 20);
  // After the reset a failure counts from the start again, so it reads 1 and not 6.
  requests.done(Image());
  Scheduler::main().advance(2.1);
  EXPECT_EQ(viewer->failedBefore(), 1);
}

TEST(YVSplashImage, LoadsFromTheCurrentServerByDefault) {
  yarvo::test::remakeModelContext([](ModelContext::Options& options) { options.streamsOpenWhenCreated = false; });
  yarvo::test::FakeMusicServer fake;
  fake.serveImage("/music/12/cover", platform::files::read(yarvo::test::fixturePath("cover-4x3.png")).value_or(""));
  {
    // Lives in its own block so that it is gone before a server becomes current; the viewer that
    // does load is made afterwards.
    auto viewer = std::make_shared<YVSplashImage>();
    viewer->loadUrl("/music/12/cover");  // no current server: nothing to ask
    EXPECT_TRUE(fake.http().requests().empty());
  }
  YVServer::setCurrentServer(YVServer::initWithURLString(fake.baseURL()));
  auto viewer = std::make_shared<YVSplashImage>();
  viewer->view();
  viewer->popData(Value::parse(R"({"data": {"artworkId": 12}})"));
  // The reply comes over HTTP, so the run loop has to turn until the image arrives, for at most 10
  // s.
  ASSERT_TRUE(runloop::runUntil([&] { return !viewer->imageControl()->image().isNull(); }, 10));
  EXPECT_EQ(viewer->imageControl()->image().pixelWidth(), 4);
  size_t coverFetches = 0;
  // Counts by target, so requests for anything else do not disturb the result.
  for (const auto& r : fake.http().requests()) coverFetches += r.target == "/music/12/cover" ? 1 : 0;
  EXPECT_EQ(coverFetches, 1u);
  viewer.reset();  // cancels its request and drops its routes on the current server
}

TEST(YVSplashImage, PopDataPicksThePath) {
  struct Case {
    const char* reply;
    const char* path;  // null: nothing loaded
  };
  // A string artworkUrl wins over artworkId. An artworkUrl of another type is passed over, so the
  // number 12 leads to the id "4f2a". Ids may be strings or numbers and are percent-encoded, dots
  // and slashes included: "../" becomes "%2E%2E%2F" and stays within one path segment. A reply of
  // any other shape loads nothing and must not fail.
  const Case cases[] = {
      {R"({"data": {"artworkUrl": "/plugins/x/icon.png", "artworkId": 7}})", "/plugins/x/icon.png"},
      {R"({"data": {"artworkUrl": 12, "artworkId": "4f2a"}})", "/music/4f2a/cover"},
      {R"({"data": {"artworkId": 123}})", "/music/123/cover"},
      {R"({"data": {"artworkId": "../../status.html?x"}})", "/music/%2E%2E%2F%2E%2E%2Fstatus%2Ehtml%3Fx/cover"},
      {R"({"data": {}})", nullptr},
      {R"({"data": "artwork"})", nullptr},
      {R"({"data": {"artworkId": {"id": 1}}})", nullptr},
      {R"([1, 2])", nullptr},
      {R"(null)", nullptr},
  };
  for (const auto& c : cases) {
    // Made afresh for each case, so calls holds only what this reply caused.
    Requests requests;
    auto viewer = std::make_shared<YVSplashImage>();
    viewer->popData(Value::parse(c.reply));
    if (c.path) {
      ASSERT_EQ(requests.calls.size(), 1u) << c.reply;
      EXPECT_EQ(requests.calls[0], c.path) << c.reply;
    } else {
      EXPECT_TRUE(requests.calls.empty()) << c.reply;
    }
  }
}

TEST(YVSplashImage, EndingCancelsTheRequestDropsTheRetryAndForgetsRoutes) {
  Scheduler::main().useVirtualClock(true);
  Requests requests;
  std::vector<const void*> forgotten;
  // Remakes the context a second time, on top of the one from Requests. It reads the seams set
  // there and adds forgetNotifiers, so the recording factory stays in place; Requests must
  // therefore come first.
  yarvo::test::remakeModelContext([&](ModelContext::Options& options) {
    YVSplashImage::Seams seams = *options.parameters.get<YVSplashImage::Seams>();
    seams.forgetNotifiers = [&](const void* target) { forgotten.push_back(target); };
    options.parameters.set(seams);
  });
  auto viewer = std::make_shared<YVSplashImage>();
  // Kept only to be compared after the viewer is gone; it is never dereferenced.
  const void* id = viewer.get();
  viewer->loadUrl("/a.png");
  // A failed reply leaves a retry scheduled, which is what the viewer's end has to drop.
  requests.done(Image());
  auto done = requests.done;
  viewer.reset();
  EXPECT_EQ(requests.cancels, 1);
  EXPECT_EQ(forgotten, std::vector<const void*>{id});
  const size_t calls = requests.calls.size();
  // Well past the 2 s after which the retry would have started a call.
  Scheduler::main().advance(5);
  EXPECT_EQ(requests.calls.size(), calls) << "the scheduled retry died with the viewer";
  done(picture());  // a late reply reaches nothing
}

TEST(YVSplashImage, ATapDismissesThroughThePresenter) {
  // Counts animated dismissals only, so a count of 1 also shows that the viewer asked for
  // animation.
  struct Presenter : ViewController {
    int dismissals = 0;
    void dismissPresentedViewController(ViewController&, bool animated) override {
      if (animated) ++dismissals;
    }
  };
  auto window = yarvo::test::makeTestWindow();
  window->makeKeyAndVisible();
  auto presenter = std::make_shared<Presenter>();
  auto viewer = std::make_shared<YVSplashImage>();
  viewer->setPresentingViewController(presenter.get());
  window->addSubview(viewer->viewShared());
  auto* app = Application::shared();
  EXPECT_TRUE(app->isStatusBarHidden()) << "the viewer fills the screen";
  EXPECT_EQ(viewer->view()->frame(), Rect(0, 0, 320, 480));
  EXPECT_EQ(viewer->imageControl()->imageView()->contentMode(), ContentMode::ScaleAspectFit);
  // The middle of the 320 by 480 window, which the viewer covers. The dismissal and the return of
  // the status bar are both expected without any time passing.
  window->injectTap({160, 240});
  EXPECT_EQ(presenter->dismissals, 1);
  EXPECT_FALSE(app->isStatusBarHidden());
  EXPECT_TRUE(viewer->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::LandscapeLeft));
  window->close();
}

TEST(YVImageControl, TheImageViewAlwaysFillsTheControl) {
  auto c = std::make_shared<YVImageControl>(Rect(10, 10, 100, 50));
  ASSERT_NE(c->imageView(), nullptr);
  EXPECT_EQ(c->imageView()->frame(), Rect(0, 0, 100, 50));
  c->setFrame(Rect(0, 0, 200, 80));
  EXPECT_EQ(c->imageView()->frame(), Rect(0, 0, 200, 80));
  // Moves the image view out of place on purpose; setting an image must fit it to the control
  // again.
  c->imageView()->setFrame(Rect(5, 5, 1, 1));
  c->setImage(picture());
  EXPECT_EQ(c->imageView()->frame(), Rect(0, 0, 200, 80));
  EXPECT_EQ(c->image().pixelWidth(), 20);
  // Mask and content mode set on the control are handed on to the image view, and the control
  // still reports its own content mode.
  c->setAutoresizingMask(Autoresize::FlexibleSize);
  c->setContentMode(ContentMode::Center);
  EXPECT_EQ(c->imageView()->autoresizingMask(), Autoresize::FlexibleSize);
  EXPECT_EQ(c->imageView()->contentMode(), ContentMode::Center);
  EXPECT_EQ(c->contentMode(), ContentMode::Center);

  // Made for a layout: before awakeFromNib only the control changes.
  auto fromLayout = std::make_shared<YVImageControl>();
  fromLayout->setFrame(Rect(0, 0, 64, 64));
  EXPECT_EQ(fromLayout->imageView(), nullptr);
  EXPECT_TRUE(fromLayout->image().isNull());
  // Creates the image view from the frame the control has by now, so the 64 by 64 set earlier is
  // not lost.
  fromLayout->awakeFromNib();
  ASSERT_NE(fromLayout->imageView(), nullptr);
  EXPECT_EQ(fromLayout->imageView()->frame(), Rect(0, 0, 64, 64));
}
