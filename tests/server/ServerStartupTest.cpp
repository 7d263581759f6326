// Which server becomes current at start-up: the first one found; the one
// whose name was stored while its connection has not got far; or the one on
// which the stored current player turns up within 120 s of its
// registration, unless "connectLastServer" is set.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/foundation/Scheduler.h"
#include "server/ServerFakes.h"
#include "server/appstate/YVAppState.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"
#include "support/TestNames.h"

namespace yarvo {
namespace {

using platform::Scheduler;
using test::FakeServerStream;
using test::kOwnMAC;
using test::statusListing;

constexpr const char* kAtticPlayer = "00:04:20:00:00:0a";    // on the first server
constexpr const char* kKitchenPlayer = "00:04:20:00:00:0b";  // on the second

enum class Current { Attic, Kitchen };

struct Case {
  const char* what;
  std::optional<std::string> storedName;
  std::optional<std::string> storedPlayer;
  bool connectLastServer;
  std::vector<std::string> atticPlayers;  // what the first server's first status lists
  int32_t kitchenStreamState;             // when the second server's name is given
  double statusDelay;                     // from its registration to its first status
  Current afterRegistration;
  Current afterStatus;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class StartupDecision : public test::ServerModelTest, public ::testing::WithParamInterface<Case> {};

TEST_P(StartupDecision, FollowsTheRules) {
  const Case& c = GetParam();
  if (c.storedName) YVAppState::addAppState(*c.storedName, "server_name");
  if (c.storedPlayer) YVAppState::addAppState(*c.storedPlayer, "currentPlayer");
  YVAppState::addAppState(c.connectLastServer ? "1" : "0", "connectLastServer");

  // The first server found becomes current.
  auto attic = YVServer::initWithURLString("127.0.0.1:9001", "Attic");
  ASSERT_EQ(YVServer::currentServer(), attic);
  streams.of(attic).subscribe();
  advance(1);
  streams.of(attic).pushStatus(statusListing(c.atticPlayers));

  // The second is found by the start-up search without a name, then by
  // discovery with its name while its connection is in the given state.
  advance(1);
  auto kitchen = YVServer::initWithURLString("127.0.0.1:9002");
  FakeServerStream& kitchenStream = streams.of(kitchen);
  kitchenStream.state = static_cast<StreamState>(c.kitchenStreamState);
  YVServer::initWithURLString("127.0.0.1:9002", "Kitchen");
  EXPECT_EQ(YVServer::currentServer(), c.afterRegistration == Current::Attic ? attic : kitchen);

  advance(c.statusDelay);
  kitchenStream.subscribe();
  kitchenStream.pushStatus(statusListing({kKitchenPlayer, kOwnMAC}));
  EXPECT_EQ(YVServer::currentServer(), c.afterStatus == Current::Attic ? attic : kitchen);
}

const std::string kMine = kOwnMAC;
const std::vector<std::string> kNone;
const std::vector<std::string> kAttic{kAtticPlayer};

const Case kCases[] = {
    // The stored name takes over while the second server's connection is
    // not opened (0), waiting to reconnect (1) or just opened (2).
    {"stored name, connection not opened", "Kitchen", {}, false, kAttic, 0, 25, Current::Kitchen, Current::Kitchen},
    {"stored name, waiting to reconnect", "Kitchen", {}, false, kAttic, 1, 25, Current::Kitchen, Current::Kitchen},
    {"stored name, socket just opened", "Kitchen", {}, false, kAttic, 2, 25, Current::Kitchen, Current::Kitchen},
    {"stored name, handshake sent", "Kitchen", {}, false, kAttic, 8, 25, Current::Attic, Current::Attic},
    {"stored name, already subscribed", "Kitchen", {}, false, kAttic, 5, 25, Current::Attic, Current::Attic},
    {"stored name is the current one's", "Attic", {}, false, kAttic, 0, 25, Current::Attic, Current::Attic},
    // The stored current player turns up on the second server (the first
    // has no player to choose, so the stored id stays).
    {"stored player within 120 s", {}, kKitchenPlayer, false, kNone, 0, 5, Current::Attic, Current::Kitchen},
    {"stored player just inside 120 s", {}, kKitchenPlayer, false, kNone, 0, 119, Current::Attic, Current::Kitchen},
    {"stored player after 120 s", {}, kKitchenPlayer, false, kNone, 0, 121, Current::Attic, Current::Attic},
    {"stored player, connectLastServer", {}, kKitchenPlayer, true, kNone, 0, 5, Current::Attic, Current::Attic},
    {"stored player is on the current server", {}, kAtticPlayer, false, kAttic, 0, 5, Current::Attic,
     Current::Attic},
    {"stored player is this device", {}, kMine, false, {kMine}, 0, 5, Current::Attic, Current::Attic},
    {"stored player unknown", {}, "00:04:20:00:00:ff", false, kNone, 0, 5, Current::Attic, Current::Attic},
    // Nothing stored: a server with players takes over only while no
    // current player has been chosen (the current server chooses one at its
    // first status that lists one) and the first player is not this device.
    {"nothing stored, no current player yet", {}, {}, false, kNone, 0, 5, Current::Attic, Current::Kitchen},
    {"nothing stored, the current server chose its player", {}, {}, false, kAttic, 0, 5, Current::Attic,
     Current::Attic},
    {"nothing stored, a current player chosen", {}, {}, false, kAttic, 0, 25, Current::Attic, Current::Attic},
    {"nothing stored, the first player is this device", {}, {}, false, {kMine}, 0, 5, Current::Attic,
     Current::Attic},
    {"nothing stored, connectLastServer", {}, {}, true, kAttic, 0, 5, Current::Attic, Current::Attic},
};

INSTANTIATE_TEST_SUITE_P(Table, StartupDecision, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return test::testNameOf(info.param.what); });

class StartupPlayerChoice : public test::ServerModelTest {};

TEST_F(StartupPlayerChoice, TheCurrentServerChoosesTheStoredPlayerThenKeepsIt) {
  YVAppState::addAppState(kKitchenPlayer, "currentPlayer");
  auto server = YVServer::initWithURLString("127.0.0.1:9001", "Attic");
  streams.of(server).subscribe();
  streams.of(server).pushStatus(statusListing({kAtticPlayer, kKitchenPlayer}));
  ASSERT_TRUE(YVPlayer::currentPlayer());
  EXPECT_EQ(YVPlayer::currentPlayer()->playerID(), kKitchenPlayer);  // the stored one, not the first listed
  YVPlayer::setCurrentPlayer(YVPlayer::findPlayer(kAtticPlayer));  // the user picks another
  advance(21);                                                       // the retry leaves the user's choice
  EXPECT_EQ(YVPlayer::currentPlayer()->playerID(), kAtticPlayer);
}

// A new installation: the first status of the current server chooses its
// first listed player at once, not at the retry 20 s later.
TEST_F(StartupPlayerChoice, WithNothingStoredTheFirstListedPlayerBecomesCurrentAtOnce) {
  auto server = YVServer::initWithURLString("127.0.0.1:9001", "Attic");
  streams.of(server).subscribe();
  streams.of(server).pushStatus(statusListing({kAtticPlayer, kKitchenPlayer}));
  ASSERT_TRUE(YVPlayer::currentPlayer());
  EXPECT_EQ(YVPlayer::currentPlayer()->playerID(), kAtticPlayer);
  EXPECT_EQ(YVAppState::getAppStateForKey("currentPlayer"), kAtticPlayer);
}

TEST_F(StartupPlayerChoice, WithNothingStoredThisDeviceListedFirstIsLeftToTheRetry) {
  auto server = YVServer::initWithURLString("127.0.0.1:9001", "Attic");
  streams.of(server).subscribe();
  streams.of(server).pushStatus(statusListing({test::kOwnMAC, kAtticPlayer}));
  EXPECT_FALSE(YVPlayer::currentPlayer());
}

}  // namespace
}  // namespace yarvo
