// Decoding 10,000 pushed player-status messages from the streaming reply,
// as they arrive in reads of varied sizes, and decoding them and routing
// each through the notification stream's routing records to its player,
// next to a bare JSON parse of the same message texts. The last lines give
// the decode and the routing as multiples of the bare parse.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/foundation/Action.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/Trackable.h"
#include "platform/net/SocketStream.h"
#include "server/connection/StreamMessageDecoder.h"
#include "server/connection/YVCometdRequest.h"
#include "server/connection/YVNotificationStream.h"
#include "server/YVServer.h"

namespace {

constexpr int kMessages = 10000;
// Players of the server, each with its status subscription.
constexpr int kPlayers = 12;
constexpr const char* kClientId = "3a9f01c2";

std::string playerId(int i) {
  char id[24];
  std::snprintf(id, sizeof id, "00:04:20:12:34:%02x", i % kPlayers);
  return id;
}

std::string statusChannel(int i) { return std::string("/") + kClientId + "/slim/playerstatus/" + playerId(i); }

// One status push of a playing player with its current track, about 1.3 KB,
// the shape "status - 1 tags:uBJjKlaxcNo" brings.
std::string statusMessage(int i) {
  yarvo::Value track = {
      {"playlist index", i % 40},
      {"id", 10000 + i},
      {"title", "Track " + std::to_string(i) + " \xE2\x80\x93 Live at the Ol\xC3\xBDmpia"},
      {"url", "file:///music/Artist%20" + std::to_string(i % 97) + "/Album/" + std::to_string(i % 13) + ".flac"},
      {"artwork_track_id", "ab" + std::to_string(i * 7919)},
      {"coverart", "1"},
      {"artwork_url", "/music/" + std::to_string(i * 31) + "/cover.jpg"},
      {"album", "The Album Of The Year Vol. " + std::to_string(i % 9)},
      {"artist", "Some Artist Name " + std::to_string(i % 97)},
      {"remote", 0},
      {"coverid", "c" + std::to_string(i * 13)},
      {"remote_title", ""},
      {"type", "flc"},
      {"buttons", {{"repeat", {{"icon", "/html/images/btn_repeat.png"}, {"command", {"playlist", "repeat"}}}},
                   {"shuffle", {{"icon", "/html/images/btn_shuffle.png"}, {"command", {"playlist", "shuffle"}}}}}},
  };
  yarvo::Value data = {
      {"player_name", "Living Room"},
      {"player_connected", 1},
      {"player_ip", "192.168.1.31:41234"},
      {"power", 1},
      {"signalstrength", 0},
      {"mode", i % 5 == 0 ? "pause" : "play"},
      {"remote", 0},
      {"current_title", ""},
      {"time", 12.5 + i % 300},
      {"rate", 1},
      {"duration", 245.32},
      {"can_seek", 1},
      {"sync_master", "00:04:20:12:34:56"},
      {"sync_slaves", "00:04:20:ab:cd:ef,00:04:20:11:22:33"},
      {"mixer volume", 35 + i % 40},
      {"playlist repeat", 0},
      {"playlist shuffle", 1},
      {"playlist mode", "off"},
      {"seq_no", i},
      {"playlist_cur_index", std::to_string(i % 40)},
      {"playlist_timestamp", 1700000000.25 + i},
      {"playlist_tracks", 40},
      {"digital_volume_control", 1},
      {"playlist_loop", yarvo::Value::array({track})},
  };
  yarvo::Value message = {{"channel", statusChannel(i)},
                          {"id", 42},
                          {"ext", {{"priority", ""}}},
                          {"data", data}};
  // The server sends each push as a one-element array.
  return yarvo::toJsonText(yarvo::Value::array({message}));
}

struct Corpus {
  std::vector<std::string> texts;   // each push's JSON text
  std::vector<std::string> pieces;  // the reply as it is read off the socket
  size_t bytes = 0;
};

const Corpus& corpus() {
  static const Corpus c = [] {
    Corpus out;
    std::string wire = "HTTP/1.1 200 OK\r\nServer: Music Server\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (int i = 0; i < kMessages; ++i) {
      out.texts.push_back(statusMessage(i));
      char size[16];
      std::snprintf(size, sizeof size, "%zx\r\n", out.texts.back().size());
      wire += size + out.texts.back() + "\r\n";
    }
    // Reads of varied sizes: mostly full 4,096-byte slices, many short ones
    // that cut messages, size lines and line ends anywhere.
    uint32_t seed = 12345;
    for (size_t at = 0; at < wire.size();) {
      seed = seed * 1103515245u + 12345u;
      const uint32_t r = (seed >> 8) % 100;
      const size_t len = r < 60 ? 4096 : r < 90 ? 1 + (seed >> 4) % 1500 : 1 + (seed >> 3) % 16;
      out.pieces.push_back(wire.substr(at, len));
      at += len;
    }
    out.bytes = wire.size();
    return out;
  }();
  return c;
}

