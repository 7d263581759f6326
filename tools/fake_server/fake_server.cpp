// The fake music servers on their own, to try the application without a
// real server: a made-up library (artists, albums with covers, genres,
// years, playlists) and the server's menus, served by two servers on
// loopback (127.0.0.1 and 127.0.0.2, as two machines), three players on the
// first and two on the second, and a player that waits for a server and
// answers UDAP on the players' port. Players group ("sync") and move
// between the servers ("connect", or a UDAP set-data for the waiting one).
//
//   build/tools/yarvo_fake_server [--home DIR] [--ready FILE] [--password USER:PASSWORD] [--twitter]
//
// With --home it enters both addresses among the servers the user entered
// in the application's state below DIR (the YARVO_HOME the application is
// then started with); --ready names a file written once they serve (the
// first address); --password protects the first with Basic authentication,
// as a server may protect its web interface (the application asks for the
// password once). It runs until interrupted. With --twitter it also serves a
// stand-in for the Twitter service (sign-in page, posts, a home timeline of
// 25 statuses a page, authors' pictures; each request logged on stderr)
// with a URL shortener and, with --home, writes their endpoints and keys
// into the home's services file. scripts/run.sh --fake-server does all of this in one go.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FakeLibrary.h"
#include "FakeMenus.h"
#include "FakeRadios.h"
#include "FakeShortener.h"
#include "FakeTimeline.h"
#include "FakePlayers.h"
#include "FakeWaitingPlayer.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/ServiceSettings.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/Application.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Image.h"
#include "server/ModelContext.h"
#include "server/ModelShell.h"
#include "server/appstate/YVAppState.h"
#include "support/FakeMusicServer.h"
#include "support/FakeTwitterService.h"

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

bool flag(int argc, char** argv, const std::string& name) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == name) return true;
  }
  return false;
}

