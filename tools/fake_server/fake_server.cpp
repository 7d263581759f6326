// The fake music server on its own, to try the application without a real
// server: a made-up library (artists, albums with covers, genres, years,
// playlists), three players and the server's menus, on loopback.
//
//   build/tools/yarvo_fake_server [--home DIR] [--ready FILE] [--password USER:PASSWORD]
//
// With --home it enters its address among the servers the user entered in
// the application's state below DIR (the YARVO_HOME the application is then
// started with); --ready names a file written once it serves; --password
// protects it with Basic authentication, as a server may protect its web
// interface (the application asks for the password once). It runs until
// interrupted. scripts/run.sh --fake-server does all of this in one go.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "FakeLibrary.h"
#include "FakeMenus.h"
#include "FakeRadios.h"
#include "FakePlayers.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/Application.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Image.h"
#include "server/ModelContext.h"
#include "server/ModelShell.h"
#include "server/appstate/YVAppState.h"
#include "support/FakeMusicServer.h"

using namespace yarvo;

namespace {

constexpr const char* kVersion = "7.9.0";

// A cover of its own for every album: two colours from the album's number
// and a disc.
std::string coverPNG(size_t album) {
  const auto hue = [](size_t n, int shift) { return static_cast<int>((n * 53 + static_cast<size_t>(shift)) % 200) + 40; };
  const auto top = platform::ui::Color::rgb255(hue(album, 0), hue(album, 90), hue(album, 170));
  const auto bottom = platform::ui::Color::rgb255(hue(album, 120), hue(album, 30), hue(album, 60));
  const double side = 300;
  const platform::ui::Image image = platform::ui::Image::render({side, side}, 1, [&](platform::ui::DrawContext& ctx) {
    ctx.drawLinearGradient({0, 0}, {side, side}, {{0, top}, {1, bottom}});
    ctx.setFillColor(platform::ui::Color::black().withAlpha(0.35));
    ctx.fillEllipse({side * 0.2, side * 0.2, side * 0.6, side * 0.6});
    ctx.setFillColor(platform::ui::Color::white(1, 0.8));
    ctx.fillEllipse({side * 0.45, side * 0.45, side * 0.1, side * 0.1});
  });
  return image.pngData();
}

std::string argument(int argc, char** argv, const std::string& name) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (argv[i] == name) return argv[i + 1];
  }
  return {};
}

volatile std::sig_atomic_t g_stop = 0;

}  // namespace