void BM_StreamDecode(benchmark::State& state) {
  const Corpus& c = corpus();
  yarvo::platform::setLogSink([](const std::string&) {});
  int64_t messages = 0;
  yarvo::StreamMessageDecoder decoder({nullptr, [&](yarvo::Value& m) {
                                         benchmark::DoNotOptimize(m.find("channel"));
                                         ++messages;
                                       }});
  for (auto _ : state) {
    decoder.reset();
    for (const auto& piece : c.pieces) decoder.feed(piece);
  }
  yarvo::platform::setLogSink(nullptr);
  if (messages != state.iterations() * kMessages) state.SkipWithError("messages lost");
  state.SetItemsProcessed(messages);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(c.bytes));
}
BENCHMARK(BM_StreamDecode)->Unit(benchmark::kMillisecond);

void BM_PlainJsonParse(benchmark::State& state) {
  const Corpus& c = corpus();
  for (auto _ : state) {
    for (const auto& text : c.texts) {
      nlohmann::json v = nlohmann::json::parse(text, nullptr, false);
      benchmark::DoNotOptimize(v);
    }
  }
  state.SetItemsProcessed(state.iterations() * kMessages);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(c.bytes));
}
BENCHMARK(BM_PlainJsonParse)->Unit(benchmark::kMillisecond);

// A player's status handler: counts its pushes and looks at the mode.
struct Player : yarvo::platform::Trackable {
  int64_t pushes = 0;
  void status(const yarvo::Value& message) {
    const auto data = message.find("data");
    if (data != message.end()) benchmark::DoNotOptimize(data->find("mode"));
    ++pushes;
  }
};

// A registered server whose stream holds the records a server with twelve
// players has: the server status, each player's status, and the one-shot
// records of a few commands waiting for their replies. The stream's socket
// goes nowhere: the benchmark never runs the loop.
yarvo::YVNotificationStream& routingStream(std::vector<std::unique_ptr<Player>>& players) {
  static std::shared_ptr<yarvo::YVServer> server = [] {
    char home[] = "/tmp/yarvo-bench-XXXXXX";
    if (mkdtemp(home)) setenv("YARVO_HOME", home, 1);
    setenv("YARVO_CREDENTIALS", "memory", 1);
    yarvo::platform::ensureCoreApplication();
    yarvo::platform::net::SocketStream::setLoopbackOnly(true);
    return yarvo::YVServer::initWithURLString("127.0.0.1:9");
  }();
  yarvo::YVNotificationStream& stream = *server->notificationStream();
  stream.addNotifierChannel(std::string("/") + kClientId + "/slim/serverstatus", 0,
                            yarvo::YVMessageAction::unbound([](const yarvo::Value&) {}));
  for (int i = 0; i < kPlayers; ++i) {
    players.push_back(std::make_unique<Player>());
    stream.addNotifierChannel(statusChannel(i), 0, yarvo::platform::makeAction(players.back().get(), &Player::status));
  }
  for (int id = 1; id <= 8; ++id) {
    stream.addNotifierChannel(std::string("/") + kClientId + "/slim/request", 1000 + id,
                              yarvo::platform::makeAction(players.front().get(), &Player::status));
  }
  return stream;
}

void BM_StreamDecodeAndRoute(benchmark::State& state) {
  const Corpus& c = corpus();
  yarvo::platform::setLogSink([](const std::string&) {});
  std::vector<std::unique_ptr<Player>> players;
  yarvo::YVNotificationStream& stream = routingStream(players);
  yarvo::StreamMessageDecoder decoder({nullptr, [&](yarvo::Value& m) { stream.processJSONDictionary(m); }});
  for (auto _ : state) {
    decoder.reset();
    for (const auto& piece : c.pieces) decoder.feed(piece);
  }
  yarvo::platform::setLogSink(nullptr);
  int64_t routed = 0;
  for (const auto& p : players) routed += p->pushes;
  for (const auto& p : players) stream.removeNotifiersForTarget(p.get());
  if (routed != state.iterations() * kMessages) state.SkipWithError("messages not routed");
  state.SetItemsProcessed(routed);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(c.bytes));
}
BENCHMARK(BM_StreamDecodeAndRoute)->Unit(benchmark::kMillisecond);

// The same parse into the ordered value type the application uses, to show
// how much of the difference is the value type rather than the decoding.
void BM_OrderedJsonParse(benchmark::State& state) {
  const Corpus& c = corpus();
  for (auto _ : state) {
    for (const auto& text : c.texts) {
      yarvo::Value v = yarvo::parseJson(text);
      benchmark::DoNotOptimize(v);
    }
  }
  state.SetItemsProcessed(state.iterations() * kMessages);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(c.bytes));
}
BENCHMARK(BM_OrderedJsonParse)->Unit(benchmark::kMillisecond);

// Prints the usual table, then each benchmark's time as a multiple of the
// bare parse.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
      if (!run.error_occurred && run.iterations > 0) m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto bare = m_times.find("BM_PlainJsonParse");
    if (bare == m_times.end() || bare->second <= 0) return;
    for (const auto& [name, time] : m_times) {
      if (name != bare->first) std::printf("%-26s %.2fx the bare parse\n", name.c_str(), time / bare->second);
    }
  }

 private:
  std::map<std::string, double> m_times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