// The stand-in Twitter service's timeline and a URL shortener beside it,
// and the settings of both in the home's services file (other sections
// kept).
void setUpTwitter(test::FakeTwitterService& twitter, const std::string& musicAddress, bool writeSettings) {
  tools::FakeTimeline::serve(twitter, musicAddress);
  tools::FakeShortener::serve(twitter.http());
  if (!writeSettings) return;
  const std::string path = platform::services::filePath();
  Value services = parseJson(platform::files::read(path).value_or(""));
  if (!services.is_object()) services = Value::object();
  services["twitter"] = {{"oauth_url", twitter.oauthUrl()},
                         {"api_url", twitter.apiUrl()},
                         {"consumer_key", "fakeconsumerkey000"},
                         {"consumer_secret", "fakeconsumersecret0000000000000000000000000"}};
  const std::string host = twitter.http().address() + ":" + std::to_string(twitter.http().port());
  services["shortener"] = {{"host", host}, {"scheme", "http"}, {"login", "fake"}, {"api_key", "fakekey"}};
  platform::files::ensureDirectory(platform::paths::configDir());
  platform::files::writeAtomically(path, toJsonText(services));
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
  // The application's state it writes below the home belongs to a model.
  ModelContext::initInstance(std::make_shared<HeadlessModelShell>());

  tools::FakeLibrary library;
  const std::vector<std::string> addresses = {"127.0.0.1", "127.0.0.2"};
  tools::FakePlayers players(library, addresses);
  tools::FakeMenus menus;
  tools::FakeRadios radios;
  std::map<size_t, std::string> covers;
  for (size_t i = 0; i < library.albumCount(); ++i) covers[i] = coverPNG(i);

  std::vector<std::unique_ptr<test::FakeMusicServer>> servers;
  for (const auto& address : addresses) servers.push_back(std::make_unique<test::FakeMusicServer>(address));
  if (const std::string login = argument(argc, argv, "--password"); !login.empty()) {
    const auto colon = login.find(':');
    if (colon == std::string::npos) {
      std::fprintf(stderr, "--password wants USER:PASSWORD\n");
      return 2;
    }
    servers.front()->http().requireBasicAuth("Music Server", login.substr(0, colon), login.substr(colon + 1));
  }
  auto serverStatus = [&](size_t server) {
    return Value{{"players_loop", players.playersLoop(server)},
                 {"player count", players.count(server)},
                 {"version", kVersion},
                 {"info total albums", library.albumCount()},
                 {"info total artists", library.artistCount()},
                 {"info total genres", library.genreCount()},
                 {"info total songs", library.trackCount()},
                 {"lastscan", 1700000000}};
  };
  // The subscriptions of a command (a player's status, or a server's with
  // an empty player id) get the reply to their own words (a status
  // subscription names its range).
  auto pushTo = [&servers](const std::string& playerId, const std::string& command,
                           const std::function<Value(const Value& words)>& reply, const test::FakeMusicServer* only) {
    for (const auto& server : servers) {
      if (only && only != server.get()) continue;
      for (const auto& sub : server->bayeux().subscriptions()) {
        const Value& request = sub.request;
        if (!request.is_array() || request.size() < 2 || !request[1].is_array() || request[1].empty()) continue;
        if (request[1][0] != command) continue;
        if (!playerId.empty() && request[0] != playerId) continue;
        server->bayeux().push(sub.response, reply(request[1]), sub.id);
      }
    }
  };
  auto pushServerStatus = [&](size_t server) {
    pushTo("", "serverstatus", [&](const Value&) { return serverStatus(server); }, servers[server].get());
  };
  auto publish = [&](const tools::FakePlayers::Change& change) {
    for (const auto& id : change.players) {
      pushTo(id, "status", [&](const Value& words) { return players.status(id, words); }, nullptr);
    }
    if (!change.lists) return;
    for (size_t i = 0; i < servers.size(); ++i) {
      pushServerStatus(i);
      std::printf("%s lists %zu players\n", servers[i]->http().address().c_str(), players.count(i));
    }
    std::fflush(stdout);
  };
  auto answer = [&](size_t server, const Value& request) -> std::optional<Value> {
    const std::string playerId = request.is_array() && !request.empty() && request[0].is_string()
                                     ? request[0].get<std::string>()
                                     : std::string();
    const Value words = request.is_array() && request.size() > 1 ? request[1] : Value::array();
    const std::string command = words.is_array() && !words.empty() && words[0].is_string() ? words[0].get<std::string>() : "";
    if (command == "serverstatus") return serverStatus(server);
    if (command == "status") return players.status(playerId, words);
    if (auto page = library.answer(words)) return page;
    if (auto reply = players.playlistName(playerId, words)) return reply;
    if (command == "can") return Value{{"_can", 1}};
    if (command == "version") return Value{{"_version", kVersion}};
    if (command == "menustatus") return menus.statusPush(playerId);
    if (auto menu = menus.answer(words)) return menu;
    if (auto radio = radios.answer(words)) return radio;
    if (command == "getexternalvolumeinfo") return std::nullopt;
    publish(players.apply(playerId, words));
    return Value::object();
  };
  for (size_t i = 0; i < servers.size(); ++i) {
    test::FakeMusicServer& server = *servers[i];
    server.bayeux().onRequest([&answer, i](const Value& request, const std::string&) { return answer(i, request); });
    server.onJsonRpc([&answer, i](const Value& request, const std::shared_ptr<test::FakeHttpExchange>& exchange) {
      const Value params = request.is_object() ? request.value("params", Value()) : Value();
      const auto result = answer(i, params);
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
  }

  // The player that waits for a server, found by the application over UDAP.
  std::unique_ptr<tools::FakeWaitingPlayer> waiting;
  if (const auto w = players.waitingPlayer()) {
    test::udap::Player udapPlayer;
    udapPlayer.macBytes = w->macBytes;
    udapPlayer.name = w->name;
    const std::string id = w->id;
    waiting = std::make_unique<tools::FakeWaitingPlayer>(udapPlayer, [&, id](const std::string& address) {
      const auto change = players.connect(id, address);
      if (change.lists) {
        waiting->setConnected();
        std::printf("%s connects to %s\n", id.c_str(), address.c_str());
        std::fflush(stdout);
      }
      publish(change);
    });
    std::string why;
    if (!waiting->open(&why)) {
      std::fprintf(stderr, "No player waits for a server: UDP port %u is taken (%s)\n", tools::FakeWaitingPlayer::kPort,
                   why.c_str());
      waiting.reset();
    }
  }

  platform::Scheduler::main().every(1, nullptr, "tick", [&players, &publish] {
    publish({players.tick(), false});
  });
  // The server status again every 60 s, as its subscription ("subscribe:60")
  // asks: a client forgets players it has not heard of for a while.
  platform::Scheduler::main().every(60, nullptr, "serverstatus", [&servers, &pushServerStatus] {
    for (size_t i = 0; i < servers.size(); ++i) pushServerStatus(i);
  });

  std::vector<std::string> entered;
  for (const auto& server : servers) entered.push_back(server->http().address() + ":" + std::to_string(server->port()));
  const std::string address = entered.front();
  if (!home.empty()) {
    Value list = Value::array();
    for (const auto& e : entered) list.push_back(e);
    YVAppState::addAppState(list, "additionalServers", true);
    // The fake server speaks no player protocol: the built-in player stays
    // off in this home, so it does not knock on a door nobody opens.
    YVAppState::addAppState(false, "enablePlayback", true);
    YVAppState::storeAppStates();
  }
  std::unique_ptr<test::FakeTwitterService> twitter;
  if (flag(argc, argv, "--twitter")) {
    twitter = std::make_unique<test::FakeTwitterService>("fakeconsumerkey000", "fakeconsumersecret0000000000000000000000000");
    // Each request on stderr (method, path, status), to follow a sign-in.
    twitter->logRequests([](const std::string& line) { std::fprintf(stderr, "Fake Twitter: %s\n", line.c_str()); });
    setUpTwitter(*twitter, address, !home.empty());
    std::printf("Fake Twitter service at %s\n", twitter->http().baseURL().c_str());
  }
  for (size_t i = 0; i < servers.size(); ++i) {
    std::printf("Fake music server at http://%s/ with %zu players, %zu albums\n", entered[i].c_str(), players.count(i),
                library.albumCount());
  }
  if (waiting) std::printf("A player waits for a server (UDAP port %u)\n", tools::FakeWaitingPlayer::kPort);
  std::fflush(stdout);
  if (!ready.empty()) std::ofstream(ready) << address << "\n";

  std::signal(SIGINT, [](int) { g_stop = 1; });
  std::signal(SIGTERM, [](int) { g_stop = 1; });
  platform::Scheduler::main().every(0.2, nullptr, "stop", [app] {
    if (g_stop) app->quit(0);
  });
  const int rc = app->run();
  for (const auto& server : servers) server->http().stop();
  ModelContext::freeInstance();
  return rc;
}
