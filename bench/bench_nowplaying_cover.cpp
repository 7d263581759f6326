// A track change on Now Playing with a 960 x 960 JPEG cover: the new track
// goes through the screen's handlers, the cover's bytes are decoded as the
// image request decodes them, and the cover and its reflection are drawn.
// Prints the time of that against the bare decoding of the same bytes in
// the same run, and their ratio: one decoding serves cover and reflection,
// so the ratio stays under 1.5 (at 1 and at 2 pixels a point).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "nowplaying/NPUIArtworkView.h"
#include "nowplaying/NowPlayingViewController.h"
#include "platform/foundation/Scheduler.h"
#include "platform/net/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Image.h"
#include "server/appstate/YVAppState.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"
#include "settings/ui/YVImageControl.h"

namespace {

using namespace yarvo;
using namespace yarvo::platform::ui;
using Clock = std::chrono::steady_clock;

// A photograph-like cover: gradients and rings, so that the JPEG is of a
// usual size rather than a flat one.
std::string coverJpeg() {
  const Image image = Image::render({960, 960}, 1, [](DrawContext& ctx) {
    ctx.drawLinearGradient({0, 0}, {960, 960}, {{0, Color::rgb255(240, 120, 40)}, {1, Color::rgb255(40, 20, 120)}});
    for (int i = 0; i < 60; ++i) {
      ctx.setStrokeColor(Color::rgb255((i * 37) % 255, (i * 91) % 255, (i * 53) % 255, 0.6));
      ctx.setLineWidth(3 + i % 7);
      ctx.strokeEllipse(Rect(480 - i * 8, 480 - i * 7, i * 16, i * 14));
    }
  });
  return image.jpegData(85);
}

double seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// The argument is the drawing scale: 1 pixel a point, or 2 (a desktop that
// zooms the window).
void BM_TrackChangeWithCover(benchmark::State& state) {
  const double scale = static_cast<double>(state.range(0));
  const std::string bytes = coverJpeg();
  platform::Scheduler::main().useVirtualClock(true);
  YVAppState::setMAC("00:04:20:aa:bb:cc");
  // No server: the screen's image request has nowhere to go, and the
  // decoded cover is handed to the screen as the request would.
  const auto player = YVPlayer::YVPlayerWithID("00:04:20:00:00:0" + std::to_string(state.range(0)), nullptr);
  YVPlayer::setCurrentPlayer(player);
  auto screen = std::make_shared<NowPlayingViewController>();
  screen->view();
  double decodeSeconds = 0, changeSeconds = 0;
  int rounds = 0;
  for (auto _ : state) {
    // The bare decoding.
    auto start = Clock::now();
    auto bare = platform::Image::decode(bytes);
    benchmark::DoNotOptimize(bare);
    decodeSeconds += seconds(start);

    // The track change, until cover and reflection are drawn.
    start = Clock::now();
    player->setCurrentTrack(Value{{"id", rounds}, {"coverart", 1}, {"title", "Track"}, {"artist", "Band"}});
    screen->finalizeArtworkUpdate(platform::Image::decode(bytes));
    const Image cover = screen->artwork()->renderToImage(scale);
    const Image reflection = screen->mirrorImage()->renderToImage(scale);
    benchmark::DoNotOptimize(cover);
    benchmark::DoNotOptimize(reflection);
    changeSeconds += seconds(start);
    ++rounds;
    if (cover.isNull() || reflection.isNull()) state.SkipWithError("nothing drawn");
  }
  state.counters["decode_ms"] = decodeSeconds * 1000 / rounds;
  state.counters["track_change_ms"] = changeSeconds * 1000 / rounds;
  state.counters["ratio"] = changeSeconds / decodeSeconds;
  state.counters["jpeg_kB"] = static_cast<double>(bytes.size()) / 1024.0;
}

BENCHMARK(BM_TrackChangeWithCover)->Arg(1)->Arg(2)->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (!Application::create(argc, argv)) return 2;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
