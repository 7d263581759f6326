/*
 * Pins the exact JSON words that the player's actions send, and the cases in which they send
 * nothing. The tests call an action on a player of the current server and compare what the
 * recording transport holds, so no network is involved. Other tests cover what stays on the
 * client: the stored volume, the local volume of the own player, and the inhibits that relate
 * playlist edits to the track count in the status. An unsubscribed server makes commands fail with
 * -1 instead of being posted.
 */
#include <gtest/gtest.h>

#include <functional>

#include "server/players/PlayerTestSupport.h"
#include "server/players/YVPlayerCommands.h"
#include "support/model/ModelTestContext.h"

namespace yarvo {
namespace {

using test::PlayersTest;

class PlayerCommands : public PlayersTest {
 protected:
  void SetUp() override {
    PlayersTest::SetUp();
    // The first server registered becomes current, so this has to come before another server is
    // made.
    current = server(9101);
  }
  // A fresh player of the current server at volume 55, nothing sent yet.
  std::shared_ptr<YVPlayer> freshPlayer() {
    char id[32];
    // Counting up gives a new id per call, "00:04:20:00:10:01" first, so a test case does not
    // inherit the volume or shuffle state of the one before. The id takes 17 characters and fits
    // the buffer.
    snprintf(id, sizeof id, "00:04:20:00:10:%02x", ++m_count);
    auto player = YVPlayer::YVPlayerWithID(id, current);
    // The cases build on this volume: 55.4 rounds to the 55 already set and sends nothing.
    player->setVolume(55);
    player->setPlaylist_tracks(10);
    // Comes last, so that posts made while the player was set up do not count as the action's.
    transport->clear();
    return player;
  }
  std::shared_ptr<YVServer> current;

