/*
 * Follows a player's state from the server's messages to its properties. A status dictionary is
 * parsed into a value, folded into the player, and sets off further queries for alarms, ratings
 * and sync groups. The tests push statuses, look up the queries these cause by their JSON text,
 * and answer them by message id through the recorded transport. Replies are matched to pending
 * queries, so a test has to fetch the id after the status that caused the query and before the
 * transport is cleared again. The parser and the alarm calculation are also tested without a
 * player.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "platform/foundation/NotificationCenter.h"
#include "server/players/PlayerTestSupport.h"
#include "server/players/YVPlayerAlarms.h"
#include "server/players/YVPlayerStatusParser.h"
#include "server/YVServerEvents.h"
#include "server/players/YVSyncedPlaylist.h"

namespace yarvo {
namespace {

using platform::Scheduler;
using test::PlayersTest;

// Counts the announcements of every key of one player.
struct ChangeCounter : platform::Trackable {
  std::map<std::string, int> counts;
  explicit ChangeCounter(YVPlayer& player) {
    // The empty key observes all properties at once. The callback holds this, so a counter must
    // stay where it was built; a copy would not receive the counts.
    player.addObserver(this, "", [this](const std::string& key, const Value&, const Value&) { ++counts[key]; });
  }
  // Looks up without inserting, so it works on the const counter the checks receive, and a key
  // that was not announced reads as 0.
  int operator[](const std::string& key) const {
    const auto it = counts.find(key);
    return it == counts.end() ? 0 : it->second;
  }
};

// Entries of extra replace the defaults, which is how a test gives a track an id that is not a
// number: track(0, {{"id", "-512"}}) ends with the text "-512".
Value track(int id, Value extra = Value::object()) {
  Value t = {{"id", id}, {"title", "Song " + std::to_string(id)}, {"album", "Album"}};
  for (auto& [key, value] : extra.items()) t[key] = value;
  return t;
}

TEST_F(PlayersTest, StatusMessagesFoldIntoTheProperties) {
  struct Case {
    const char* name;
    std::function<void(YVPlayer&)> before;
    std::vector<Value> statuses;
    std::function<void(const YVPlayer&, const ChangeCounter&)> check;
  };
  const Value playing = {{"playlist_tracks", 3}, {"playlist_loop", Value::array({track(1)})}};
  // The statuses of a case are pushed in order to one player, so a later status also shows what an
  // absent field does to a value set by an earlier one.
  const std::vector<Case> cases = {
      {"negative volume is muted", nullptr, {{{"mixer volume", -30}}},
       [](const YVPlayer& p, const ChangeCounter&) {
         // The sign carries the muting and the amount carries the volume: -30 is stored as 30 with
         // mute on, so the level is still known when the sound comes back.
         EXPECT_EQ(p.volume(), 30);
         EXPECT_EQ(p.mute(), YVSyncedFeatures::kOn);
       }},
      {"zero volume is muted", nullptr, {{{"mixer volume", 0}}},
       [](const YVPlayer& p, const ChangeCounter&) {
         EXPECT_EQ(p.volume(), 0);
         EXPECT_EQ(p.mute(), YVSyncedFeatures::kOn);
       }},
      {"unmuting keeps the volume", nullptr, {{{"mixer volume", -40}}, {{"mixer volume", 40}}},
       [](const YVPlayer& p, const ChangeCounter& c) {
         // -40 already stored 40, so the second status changes mute but not volume, and volume is
         // announced once for the two messages.
         EXPECT_EQ(p.volume(), 40);
         EXPECT_EQ(p.mute(), YVSyncedFeatures::kOff);
         EXPECT_EQ(c["volume"], 1);
       }},
      {"a volume text reads as its number", nullptr, {{{"mixer volume", "25"}}},
       [](const YVPlayer& p, const ChangeCounter&) { EXPECT_EQ(p.volume(), 25); }},
      {"100 leaves a volume raised past it", [](YVPlayer& p) { p.setVolume(105); }, {{{"mixer volume", 100}}},
       [](const YVPlayer& p, const ChangeCounter&) { EXPECT_EQ(p.volume(), 105); }},
      {"a volume of no number changes nothing", [](YVPlayer& p) { p.setVolume(20); },
       {{{"mixer volume", "loud"}, {"power", "x"}, {"mode", 5}}},
       [](const YVPlayer& p, const ChangeCounter& c) {
         // Values of the wrong kind are passed over one by one: the volume keeps its 20, power and
         // mode keep their initial values, and mute is not announced.
         EXPECT_EQ(p.volume(), 20);
         EXPECT_EQ(p.power(), 0);
         EXPECT_EQ(p.mode(), "");
         EXPECT_EQ(c["mute"], 0);
       }},
      {"power, mode, name, repeat and shuffle", nullptr,
       {{{"power", 1}, {"mode", "play"}, {"player_name", "Den"}, {"playlist shuffle", 2}, {"playlist repeat", "1"}}},
       [](const YVPlayer& p, const ChangeCounter&) {
         // Repeat arrives as the text "1" and shuffle as the number 2; both end up as numbers.
         EXPECT_EQ(p.power(), YVSyncedFeatures::kOn);
         EXPECT_EQ(p.mode(), "play");
         EXPECT_EQ(p.name(), "Den");
         EXPECT_EQ(p.shuffle(), 2);
         EXPECT_EQ(p.repeat(), 1);
       }},
      {"a name of no text falls back to the model", [](YVPlayer& p) { p.setModel("boom"); },
       {{{"player_name", Value()}}, {{"player_name", 3}}},
       [](const YVPlayer& p, const ChangeCounter&) { EXPECT_EQ(p.name(), "boom"); }},
      {"an empty playlist clears the current track", nullptr, {playing, {{"playlist_tracks", 0}}},
       [](const YVPlayer& p, const ChangeCounter&) {
         EXPECT_TRUE(p.currentTrack().is_null());
         EXPECT_TRUE(p.currentState().is_null());
         EXPECT_EQ(p.playlist_tracks(), 0);
       }},
      {"tracks without a loop keep the current track", nullptr, {playing, {{"playlist_tracks", 5}}},
       [](const YVPlayer& p, const ChangeCounter&) {
         // The state is replaced together with the track. The second status brings no
         // playlist_loop, so currentState still holds the first status with its 3 tracks, although
         // the second one reported 5.
         EXPECT_EQ(p.currentTrack()["id"], 1);
         EXPECT_EQ(p.currentState()["playlist_tracks"], 3);
       }},
      {"no duration means none; no time keeps the time", nullptr,
       {{{"duration", 245.7}, {"time", 12.9}}, {{"mode", "play"}}},
       [](const YVPlayer& p, const ChangeCounter& c) {
         // An absent duration resets to 0 while an absent time keeps its value. Duration is
         // therefore announced twice, once when given and once when reset; 12.9 s is cut to 12,
         // not rounded.
         EXPECT_EQ(p.duration(), 0);
         EXPECT_EQ(p.time(), 12);
         EXPECT_EQ(c["duration"], 2);
       }},
      {"timestamps differing in the fraction are written", nullptr,
       {{{"playlist_timestamp", 1700000000.25}}, {{"playlist_timestamp", 1700000000.5}},
        {{"playlist_timestamp", 1700000000.5}}},
       [](const YVPlayer& p, const ChangeCounter& c) {
         // The comparison keeps the fraction: .25 to .5 counts as a change, the repeated .5 does
         // not. Compared as whole seconds, the three statuses would give a single change.
         EXPECT_EQ(p.timestamp(), 1700000000.5);
         EXPECT_EQ(c["timestamp"], 2);
       }},
      {"a remote stream without album takes the current title", nullptr,
       {{{"playlist_tracks", 1}, {"current_title", "Radio One"},
         {"playlist_loop", Value::array({{{"id", -7}, {"remote", 1}, {"title", "News"}}})}}},
       [](const YVPlayer& p, const ChangeCounter&) { EXPECT_EQ(p.currentTrack()["album"], "Radio One"); }},
      {"a track's buttons become the custom repeat and shuffle", nullptr,
       {{{"playlist_loop", Value::array({track(2, {{"buttons", {{"shuffle", {{"command", {"x", "y"}}}}}}})})}}},
       [](const YVPlayer& p, const ChangeCounter&) {
         // The track's buttons name shuffle alone, so the custom repeat stays null.
         EXPECT_EQ(toJsonText(p.useCustomShuffle()), R"({"command":["x","y"]})");
         EXPECT_TRUE(p.useCustomRepeat().is_null());
       }},
      {"no index on an empty playlist is index 0; no sleep is none", nullptr,
       {{{"playlist_cur_index", "4"}, {"playlist_tracks", 6}, {"will_sleep_in", 300}}, {{"playlist_tracks", 0}}},
       [](const YVPlayer& p, const ChangeCounter&) {
         // The second status leaves out both fields. The index "4" falls back to 0 and the sleep
         // time to none, unlike the time of a track, which is kept.
         EXPECT_EQ(p.playlist_cur_index(), 0);
         EXPECT_EQ(p.sleep(), 0);
       }},
      {"the same track twice changes it once", nullptr, {playing, playing},
       [](const YVPlayer&, const ChangeCounter& c) {
         // Track and state are compared by content, so an equal status pushed again announces
         // neither of them.
         EXPECT_EQ(c["currentTrack"], 1);
         EXPECT_EQ(c["currentState"], 1);
       }},
  };
  const auto current = server(9101);
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    char id[32];
    // A new id for each case gives a fresh player, because the registry would hand back the
    // earlier one for a repeated id. The counter is raised first and printed in hexadecimal: the
    // first case gets :01 and the tenth :0a.
    snprintf(id, sizeof id, "00:04:20:00:01:%02x", ++n);
    const auto player = YVPlayer::YVPlayerWithID(id, current);
    if (c.before) c.before(*player);
    // Attached after the preparation, so values set by before are not counted as changes made by
    // the statuses.
    ChangeCounter counter(*player);
    for (const auto& status : c.statuses) ASSERT_TRUE(pushStatus(player, status));
    c.check(*player, counter);
  }
}

// The status is read into a value without any player: what the dictionary
// gives usably, what it gives as the wrong kind, and what it leaves out.
TEST(PlayerStatusParse, ReadsTheDictionaryIntoAValue) {
  // A status that is no dictionary gives no value at all, in contrast to an empty dictionary,
  // which gives a value with its fields absent.
  EXPECT_FALSE(YVPlayerStatusParser::parseStatus(Value::array()));
  const auto status = YVPlayerStatusParser::parseStatus(Value{{"mixer volume", "-35"},
                                                              {"power", true},
                                                              {"player_name", 7},
                                                              {"playlist_tracks", 3},
                                                              {"current_title", "Radio One"},
                                                              {"playlist_loop", Value::array({Value{{"remote", 1}}})},
                                                              {"duration", "long"},
                                                              {"will_sleep_in", nullptr},
                                                              {"sync_slaves", "a,b"}});
  ASSERT_TRUE(status);
  // The text "-35" is read as a number and split into the amount 35 and the muted flag.
  EXPECT_EQ(status->volume, 35.0);
  EXPECT_TRUE(status->muted);
  EXPECT_EQ(status->power, true);
  // Fields of this shape tell three cases apart: absent, present but unusable, and present with a
  // value. The player needs the difference because absence may reset a property where an unusable
  // value leaves it alone or picks a fallback.
  EXPECT_TRUE(status->playerName.present);
  EXPECT_FALSE(status->playerName.value);  // not a text: the player takes its model
  EXPECT_EQ(status->playlistTracks, 3);
  ASSERT_TRUE(status->track);
  // The track is remote and has no album, so the parser itself fills the album in from
  // current_title.
  EXPECT_EQ((*status->track)["album"], "Radio One");
  EXPECT_TRUE(status->duration.present);
  EXPECT_FALSE(status->duration.value);  // the stored one stays
  EXPECT_FALSE(status->sleep.present);   // a null is absent: the sleep time resets
  EXPECT_FALSE(status->playlistCurIndex.present);
  EXPECT_FALSE(status->mode);
  EXPECT_FALSE(status->syncMaster);
  EXPECT_EQ(status->syncSlaves, "a,b");
  // Without a loop there is no track at all; with an empty one, a null track.
  EXPECT_FALSE(YVPlayerStatusParser::parseStatus(Value::object())->track);
  const auto empty = YVPlayerStatusParser::parseStatus(Value{{"playlist_loop", Value::array()}});
  ASSERT_TRUE(empty->track);
  EXPECT_TRUE(empty->track->is_null());
}

TEST_F(PlayersTest, APlayerOfTheCurrentServerSubscribesToItsStatus) {
  const auto current = server(9101);
  const auto other = server(9102);
  const auto player = YVPlayer::YVPlayerWithID("00:04:20:00:02:01", current);
  // The status subscription comes first and the volume subscription second; other tests here read
  // posts[0] and posts[1] relying on this order.
  ASSERT_EQ(transport->posts.size(), 2u);
  const auto& status = transport->posts[0].messages.at(0);
  EXPECT_EQ(status.kind, YVPlayerRequest::kSubscribe);
  EXPECT_EQ(status.channel, "/slim/playerstatus");
  EXPECT_EQ(toJsonText(status.fragment), R"(["status","-",1,"tags:uBJjKlaxcNo","subscribe:42"])");
  EXPECT_TRUE(transport->posts[0].request->persistent);
  EXPECT_EQ(transport->posts[0].request->player.playerID, "00:04:20:00:02:01");
  const auto& volume = transport->posts[1].messages.at(0);
  EXPECT_EQ(volume.channel, "/slim/getexternalvolumeinfo");
  EXPECT_EQ(toJsonText(volume.fragment), R"(["getexternalvolumeinfo"])");
  // The player keeps the handle of its status subscription, which lets a reconnect cancel it.
  EXPECT_EQ(player->updateRequest(), transport->posts[0].request);

  // Each status asks for the alarm preference and the enabled alarms.
  transport->clear();
  ASSERT_TRUE(pushStatus(player, Value{{"mode", "stop"}}));
  EXPECT_EQ(transport->sentCommands(),
            (std::vector<std::string>{R"(["playerpref","alarmsEnabled","?"])", R"(["alarms",0,100,"filter:enabled"])"}));

  // A player of another server is not followed.
  transport->clear();
  YVPlayer::YVPlayerWithID("00:04:20:00:02:02", other);
  EXPECT_TRUE(transport->posts.empty());
}

TEST_F(PlayersTest, AReconnectedCurrentStreamSubscribesAgain) {
  const auto current = server(9101);
  const auto other = server(9102);
  const auto player = YVPlayer::YVPlayerWithID("00:04:20:00:02:03", current);
  // Held before the clear, since the old request is checked for cancellation after its post has
  // been dropped.
  const auto first = transport->posts[0].request;
  transport->clear();
  platform::NotificationCenter::defaultCenter().post(YVServerEvents::kServerStreamConnected, other.get());
  EXPECT_TRUE(transport->posts.empty());
  platform::NotificationCenter::defaultCenter().post(YVServerEvents::kServerStreamConnected, current.get());
  ASSERT_EQ(transport->posts.size(), 2u);
  // The new subscription replaces the old one instead of joining it: the first request is
  // cancelled, and updateRequest points to the live one.
  EXPECT_TRUE(first->cancelled);
  EXPECT_FALSE(transport->posts[0].request->cancelled);
  EXPECT_EQ(player->updateRequest(), transport->posts[0].request);
}

TEST_F(PlayersTest, ANewTrackAsksForItsRating) {
  const auto current = server(9101);
  const auto player = YVPlayer::YVPlayerWithID("00:04:20:00:02:04", current);
  transport->clear();
  pushStatus(player, Value{{"playlist_loop", Value::array({track(12)})}});
  const auto query = transport->lastMessage(R"(["trackstat","getrating",12])");
  ASSERT_TRUE(query);
  // The reply goes to the message id of the query, and a usable rating both sets the value and
  // switches useTrackStat on.
  transport->reply(query->id, Value{{"rating", 80}});
  EXPECT_TRUE(player->useTrackStat());
  EXPECT_EQ(player->rating(), 80);

  // A text id is sent as a text, a numeric text as a number.
  pushStatus(player, Value{{"playlist_loop", Value::array({track(0, {{"id", "a\"b"}})})}});
  // The quote inside the id has to come out escaped, or the command would not be valid JSON.
  EXPECT_TRUE(transport->lastMessage(R"(["trackstat","getrating","a\"b"])"));
  pushStatus(player, Value{{"playlist_loop", Value::array({track(0, {{"id", "-512"}})})}});
  const auto numeric = transport->lastMessage(R"(["trackstat","getrating",-512])");
  ASSERT_TRUE(numeric);
  // A null rating means there is none to show, so useTrackStat goes off although the query was
  // answered.
  transport->reply(numeric->id, Value{{"rating", Value()}});
  EXPECT_FALSE(player->useTrackStat());

  // A remote track is not rated; the same track again asks nothing.
  pushStatus(player, Value{{"playlist_loop", Value::array({track(13)})}});
  // A numeric rating switches useTrackStat on again, as for track 12, so the last check shows the
  // remote track switching it off.
  transport->reply(transport->lastMessage(R"(["trackstat","getrating",13])")->id, Value{{"rating", 20}});
  transport->clear();
  pushStatus(player, Value{{"playlist_loop", Value::array({track(13)})}});
  // The transport was cleared after the first query for 13, so a match here could come from the
  // repeated status alone.
  EXPECT_FALSE(transport->lastMessage(R"(["trackstat","getrating",13])"));
  pushStatus(player, Value{{"playlist_loop", Value::array({track(14, {{"remote", 1}})})}});
  EXPECT_FALSE(transport->lastMessage(R"(["trackstat","getrating",14])"));
  EXPECT_FALSE(player->useTrackStat());
}

TEST_F(PlayersTest, ExternalVolumeFeaturesAreLearntOnce) {
  const auto current = server(9101);
  const auto player = YVPlayer::YVPlayerWithID("00:04:20:00:02:05", current);
  YVPlayer::setCurrentPlayer(player);
  // The second post of a new player is its volume subscription, whose acknowledgement starts the
  // query.
  const int32_t subscription = transport->posts[1].messages[0].id;
  transport->clear();
  transport->acknowledge(subscription);
  transport->acknowledge(subscription);  // one query pending at a time
  Scheduler::main().advance(0.2);
  EXPECT_TRUE(transport->posts.empty());
  // The query waits 0.3 s after the acknowledgement: nothing at 0.2 s, then one command at 0.3 s.
  // Two acknowledgements came in, and the single entry below shows that the second added no query.
  Scheduler::main().advance(0.1);
  EXPECT_EQ(transport->sentCommands(), std::vector<std::string>{R"(["getexternalvolumeinfo"])"});
  EXPECT_EQ(transport->posts[0].request->player.playerID, player->playerID());

  const int32_t query = transport->posts[0].messages[0].id;
  transport->reply(query, Value::array({"getexternalvolumeinfo", "relative:1", "precise:1"}));
  // The features add up as bits. Relative alone gives 1, as the second player shows, so 9 leaves 8
  // for precise. With both present the level reports precise.
  EXPECT_EQ(player->volFeatures(), 9);
  EXPECT_EQ(player->volumeFeatureLevel(), YVSyncedFeatures::kPreciseVolume);
  // Features already learnt stay: a later reply with "relative:0" does not take the bit away.
  player->processGetVolumeUpdate(Value{{"data", Value::array({"getexternalvolumeinfo", "relative:0"})}});
  EXPECT_EQ(player->volFeatures(), 9);

  const auto relative = YVPlayer::YVPlayerWithID("00:04:20:00:02:06", current);
  // An unknown word and an entry that is no text are skipped without spoiling the "relative:1"
  // beside them.
  relative->processGetVolumeUpdate(Value{{"data", Value::array({"getexternalvolumeinfo", "relative:1", "x", 7})}});
  EXPECT_EQ(relative->volumeFeatureLevel(), YVSyncedFeatures::kRelativeVolume);
  // A reply whose first entry is another command, and one whose data is no list, leave the
  // features at 1.
  relative->processGetVolumeUpdate(Value{{"data", Value::array({"other", "precise:1"})}});
  relative->processGetVolumeUpdate(Value{{"data", "getexternalvolumeinfo"}});
  EXPECT_EQ(relative->volFeatures(), 1);
}

TEST_F(PlayersTest, TheAlarmStateFollowsTheEnabledAlarms) {
  const auto current = server(9101);
  const auto other = server(9102);
  const auto player = YVPlayer::YVPlayerWithID("00:04:20:00:02:07", current);
  // Clears first, so that the two ids belong to the queries of this status. The commands look the
  // same each time and differ in their message ids.
  auto queries = [&] {
    transport->clear();
    pushStatus(player, Value{{"mode", "play"}});
    return std::make_pair(transport->lastMessage(R"(["playerpref","alarmsEnabled","?"])")->id,
                          transport->lastMessage(R"(["alarms",0,100,"filter:enabled"])")->id);
  };
  // Every day at midnight: due whatever the time now.
  const Value everyDay = {{"alarms_loop", Value::array({{{"dow", "0,1,2,3,4,5,6"}, {"time", 0}}})}};

  auto [preference, alarms] = queries();
  transport->reply(alarms, everyDay);
  // The order of the two answers matters. Alarms are judged when their own reply arrives, and at
  // that moment the preference has not been read yet, so the due alarm does not count.
  EXPECT_FALSE(player->alarm_state());  // alarms not enabled yet
  // The preference may come wrapped: [["1"]] is unpacked down to the text "1" and read as enabled.
  transport->reply(preference, Value{{"_p2", Value::array({Value::array({"1"})})}});
  EXPECT_TRUE(player->alarms_enabled());
  EXPECT_EQ(YVPlayerStatusParser::pendingPreferenceCount(), 0u);

  // A second round of queries is needed, because the alarms reply of the first was judged while
  // alarms were off.
  std::tie(preference, alarms) = queries();
  transport->reply(alarms, everyDay);
  EXPECT_TRUE(player->alarm_state());
  // The same id from another server's reply is not this query's answer.
  const auto stranger = YVPlayer::YVPlayerWithID("00:04:20:00:02:08", other);
  // Message ids can repeat between servers, so a pending query is matched by its server as well as
  // by its id. Matching by id alone, this 0 would switch the first player's alarms off.
  stranger->processPreferenceUpdate(Value{{"id", preference}, {"data", {{"_p2", 0}}}});
  EXPECT_TRUE(player->alarm_state());
  transport->reply(preference, Value{{"_p2", 0}});
  EXPECT_FALSE(player->alarms_enabled());
  // Switching the preference off also clears the alarm state, without waiting for the next alarms
  // reply.
  EXPECT_FALSE(player->alarm_state());
  // The first answer used up the pending entry, so a repeated reply with the same id finds nothing
  // and the 1 is ignored.
  transport->reply(preference, Value{{"_p2", 1}});  // answered already
  EXPECT_FALSE(player->alarms_enabled());
}

TEST_F(PlayersTest, APreferenceQueryLeavesNoPendingEntryOnceAnsweredFailedOrOrphaned) {
  const auto current = server(9101);
  auto player = YVPlayer::YVPlayerWithID("00:04:20:00:02:0a", current);
  auto query = [&] {
    transport->clear();
    pushStatus(player, Value{{"mode", "play"}});
    return transport->lastMessage(R"(["playerpref","alarmsEnabled","?"])")->id;
  };

  // Failed: the server or the connection reports an error.
  const int32_t failed = query();
  EXPECT_EQ(YVPlayerStatusParser::pendingPreferenceCount(), 1u);
  transport->fail(failed, "[CONN] Connect error.");
  EXPECT_EQ(YVPlayerStatusParser::pendingPreferenceCount(), 0u);

  // Answered without a "data" dictionary: the query is over, nothing read.
  player->setAlarms_enabled(true);
  // Alarms were switched on by hand just above, so a reply wrongly read as "off" would show in the
  // check below.
  const int32_t empty = query();
  transport->reply(empty, Value("no dictionary"));
  EXPECT_EQ(YVPlayerStatusParser::pendingPreferenceCount(), 0u);
  EXPECT_TRUE(player->alarms_enabled());

  // Orphaned: the player goes before the answer.
  query();
  query();
  // query clears the recorded transport but not the parser's entries, so both unanswered queries
  // are still pending.
  EXPECT_EQ(YVPlayerStatusParser::pendingPreferenceCount(), 2u);
  player->removeFromPlayers();
  player.reset();
  // Runs the work that is due now without moving the clock. The entries have to be gone at this
  // point, with no reply and no timeout.
  Scheduler::main().advance(0);
  EXPECT_EQ(YVPlayerStatusParser::pendingPreferenceCount(), 0u);
}

TEST(PlayerAlarms, DueAlarmsCountDaysForwardAcrossTheWeeksEnd) {
  // time and now are seconds since midnight, and weekday runs from 0 for Sunday to 6 for Saturday,
  // the same numbers that dow lists as text.
  struct Case {
    const char* dow;
    int time;
    int weekday;
    int now;
    bool due;
  };
  const int wednesday = 3, saturday = 6;
  // The results follow from days ahead, counted forward modulo 7, times 86400, plus time minus
  // now, with more than 86400 being too far. 11:00 tomorrow seen from 10:00 is 86400 + 39600 -
  // 36000 = 90000 and not due; 09:00 gives 82800 and is due. Earlier today gives a negative number
  // and counts as due. From Saturday, Sunday is (0 - 6 + 7) = 1 day ahead.
  const std::vector<Case> cases = {
      {"3", 25200, wednesday, 36000, true},    // 07:00 today, passed
      {"4", 39600, wednesday, 36000, false},   // 11:00 tomorrow: more than a day ahead
      {"4", 32400, wednesday, 36000, true},    // 09:00 tomorrow
      {"1,5", 32400, wednesday, 36000, false},
      {"0", 25200, saturday, 79200, true},     // Sunday 07:00, from Saturday 22:00
      {"0", 82800, saturday, 79200, false},    // Sunday 23:00
      {"6", 0, 0, 3600, false},                // Saturday, seen from Sunday: six days ahead
      {"", 0, wednesday, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.dow) + " at " + std::to_string(c.time));
    const Value alarms = Value::array({{{"dow", c.dow}, {"time", c.time}}});
    EXPECT_EQ(YVPlayerAlarms::anyDue(alarms, c.weekday, c.now), c.due);
  }
  // A dow given as the number 3 is not read, although as the text "3" this alarm would be due at
  // once.
  EXPECT_FALSE(YVPlayerAlarms::anyDue(Value::array({{{"dow", 3}, {"time", 0}}}), wednesday, 0));
  EXPECT_FALSE(YVPlayerAlarms::anyDue(Value("x"), wednesday, 0));
}

TEST_F(PlayersTest, AStatusWithoutSyncGivesThePlayerAGroupOfItsOwn) {
  const auto current = server(9101);
  const auto player = YVPlayer::YVPlayerWithID("00:04:20:00:02:09", current);
  test::EventRecorder events;
  YVPlayer::registerPlayerNotifier(&events, YVPlayerEvent::kPlayersReordered);
  pushStatus(player, Value{{"mode", "stop"}});
  const auto group = player->syncedPlaylist();
  ASSERT_TRUE(group);
  // A player on its own is the master of a group of one, so code working on groups need not treat
  // a single player apart.
  EXPECT_EQ(group->master(), player);
  EXPECT_EQ(group->playerCount(), 1);
  pushStatus(player, Value{{"mode", "play"}});
  // The next status without sync fields finds the group in place and keeps the same object, which
  // is why a single reordered event covers both statuses.
  EXPECT_EQ(player->syncedPlaylist(), group);
  EXPECT_EQ(events.own.size(), 1u);
  EXPECT_EQ(YVSyncedPlaylist::count(), 1);
}

TEST_F(PlayersTest, SyncMasterAndSlavesBuildOneGroup) {
  const auto current = server(9101);
  const auto a = YVPlayer::YVPlayerWithID("00:04:20:00:03:01", current);
  const auto b = YVPlayer::YVPlayerWithID("00:04:20:00:03:02", current);
  const auto c = YVPlayer::YVPlayerWithID("00:04:20:00:03:03", current);
  for (const auto& p : {a, b, c}) pushStatus(p, Value{{"mode", "stop"}});
  // Each status without sync fields made a group of one, so there are three to be merged.
  EXPECT_EQ(YVSyncedPlaylist::count(), 3);
  const Value synced = {{"sync_master", a->playerID()},
                        {"sync_slaves", b->playerID() + ",00:04:20:00:03:99," + c->playerID()}};
  // The report of one slave is enough to build the whole group: a comes first as the master, then
  // the slaves in the order listed. The id ending in :99 belongs to no known player and is
  // skipped.
  pushStatus(b, synced);
  const auto group = b->syncedPlaylist();
  ASSERT_TRUE(group);
  EXPECT_EQ(group->master(), a);
  EXPECT_EQ(group->players(), (YVSyncedPlaylist::Players{a, b, c}));
  EXPECT_EQ(a->syncedPlaylist(), group);
  EXPECT_EQ(c->syncedPlaylist(), group);
  // The three single groups are gone once their players have moved, leaving the shared one.
  EXPECT_EQ(YVSyncedPlaylist::count(), 1);
  // The other members report the same grouping and must find the existing group instead of
  // building another.
  pushStatus(a, synced);
  pushStatus(c, synced);
  EXPECT_EQ(a->syncedPlaylist(), group);
  EXPECT_EQ(YVSyncedPlaylist::count(), 1);

  // c leaves: its own status says it is on its own.
  pushStatus(c, Value{{"mode", "stop"}});
  // The master's list now names b alone, so the group shrinks to two but stays the same object.
  // With c's new group of its own the count is 2.
  pushStatus(a, Value{{"sync_master", a->playerID()}, {"sync_slaves", b->playerID()}});
  EXPECT_EQ(group->players(), (YVSyncedPlaylist::Players{a, b}));
  EXPECT_NE(c->syncedPlaylist(), group);
  EXPECT_EQ(YVSyncedPlaylist::count(), 2);
}

}  // namespace
}  // namespace yarvo
