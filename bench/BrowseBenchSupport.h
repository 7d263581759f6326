#pragma once

// What the browse screens' benchmarks share: the timing of main-thread
// steps, a server stream that is always up, a loader the benchmark hands
// pages through, and the model context that uses both.

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "browse/YVBaseList.h"
#include "browse/YVListLoader.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Application.h"
#include "server/ModelContext.h"
#include "server/ModelShell.h"
#include "server/connection/ServerStream.h"
#include "support/FakeHttpServer.h"

#include <benchmark/benchmark.h>

namespace yarvo::bench {

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The longest step of each kind.
struct Steps {
  double page = 0, pass = 0, frame = 0;
  double longest() const { return std::max({page, pass, frame}); }
};

// The stream of the bench's server: always up.
struct UpStream final : ServerStream {
  StreamState sState() override { return kSubscribed; }
  bool isConnected() override { return true; }
  void createStream(bool) override {}
  void disconnect(bool) override {}
};

// A loader the bench hands pages through.
struct HandLoader final : YVListLoader {
  static std::vector<HandLoader*>& made() {
    static std::vector<HandLoader*> loaders;
    return loaders;
  }
  HandLoader() { made().push_back(this); }
  ~HandLoader() override { std::erase(made(), this); }
  void setMenuCommand(const Value& c) override { command = c; }
  void setStartIncrement(int32_t, int32_t) override {}
  void setCountKey(const std::string&, const std::string&) override {}
  void setTarget(DataAction d, ErrorAction) override { data = std::move(d); }
  void startLoading() override {}
  void cancel() override {}
  bool busy() const override { return false; }
  // The loader made last whose command's first word is cmd.
  static HandLoader* forCommand(const std::string& cmd) {
    for (auto it = made().rbegin(); it != made().rend(); ++it) {
      const Value& words = (*it)->command["cmd"];
      if (words.is_array() && !words.empty() && words[0] == cmd) return *it;
    }
    return nullptr;
  }
  Value command;
  DataAction data;
};

// Runs the loop pass by pass while work comes in, timing each pass.
inline void drain(Steps& steps, double seconds) {
  const auto until = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < until) {
    const auto t0 = Clock::now();
    platform::runloop::processPending();
    steps.pass = std::max(steps.pass, msSince(t0));
  }
}

inline bool sorting(const std::vector<std::shared_ptr<YVBaseList>>& lists) {
  return std::any_of(lists.begin(), lists.end(), [](const auto& l) { return l && l->isSorting(); });
}

// Hands a page to a loader's list, timing it as a step.
inline void handPage(Steps& steps, HandLoader& loader, const Value& page) {
  const auto t0 = Clock::now();
  loader.data(Value{{"data", page}});
  steps.page = std::max(steps.page, msSince(t0));
}

// Scrolls the table top to bottom, one screen a frame (every row laid out
// once), timing each frame; the loop runs every 50 frames, so that what the
// rows asked for arrives meanwhile. Answers the frames' times.
inline std::vector<double> scrollThrough(platform::ui::TableView& table, Steps& steps) {
  const double height = table.bounds().height();
  const double end = table.contentSize().height - height;
  std::vector<double> frameTimes;
  for (double y = 0; y < end; y += height) {
    const auto t0 = Clock::now();
    table.setContentOffset({0, y}, false);
    table.layoutIfNeeded();
    frameTimes.push_back(msSince(t0));
    steps.frame = std::max(steps.frame, frameTimes.back());
    if (frameTimes.size() % 50 == 0) drain(steps, 0.005);
  }
  return frameTimes;
}

// One laid-out frame of a table: the median of its scrolled frames.
inline double medianFrame(std::vector<double> frameTimes) {
  if (frameTimes.empty()) return 0;
  std::nth_element(frameTimes.begin(), frameTimes.begin() + frameTimes.size() / 2, frameTimes.end());
  return frameTimes[frameTimes.size() / 2];
}

// The image server answers the 75 x 75 covers of the artwork ids first ..
// first + count - 1 with the fixture cover.
inline void serveCovers(test::FakeHttpServer& images, int first, int count) {
  auto png = std::make_shared<const std::string>(
      platform::files::read(std::string(YARVO_BENCH_FIXTURES) + "/cover-300x200.png").value_or(""));
  for (int i = first; i < first + count; ++i) {
    images.route("GET", "/music/" + std::to_string(i) + "/cover_75x75_f",
                 [png](const test::FakeHttpRequest&, const std::shared_ptr<test::FakeHttpExchange>& e) {
                   e->reply(200, *png, {{"Content-Type", "image/png"}});
                 });
  }
}

// The main function of a screens benchmark: headless, the application
// object made, the registered benchmarks run in a model context whose
// servers' streams are up at once and whose lists are loaded by hand.
inline int runScreenBenchmarks(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::ui::Application::create(argc, argv);
  ModelContext::Options options;
  options.streamFactory = [](const std::shared_ptr<YVServer>&) { return std::make_shared<UpStream>(); };
  options.parameters.set(YVListLoader::Factory([] { return std::make_unique<HandLoader>(); }));
  ModelContext::initInstance(std::make_shared<HeadlessModelShell>(), std::move(options));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ModelContext::freeInstance();
  return 0;
}

}  // namespace yarvo::bench