 private:
  int m_count = 0;
};

TEST_F(PlayerCommands, EveryActionSendsItsExactCommand) {
  // One action and the commands it has to send, in order. An empty list means that the action must
  // stay silent.
  struct Case {
    const char* name;
    std::function<void(YVPlayer&)> act;
    std::vector<std::string> sent;
  };
  // Covers three kinds of value: a number, a text with a quote that has to be escaped, and a null,
  // which is left out of the command altogether.
  const Value criterion = {{"album_id", 5}, {"artist_id", "x\"y"}, {"genre_id", Value()}};
  // Absolute volumes are rounded and kept within 0 to 100: 70.6 gives 71, 120 gives 100. Relative
  // steps drop the fraction but are at least 1: 5.9 gives "+5", 0.5 gives "+1". Tracks are deleted
  // from the highest index down, 7, 4, 2, because removing a lower one first would shift those
  // behind it. A missing element, item or menu command sends nothing, and neither does menu text
  // that is not complete JSON. Shuffle is skipped when the mode is already set, unless the last
  // argument is false; mode -1 sends the command from the server's own button.
  const std::vector<Case> cases = {
      {"play", [](YVPlayer& p) { p.doPlayPause(true); }, {R"(["play"])"}},
      {"pause", [](YVPlayer& p) { p.doPlayPause(false); }, {R"(["pause",1])"}},
      {"power on", [](YVPlayer& p) { p.doPower(true); }, {R"(["power",1])"}},
      {"power off", [](YVPlayer& p) { p.doPower(false); }, {R"(["power",0])"}},
      {"mute", [](YVPlayer& p) { p.doMute(true); }, {R"(["mixer","muting",1])"}},
      {"unmute", [](YVPlayer& p) { p.doMute(false); }, {R"(["mixer","muting",0])"}},
      {"volume", [](YVPlayer& p) { p.doVolume(70.6f); }, {R"(["mixer","volume",71,"yarvo:1"])"}},
      {"volume above 100", [](YVPlayer& p) { p.doVolume(120); }, {R"(["mixer","volume",100,"yarvo:1"])"}},
      {"volume below 0", [](YVPlayer& p) { p.doVolume(-5); }, {R"(["mixer","volume",0,"yarvo:1"])"}},
      {"volume that rounds to the same", [](YVPlayer& p) { p.doVolume(55.4f); }, {}},
      {"volume from a number", [](YVPlayer& p) { p.doVolumeWithNumber(Value(30)); },
       {R"(["mixer","volume",30,"yarvo:1"])"}},
      {"volume up a fraction", [](YVPlayer& p) { p.doVolumeUp(0.5f); }, {R"(["mixer","volume","+1","yarvo:1"])"}},
      {"volume up", [](YVPlayer& p) { p.doVolumeUp(5.9f); }, {R"(["mixer","volume","+5","yarvo:1"])"}},
      {"volume down", [](YVPlayer& p) { p.doVolumeDown(3); }, {R"(["mixer","volume","-3","yarvo:1"])"}},
      {"skip forward", [](YVPlayer& p) { p.doSkip(true); }, {R"(["button","jump_fwd"])"}},
      {"skip back", [](YVPlayer& p) { p.doSkip(false); }, {R"(["button","jump_rew"])"}},
      {"go to track", [](YVPlayer& p) { p.gotoTrack(4); }, {R"(["playlist","index",4])"}},
      {"move track", [](YVPlayer& p) { p.moveTrack(1, 3, {}, {}); }, {R"(["playlist","move",1,3])"}},
      {"delete track", [](YVPlayer& p) { p.deleteTrack(2, {}, {}); }, {R"(["playlist","delete",2])"}},
      {"delete tracks, highest first", [](YVPlayer& p) { p.deleteTracks({2, 7, 4}, {}, {}); },
       {R"(["playlist","delete",7])", R"(["playlist","delete",4])", R"(["playlist","delete",2])"}},
      {"delete no tracks", [](YVPlayer& p) { p.deleteTracks({}, {}, {}); }, {}},
      {"clear", [](YVPlayer& p) { p.clearPlaylistWithTarget({}, {}); }, {R"(["playlist","clear"])"}},
      {"one status", [](YVPlayer& p) { p.singleUpdateWithTarget({}, {}); },
       {R"(["status","-",1,"tags:uBJjKlaxNo"])"}},
      {"play an element", [](YVPlayer& p) { p.playlistControl("load", "track_id:12"); },
       {R"(["playlistcontrol","cmd:load","track_id:12"])"}},
      {"no element", [](YVPlayer& p) { p.playlistControl("load", ""); }, {}},
      {"add a criterion", [&](YVPlayer& p) { p.playlistControlWithCriterion("add", criterion); },
       {R"(["playlistcontrol","cmd:add","album_id:5","artist_id:x\"y"])"}},
      {"load from an index", [&](YVPlayer& p) { p.playlistLoadWithCriterion(criterion, 3); },
       {R"(["playlist","clear"])", R"(["playlistcontrol","cmd:add","album_id:5","artist_id:x\"y"])",
        R"(["playlist","index",3])"}},
      {"play an item", [](YVPlayer& p) { p.playlistPlay("http://127.0.0.1/a b"); },
       {R"(["playlist","play","http://127.0.0.1/a b"])"}},
      {"search artists", [](YVPlayer& p) { p.searchAction(0, "load", "Guns \"N\" Roses"); },
       {R"(["playlist","loadtracks","contributor.namesearch=Guns \"N\" Roses"])"}},
      {"search albums", [](YVPlayer& p) { p.searchAction(1, "add", "a,b"); },
       {R"(["playlist","addtracks","album.titlesearch=a,b"])"}},
      {"search genres", [](YVPlayer& p) { p.searchAction(2, "insert", "x"); },
       {R"(["playlist","inserttracks","genre.namesearch=x"])"}},
      {"search tracks", [](YVPlayer& p) { p.searchAction(3, "load", "x"); },
       {R"(["playlist","loadtracks","track.titlesearch=x"])"}},
      {"no such search", [](YVPlayer& p) { p.searchAction(4, "load", "x"); }, {}},
      {"service item", [](YVPlayer& p) { p.xmlControl("radio", "load", std::string("1.2\"]")); },
       {R"(["radio","playlist","load","item_id:1.2\"]"])"}},
      {"service item with a search", [](YVPlayer& p) { p.xmlControl("radio", "add", std::string("3"), "jazz"); },
       {R"(["radio","playlist","add","item_id:3","search:jazz"])"}},
      {"no service item", [](YVPlayer& p) { p.xmlControl("radio", "load", std::nullopt); }, {}},
      {"menu command", [](YVPlayer& p) { p.executeMenuCommand(Value{{"cmd", {"favorites", "playlist"}}}); },
       {R"({"cmd":["favorites","playlist"]})"}},
      {"menu command as text", [](YVPlayer& p) { p.executeMenuCommand(Value(R"(["favorites","items",0,9])")); },
       {R"(["favorites","items",0,9])"}},
      {"no menu command", [](YVPlayer& p) { p.executeMenuCommand(Value()); }, {}},
      {"menu command text of no command", [](YVPlayer& p) { p.executeMenuCommand(Value("[\"a\"")); }, {}},
      {"shuffle", [](YVPlayer& p) { p.setShuffleMode(1); }, {R"(["playlist","shuffle",1])"}},
      {"shuffle already so", [](YVPlayer& p) { p.setShuffleMode(0, Value(), true); }, {}},
      {"shuffle unconditionally", [](YVPlayer& p) { p.setShuffleMode(0, Value(), false); },
       {R"(["playlist","shuffle",0])"}},
      {"the server's shuffle button",
       [](YVPlayer& p) { p.setShuffleMode(-1, Value{{"command", {"playlistmode", "x"}}}, true); },
       {R"(["playlistmode","x"])"}},
      {"no server button", [](YVPlayer& p) { p.setShuffleMode(-1, Value(), false); }, {}},
      {"get a rating", [](YVPlayer& p) { p.getTrackStatRating(Value("12"), {}); },
       {R"(["trackstat","getrating",12])"}},
      {"set a rating", [](YVPlayer& p) { p.setTrackStatRating(60, Value("id-7")); },
       {R"(["trackstat","setrating","id-7",60])"}},
      {"several at once", [](YVPlayer& p) { p.playlistMultipleCMDs({Value::array({"a"}), Value::array({"b"})}); },
       {R"(["a"])", R"(["b"])"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new player per case, with the transport cleared, so the comparison sees the commands of
    // this action alone.
    const auto player = freshPlayer();
    c.act(*player);
    EXPECT_EQ(transport->sentCommands(), c.sent);
    // Each action makes one post at most, for this player.
    EXPECT_LE(transport->posts.size(), 1u);
    // The post has to name the player that acted, not just carry the right words.
    for (const auto& post : transport->posts) EXPECT_EQ(post.request->player.playerID, player->playerID());
  }
}

TEST_F(PlayerCommands, LoadingFromAnIndexUsesTheServersForm) {
  const Value criterion = {{"playlist_id", 9}};
  // A format string as the server would give it, and the commands expected for playlist 9 from
  // index 3.
  struct Case {
    std::string format;
    std::vector<std::string> sent;
  };
  // In a usable form, %@ takes the criterion as further words, each with its leading comma, and %d
  // takes the index. So %@ becomes ,"playlist_id:9" and list_index:%d becomes list_index:3. The
  // third form has no place for the index and the last is empty, so both fall back to clear, add
  // and index.
  const std::vector<Case> cases = {
      {R"(["playlist","playtrackalbum"%@,"list_index:%d"])",
       {R"(["playlist","playtrackalbum","playlist_id:9","list_index:3"])"}},
      {R"(["playlistcontrol","cmd:load"%@,"play_index:%d"])",
       {R"(["playlistcontrol","cmd:load","playlist_id:9","play_index:3"])"}},
      // A form of another shape is not trusted: the three commands go.
      {R"(["playlist","x"%@])",
       {R"(["playlist","clear"])", R"(["playlistcontrol","cmd:add","playlist_id:9"])", R"(["playlist","index",3])"}},
      {"", {R"(["playlist","clear"])", R"(["playlistcontrol","cmd:add","playlist_id:9"])", R"(["playlist","index",3])"}},
  };
  current->setVersion("7.6.1");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    // Set on the server, not on the player: the player reads the form from its server when it
    // loads.
    current->setPlaytrackalbumFormatString(c.format);
    const auto player = freshPlayer();
    player->playlistLoadWithCriterion(criterion, 3);
    EXPECT_EQ(transport->sentCommands(), c.sent);
    // The three fallback commands still travel together in one post.
    EXPECT_EQ(transport->posts.size(), 1u);
  }
  // Two places for the index are as unusable as none; the helper then returns nothing, and the
  // caller has to fall back.
  EXPECT_EQ(YVPlayerCommands::playFromIndex(R"(["a"%@,"b:%d","c:%d"])", criterion, 1), std::nullopt);
}

TEST_F(PlayerCommands, VolumeIsStoredAsAskedAndSentWithinRange) {
  const auto player = freshPlayer();
  player->doVolume(55.4f);
  EXPECT_TRUE(transport->sentCommands().empty());
  // The stored volume keeps the fraction even though the rounded value was not worth a command.
  EXPECT_FLOAT_EQ(player->volume(), 55.4f);
  player->doVolume(120);
  EXPECT_EQ(transport->sentCommands().back(), R"(["mixer","volume",100,"yarvo:1"])");
  // The range applies to the command alone: 100 was sent, yet 120 is stored.
  EXPECT_EQ(player->volume(), 120);

  // A relative-only player moves its stored volume down, never up; local
  // steps are not announced.
  const auto relative = freshPlayer();
  relative->setVolFeatures(1);
  int announced = 0;
  platform::Trackable observer;
  // Observes the relative player from before its first step, so an announcement from either step
  // would be counted.
  relative->addObserver(&observer, "volume", [&](const std::string&, const Value&, const Value&) { ++announced; });
  relative->doVolumeUp(0.5f);
  // The step up leaves the stored 55 alone, while the step down below takes it to 54.5, with the
  // fraction that the command itself cannot carry.
  EXPECT_EQ(relative->volume(), 55);
  relative->doVolumeDown(0.5f);
  EXPECT_FLOAT_EQ(relative->volume(), 54.5f);
  const auto precise = freshPlayer();
  precise->setDigitalVolumeControl(true);
  precise->doVolumeUp(50);
  // With digital volume control a step up is stored too, and 55 + 50 passes 100 without being cut.
  EXPECT_EQ(precise->volume(), 105);
  EXPECT_EQ(announced, 0);
}

TEST_F(PlayerCommands, VolumeFeatureLevels) {
  struct Case {
    int32_t features;
    bool digital;
    int32_t level;
  };
  // Digital volume control lifts a player without features to 8. Otherwise 0 and 1 stay as they
  // are, and the higher values listed, 2, 8 and 9, come out as 8.
  for (const Case c : {Case{0, false, 0}, Case{0, true, 8}, Case{1, false, 1}, Case{8, false, 8}, Case{9, false, 8},
                       Case{2, false, 8}}) {
    const auto player = freshPlayer();
    player->setVolFeatures(c.features);
    player->setDigitalVolumeControl(c.digital);
    EXPECT_EQ(player->volumeFeatureLevel(), c.level) << c.features << " " << c.digital;
  }
}

TEST_F(PlayerCommands, MutingAMutedPlayerIsSkippedOnlyWhereTheServerCanTell) {
  const auto player = freshPlayer();
  // Sets the known state directly, as if a status had reported the player muted.
  player->setMute(YVSyncedFeatures::kOn);
  player->doMute(true);
  // Without context menus on the server, the command goes out although the player is already known
  // to be muted.
  EXPECT_EQ(transport->sentCommands(), std::vector<std::string>{R"(["mixer","muting",1])"});
  current->setCanContextMenu(true);
  transport->clear();
  player->doMute(true);
  EXPECT_TRUE(transport->sentCommands().empty());
  // Unmuting is a real change from the stored state, so it is sent even where repeats are skipped.
  player->doMute(false);
  EXPECT_EQ(transport->sentCommands(), std::vector<std::string>{R"(["mixer","muting",0])"});
}

TEST_F(PlayerCommands, TheOwnPlayerFollowsItsVolumeLocally) {
  // A reference to the live log, so the entries added further down show up in it.
  const std::vector<std::string>& calls = test::shell().volumeCalls;
  // SetUp made this MAC the app's own, and the player with the same id counts as the own player.
  const auto own = YVPlayer::YVPlayerWithID(test::kOwnMAC, current);
  const auto other = freshPlayer();
  // Another player's volume must not touch the local one.
  other->doVolume(70);
  EXPECT_TRUE(calls.empty());
  own->doVolume(70.4f);
  own->doVolume(150);
  pushStatus(own, Value{{"mixer", 1}, {"mixer volume", 20}});
  // The local volume is a fraction of 1, taken from the rounded and limited value: 70.4 becomes 70
  // and then 0.7, and 150 becomes 100 and then 1.0. The second word tells whether a command or a
  // status push caused the change.
  EXPECT_EQ(calls, (std::vector<std::string>{"0.700000 command", "1.000000 command", "0.200000 status"}));
}

TEST_F(PlayerCommands, NothingIsSentWhileTheStreamIsNotSubscribed) {
  const auto player = freshPlayer();
  // The transport now treats this server's stream as not subscribed; the player was created before
  // that.
  transport->unsubscribed.insert(current.get());
  // -1 stands for a command that was not sent, in place of a message id.
  EXPECT_EQ(player->requestCMD(YVPlayerCommands::play()), -1);
  EXPECT_EQ(player->moveTrack(1, 2, {}, {}), -1);
  player->doPower(true);
  player->deleteTracks({1, 2}, {}, {});
  player->playlistLoadWithCriterion(Value{{"album_id", 1}}, 0);
  player->beginCommandSequence();
  player->gotoTrack(1);
  // A plain sequence that cannot be posted returns no list, the same result as a commit with
  // nothing open.
  EXPECT_EQ(player->commitCommandSequence(), std::nullopt);
  player->beginCommandSequenceWithTarget({}, {}, true);
  player->gotoTrack(1);
  // A serialized sequence reports the failure differently: the list is there, and its one id is
  // -1. A caller has to check the value as well as the presence of the list.
  EXPECT_EQ(player->commitCommandSequence(), std::vector<int32_t>{-1});
  // A failed commit still closes its sequence; otherwise later commands would be collected and
  // never sent.
  EXPECT_EQ(player->openSequenceCount(), 0u);
  EXPECT_TRUE(transport->posts.empty());
  // A null command gives -1 as well.
  EXPECT_EQ(player->requestCMD(Value()), -1);
}

TEST_F(PlayerCommands, InhibitsHoldWhileTheStatusShowsTheCountTheEditsLeadTo) {
  const auto player = freshPlayer();
  // Each call with true announces an edit that takes one track away. Starting from 10 tracks, two
  // of them lead to an expected count of 8.
  player->addInhibit(true);
  player->addInhibit(true);
  EXPECT_EQ(player->inhibit(), 2);
  // 10 and 9 are counts from before both edits have taken effect and do not match; 8 does. The
  // checks that fail leave the inhibits in place, or the last one could not succeed.
  for (const auto& [tracks, inhibited] : {std::pair{10, false}, {9, false}, {8, true}}) {
    player->setPlaylist_tracks(tracks);
    EXPECT_EQ(player->checkInhibit(), inhibited) << tracks;
  }
  player->resetInhibit();
  player->resetInhibit();
  // One reset more than there were inhibits: the count stops at 0 and does not go negative.
  player->resetInhibit();
  EXPECT_EQ(player->inhibit(), 0);
  // The player still has the 8 tracks that were expected, but with no inhibit open the count alone
  // does not matter.
  EXPECT_FALSE(player->checkInhibit());
  player->addInhibit();
  // Without the flag no track is expected to go, so the expected count is the present 8.
  EXPECT_EQ(player->inhibit_tracks(), 8);
  player->resetInhibit(true);
  EXPECT_EQ(player->inhibit(), 0);
}

// An id that is a whole integer, with or without a minus sign, becomes a JSON number; other text
// stays text, unchanged. So "123" is sent as 123, while "12a" and "1,2]" stay single quoted words
// and cannot change the shape of the command.
TEST(PlayerCommandWords, IdsStayNumbersOrTexts) {
  EXPECT_EQ(YVPlayerCommands::idWord(Value("123")), Value(123));
  EXPECT_EQ(YVPlayerCommands::idWord(Value("-5")), Value(-5));
  EXPECT_EQ(YVPlayerCommands::idWord(Value(7)), Value(7));
  EXPECT_EQ(YVPlayerCommands::idWord(Value("12a")), Value("12a"));
  EXPECT_EQ(YVPlayerCommands::idWord(Value("1,2]")), Value("1,2]"));
  // A sign without digits is not a number.
  EXPECT_EQ(YVPlayerCommands::idWord(Value("-")), Value("-"));
  // Twenty nines do not fit in 64 bits, so the id stays text instead of overflowing or losing
  // digits.
  EXPECT_EQ(YVPlayerCommands::idWord(Value("99999999999999999999")), Value("99999999999999999999"));
}

}  // namespace
}  // namespace yarvo