int main(int argc, char** argv) {
  const std::string home = argument(argc, argv, "--home");
  const std::string ready = argument(argc, argv, "--ready");
  if (!home.empty()) setenv("YARVO_HOME", home.c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);  // the covers are drawn without a window
  platform::paths::reset();
  auto* app = platform::ui::Application::create(argc, argv);
  if (!app) return 1;

  tools::FakeLibrary library;
  tools::FakePlayers players(library);
  tools::FakeMenus menus;
  tools::FakeRadios radios;
  std::map<size_t, std::string> covers;
  for (size_t i = 0; i < library.albumCount(); ++i) covers[i] = coverPNG(i);

  test::FakeMusicServer server;
  if (const std::string login = argument(argc, argv, "--password"); !login.empty()) {
    const auto colon = login.find(':');
    if (colon == std::string::npos) {
      std::fprintf(stderr, "--password wants USER:PASSWORD\n");
      return 2;
    }
    server.http().requireBasicAuth("Music Server", login.substr(0, colon), login.substr(colon + 1));
  }
  auto pushStatus = [&server, &players](const std::string& playerId) {
    for (const auto& sub : server.bayeux().subscriptions()) {
      const Value& request = sub.request;
      if (!request.is_array() || request.size() < 2 || request[0] != playerId) continue;
      if (!request[1].is_array() || request[1].empty() || request[1][0] != "status") continue;
      server.bayeux().push(sub.response, players.status(playerId, request[1]), sub.id);
    }
  };
  auto serverStatus = [&players, &library] {
    return Value{{"players_loop", players.playersLoop()},
                 {"player count", players.count()},
                 {"version", kVersion},
                 {"info total albums", library.albumCount()},
                 {"info total artists", library.artistCount()},
                 {"info total genres", library.genreCount()},
                 {"info total songs", library.trackCount()},
                 {"lastscan", 1700000000}};
  };
  auto answer = [&](const Value& request) -> std::optional<Value> {
    const std::string playerId = request.is_array() && !request.empty() && request[0].is_string()
                                     ? request[0].get<std::string>()
                                     : std::string();
    const Value words = request.is_array() && request.size() > 1 ? request[1] : Value::array();
    const std::string command = words.is_array() && !words.empty() && words[0].is_string() ? words[0].get<std::string>() : "";
    if (command == "serverstatus") return serverStatus();
    if (command == "status") return players.status(playerId, words);
    if (auto page = library.answer(words)) return page;
    if (auto reply = players.playlistName(playerId, words)) return reply;
    if (command == "can") return Value{{"_can", 1}};
    if (command == "version") return Value{{"_version", kVersion}};
    if (command == "menustatus") return menus.statusPush(playerId);
    if (auto menu = menus.answer(words)) return menu;
    if (auto radio = radios.answer(words)) return radio;
    if (command == "getexternalvolumeinfo") return std::nullopt;
    if (players.apply(playerId, words)) pushStatus(playerId);
    return Value::object();
  };
  server.bayeux().onRequest([&answer](const Value& request, const std::string&) { return answer(request); });
  server.onJsonRpc([&answer](const Value& request, const std::shared_ptr<test::FakeHttpExchange>& exchange) {
    const Value params = request.is_object() ? request.value("params", Value()) : Value();
    const auto result = answer(params);
    exchange->reply(200, test::FakeMusicServer::resultReply(request, result.value_or(Value::object())),
                    {{"Content-Type", "application/json"}});
  });
  server.http().fallback([&covers, &library](const test::FakeHttpRequest& request,
                                             const std::shared_ptr<test::FakeHttpExchange>& exchange) {
    // "/music/<cover id>/cover..." in any size: the album's cover.
    const std::string prefix = "/music/";
    if (request.path.rfind(prefix, 0) == 0) {
      const std::string rest = request.path.substr(prefix.size());
      const auto album = library.albumIndexOfCover(rest.substr(0, rest.find('/')));
      if (album) {
        exchange->reply(200, covers.at(*album), {{"Content-Type", "image/png"}});
        return;
      }
    }
    exchange->reply(404, "not found");
  });

  platform::Scheduler::main().every(1, nullptr, "tick", [&players, &pushStatus] {
    for (const std::string& id : players.tick()) pushStatus(id);
  });
  // The server status again every 60 s, as its subscription ("subscribe:60")
  // asks: a client forgets players it has not heard of for a while.
  platform::Scheduler::main().every(60, nullptr, "serverstatus", [&server, &serverStatus] {
    for (const auto& sub : server.bayeux().subscriptions()) {
      const Value& request = sub.request;
      if (request.is_array() && request.size() > 1 && request[1].is_array() && !request[1].empty() &&
          request[1][0] == "serverstatus") {
        server.bayeux().push(sub.response, serverStatus(), sub.id);
      }
    }
  });

  const std::string address = "127.0.0.1:" + std::to_string(server.port());
  if (!home.empty()) {
    // The home's app state is written through the model's store, which
    // wants a model context; no server of the model is ever made here.
    ModelContext::initInstance(std::make_shared<HeadlessModelShell>());
    YVAppState::addAppState(Value::array({address}), "additionalServers", true);
    // The fake server speaks no player protocol: the built-in player stays
    // off in this home, so it does not knock on a door nobody opens.
    YVAppState::addAppState(false, "enablePlayback", true);
    YVAppState::storeAppStates();
  }
  std::printf("Fake music server at http://%s/ with %zu players, %zu albums\n", address.c_str(), players.count(),
              library.albumCount());
  std::fflush(stdout);
  if (!ready.empty()) std::ofstream(ready) << address << "\n";

  std::signal(SIGINT, [](int) { g_stop = 1; });
  std::signal(SIGTERM, [](int) { g_stop = 1; });
  platform::Scheduler::main().every(0.2, nullptr, "stop", [app] {
    if (g_stop) app->quit(0);
  });
  const int rc = app->run();
  server.http().stop();
  return rc;
}
