/*
 * Checks how a player collects commands between begin and commit, and what goes to the recording
 * transport when. A plain sequence is posted as one request at commit; a serialized one posts its
 * first command and sends the next when the reply comes in. The tests play the server by hand with
 * reply and fail on message ids, so nothing moves on until they say so. Caller stands for the
 * object that began the sequence, and YVSerializedRun::count shows whether a run is still alive.
 */
#include <gtest/gtest.h>

#include "server/players/PlayerTestSupport.h"
#include "server/players/YVPlayerCommands.h"
#include "server/players/YVSerializedRun.h"

namespace yarvo {
namespace {

using test::PlayersTest;

// The caller of a sequence: records its replies and errors.
struct Caller : platform::Trackable {
  std::vector<int32_t> replies;
  std::vector<std::shared_ptr<YVPlayer>> players;
  std::vector<std::string> errors;
  // The action is bound to this object as its target. It keeps the id from the reply, so a test
  // can compare the replies with the ids that commit returned.
  YVResultAction action() {
    return platform::makeAction<const Value&, const std::shared_ptr<YVPlayer>&>(
        this, [this](const Value& reply, const std::shared_ptr<YVPlayer>& p) {
          replies.push_back(reply["id"].get<int32_t>());
          players.push_back(p);
        });
  }
  YVErrorAction error() {
    return platform::makeAction<const std::string&, YVJSONRPCRequest*>(
        this, [this](const std::string& text, YVJSONRPCRequest*) { errors.push_back(text); });
  }
};

class CommandSequences : public PlayersTest {
 protected:
  void SetUp() override {
    PlayersTest::SetUp();
    player = YVPlayer::YVPlayerWithID("00:04:20:00:20:01", server(9101));
    // Drops whatever creating the player has posted, so that posts[0] is the first post of the
    // test itself.
    transport->clear();
  }
  std::shared_ptr<YVPlayer> player;
};

TEST_F(CommandSequences, APlainSequenceGoesAsOneRequest) {
  player->beginCommandSequence();
  player->gotoTrack(4);
  player->doSkip(true);
  // Nothing leaves before the commit.
  EXPECT_TRUE(transport->posts.empty());
  const auto ids = player->commitCommandSequence();
  ASSERT_EQ(transport->postedGroups(),
            (std::vector<std::vector<std::string>>{{R"(["playlist","index",4])", R"(["button","jump_fwd"])"}}));
  ASSERT_TRUE(ids);
  EXPECT_EQ(*ids, transport->posts[0].request->IDs());
  EXPECT_EQ(ids->size(), 2u);
  EXPECT_EQ(player->openSequenceCount(), 0u);
  // With no sequence open, commit returns no list at all and posts nothing.
  EXPECT_EQ(player->commitCommandSequence(), std::nullopt);
  EXPECT_EQ(transport->posts.size(), 1u);
}

TEST_F(CommandSequences, SequencesNestAndTransportCommandsGoAtOnce) {
  player->beginCommandSequence();
  player->gotoTrack(1);
  player->beginCommandSequence();
  player->gotoTrack(2);
  // Play goes out at once, ahead of the track changes collected before it, and does not show up in
  // either sequence later.
  player->doPlayPause(true);  // never collected
  EXPECT_EQ(transport->postedGroups(), (std::vector<std::vector<std::string>>{{R"(["play"])"}}));
  // Closes the inner sequence alone and posts it by itself. Track 3 then joins track 1 in the
  // outer one, so the order on the wire is 2, then 1 and 3 together.
  player->commitCommandSequence();
  player->gotoTrack(3);
  player->commitCommandSequence();
  EXPECT_EQ(transport->postedGroups(),
            (std::vector<std::vector<std::string>>{{R"(["play"])"},
                                                   {R"(["playlist","index",2])"},
                                                   {R"(["playlist","index",1])", R"(["playlist","index",3])"}}));
  player->beginCommandSequence();
  // An open but empty sequence gives an empty list, unlike the missing list when none is open.
  // Neither makes a post.
  EXPECT_EQ(player->commitCommandSequence(), std::vector<int32_t>{});
  EXPECT_EQ(transport->posts.size(), 3u);
}

TEST_F(CommandSequences, PlayingAListCollectsItsCommandsInTheOpenSequence) {
  Caller caller;
  player->beginCommandSequenceWithTarget(caller.action(), caller.error(), false);
  // Loading from an index makes three commands: clear, add and go to index 2. With the shuffle and
  // the second add, the one post carries five.
  player->playlistLoadWithCriterion(Value{{"album_id", 3}}, 2);
  player->setShuffleMode(0, Value(), false);
  player->playlistControlWithCriterion("add", Value{{"track_id", 8}});
  const auto ids = player->commitCommandSequence();
  ASSERT_EQ(transport->posts.size(), 1u);
  EXPECT_EQ(transport->postedGroups()[0],
            (std::vector<std::string>{R"(["playlist","clear"])", R"(["playlistcontrol","cmd:add","album_id:3"])",
                                      R"(["playlist","index",2])", R"(["playlist","shuffle",0])",
                                      R"(["playlistcontrol","cmd:add","track_id:8"])"}));
  // In a plain sequence the caller hears of the reply to each message, in the order they come in.
  for (const int32_t id : *ids) transport->reply(id, Value::object());
  EXPECT_EQ(caller.replies, *ids);
  EXPECT_EQ(caller.players.front(), player);
  transport->fail(ids->front(), "[SERVER] Server returned Error: x");
  EXPECT_EQ(caller.errors, std::vector<std::string>{"[SERVER] Server returned Error: x"});
}

TEST_F(CommandSequences, ASerializedSequenceSendsEachCommandAfterTheReplyToTheOneBefore) {
  Caller caller;
  player->beginCommandSequenceWithTarget(caller.action(), caller.error(), true);
  player->gotoTrack(1);
  player->gotoTrack(2);
  player->gotoTrack(3);
  const auto ids = player->commitCommandSequence();
  ASSERT_TRUE(ids);
  // The later commands have not been sent yet and have no ids to return, so the list holds just
  // the first.
  ASSERT_EQ(ids->size(), 1u);
  ASSERT_EQ(transport->sentCommands(), std::vector<std::string>{R"(["playlist","index",1])"});
  const auto request = transport->posts[0].request;
  EXPECT_TRUE(request->persistent);

  transport->reply(ids->front(), Value::object());
  ASSERT_EQ(transport->sentCommands().size(), 2u);
  EXPECT_EQ(transport->sentCommands()[1], R"(["playlist","index",2])");
  // The same request carries the run; the answered message is gone from it.
  EXPECT_EQ(transport->posts[1].request, request);
  // Had the answered message stayed in the request, posting it again would repeat the first
  // command.
  EXPECT_EQ(transport->posts[1].messages.size(), 1u);
  transport->reply(ids->front(), Value::object());  // answered already: nothing
  EXPECT_EQ(transport->sentCommands().size(), 2u);

  // The id of a later step is known once its post exists, so it is read from the post made by the
  // reply before.
  transport->reply(transport->posts[1].messages[0].id, Value::object());
  transport->reply(transport->posts[2].messages[0].id, Value::object());
  EXPECT_EQ(transport->sentCommands(),
            (std::vector<std::string>{R"(["playlist","index",1])", R"(["playlist","index",2])",
                                      R"(["playlist","index",3])"}));
  EXPECT_EQ(caller.replies.size(), 3u);
  EXPECT_EQ(YVSerializedRun::count(), 0u);
  // After the last reply the run is gone and its persistent request is cancelled with it.
  EXPECT_TRUE(request->cancelled);
}

TEST_F(CommandSequences, AFailingStepEndsTheSerializedRun) {
  Caller caller;
  player->beginCommandSequenceWithTarget(caller.action(), caller.error(), true);
  player->gotoTrack(1);
  player->gotoTrack(2);
  player->gotoTrack(3);
  const auto first = player->commitCommandSequence()->front();
  transport->reply(first, Value::object());
  // The first reply has sent track 2, so this is the step under way when the failure comes.
  const int32_t second = transport->posts[1].messages[0].id;
  transport->fail(second, "[CONN] Connect error.");
  EXPECT_EQ(caller.errors, std::vector<std::string>{"[CONN] Connect error."});
  EXPECT_EQ(YVSerializedRun::count(), 0u);
  // A late reply to the failed step does not revive the run: track 3 is not sent, and the caller
  // still has the one reply from before.
  transport->reply(second, Value::object());
  EXPECT_EQ(transport->sentCommands().size(), 2u);
  EXPECT_EQ(caller.replies.size(), 1u);
}

TEST_F(CommandSequences, ARunOutlivesNoPlayerAndCallsNoCallerThatIsGone) {
  {
    // Destroyed at the end of the block, while the run is still waiting for its first reply.
    Caller gone;
    player->beginCommandSequenceWithTarget(gone.action(), gone.error(), true);
    player->gotoTrack(1);
    player->gotoTrack(2);
    player->commitCommandSequence();
  }
  transport->reply(transport->posts[0].messages[0].id, Value::object());
  // The run belongs to the player, not to the caller: the second command goes out although nobody
  // is left to hear the reply.
  EXPECT_EQ(transport->sentCommands().size(), 2u);
  EXPECT_EQ(YVSerializedRun::count(), 1u);

  // Holding the request lets the test look at its cancelled flag after the run has gone.
  const auto request = transport->posts[1].request;
  player->removeFromPlayers();
  std::weak_ptr<YVPlayer> weak = player;
  player.reset();
  // Lets the work that is already due run without moving the virtual clock on. The player must
  // expire after it even though a step was still unanswered, which shows that the run does not
  // keep it alive.
  platform::Scheduler::main().advance(0);
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(YVSerializedRun::count(), 0u);
  EXPECT_TRUE(request->cancelled);
}

}  // namespace
}  // namespace yarvo
