/*
 * Checks which objects the screen listens to as groups, settings, players and servers change. The
 * volume and the name come from the sync source, which is the group or the single player; the
 * transport comes from the main player, which is the group's master or the single player. After a
 * move the tests often change the object left behind as well, to show that it no longer reaches
 * the widgets. Only the tick test moves the virtual clock.
 */
#include <gtest/gtest.h>

#include "nowplaying/NowPlayingTestSupport.h"

namespace yarvo {
namespace {

class Observation : public test::NowPlayingTest {};

TEST_F(Observation, NoSyncControlMovesTheSyncAndMainListsBetweenGroupAndPlayer) {
  const auto master = player("Master"), member = player("Member");
  master->setVolume(80);
  member->setVolume(20);
  master->setMode("play");
  member->setMode("stop");
  const auto g = group({master, member});
  // The current player is the member and not the master, so that the visible player and the main
  // player differ and a mix-up of the two shows.
  YVPlayer::setCurrentPlayer(member);
  auto& screen = load();
  const auto& ui = screen.ui();
  // The group is cast to the base type that syncSource() returns, so that both sides compare as
  // the same kind of pointer.
  EXPECT_EQ(screen.syncSource(), std::static_pointer_cast<YVSyncedFeatures>(g));
  EXPECT_EQ(screen.mainPlayer(), master);
  // The group's volume is the average of its members: (80 + 20) / 2 = 50, and (100 + 20) / 2 = 60
  // further down.
  EXPECT_EQ(ui.volumeControl->value(), 50);
  // The mode button shows what a tap will do, so a playing master gives "pause".
  EXPECT_EQ(ui.modeButton->mode(), Value("pause"));

  // Synced: the group's volume and the main player's mode show.
  master->setVolume(100);
  EXPECT_EQ(ui.volumeControl->value(), 60);
  master->setMode("pause");
  EXPECT_EQ(ui.modeButton->mode(), Value("play"));

  announceSetting("noSyncControl", 1);
  EXPECT_FALSE(screen.useSyncedControls());
  EXPECT_EQ(screen.syncSource(), std::static_pointer_cast<YVSyncedFeatures>(member));
  EXPECT_EQ(screen.mainPlayer(), member);
  EXPECT_EQ(ui.volumeControl->value(), 20);
  // Now the player's own values count, the group's and the master's not.
  master->setVolume(10);
  EXPECT_EQ(ui.volumeControl->value(), 20);
  member->setVolume(30);
  EXPECT_EQ(ui.volumeControl->value(), 30);
  // The member is still stopped, so the button must keep "play" while the master plays.
  master->setMode("play");
  EXPECT_EQ(ui.modeButton->mode(), Value("play"));
  member->setMode("play");
  EXPECT_EQ(ui.modeButton->mode(), Value("pause"));

  announceSetting("noSyncControl", 0);
  EXPECT_EQ(screen.syncSource(), std::static_pointer_cast<YVSyncedFeatures>(g));
  member->setVolume(40);
  EXPECT_EQ(ui.volumeControl->value(), 25);  // the group's average of 10 and 40
}

TEST_F(Observation, TheNewMainPlayerOfTheGroupTakesTheTransportWithoutAPlayerChange) {
  const auto first = player("First"), second = player("Second");
  first->setMode("pause");
  second->setMode("play");
  // The time is set before the change of master, so the elapsed label must be filled by the switch
  // itself and not by a later report.
  second->setTime(42);
  const auto g = group({first, second});
  YVPlayer::setCurrentPlayer(first);
  auto& screen = load();
  EXPECT_EQ(screen.ui().modeButton->mode(), Value("play"));

  // The current player stays first throughout; only the group's master changes.
  ASSERT_TRUE(g->changeMaster(second));
  EXPECT_EQ(screen.mainPlayer(), second);
  EXPECT_EQ(screen.ui().modeButton->mode(), Value("pause"));
  EXPECT_EQ(screen.ui().elapsed->text(), "0:42");
  // The old main player's changes no longer reach the transport.
  first->setMode("play");
  // The button ends at "play" because second has stopped, although first is playing by now.
  second->setMode("stop");
  EXPECT_EQ(screen.ui().modeButton->mode(), Value("play"));
}

TEST_F(Observation, JoiningAndLeavingAGroupMovesTheObservations) {
  const auto alone = player("Alone"), other = player("Other");
  alone->setVolume(10);
  other->setVolume(90);
  YVPlayer::setCurrentPlayer(alone);
  auto& screen = load();
  EXPECT_EQ(screen.ui().playerName->text(), "Alone");
  EXPECT_EQ(screen.ui().volumeControl->value(), 10);

  const auto g = group({other, alone});
  // The master is named first, so Other stands before Alone even though Alone is the current
  // player.
  EXPECT_EQ(screen.ui().playerName->text(), "Group (Other, Alone)");
  EXPECT_EQ(screen.ui().volumeControl->value(), 50);
  other->setVolume(70);
  EXPECT_EQ(screen.ui().volumeControl->value(), 40);

  g->removePlayer(alone.get());
  EXPECT_EQ(screen.ui().playerName->text(), "Alone");
  EXPECT_EQ(screen.ui().volumeControl->value(), 10);
  // If the group were still the source, this would show (30 + 10) / 2 = 20 instead of the player's
  // own 10.
  other->setVolume(30);
  EXPECT_EQ(screen.ui().volumeControl->value(), 10);
}

TEST_F(Observation, ACurrentPlayerChangeShowsTheNewPlayerAndForgetsTheOld) {
  const auto kitchen = player("Kitchen"), den = player("Den");
  kitchen->setCurrentTrack(Value{{"id", 1}, {"title", "One"}});
  den->setCurrentTrack(Value{{"id", 2}, {"title", "Two"}});
  YVPlayer::setCurrentPlayer(kitchen);
  auto& screen = load();
  EXPECT_EQ(screen.visiblePlayer(), kitchen);
  EXPECT_EQ(screen.ui().lTrack->text(), "One");

  YVPlayer::setCurrentPlayer(den);
  EXPECT_EQ(screen.visiblePlayer(), den);
  EXPECT_EQ(screen.ui().playerName->text(), "Den");
  EXPECT_EQ(screen.ui().lTrack->text(), "Two");
  kitchen->setName("Kitchen 2");
  kitchen->setCurrentTrack(Value{{"id", 3}, {"title", "Three"}});
  EXPECT_EQ(screen.ui().playerName->text(), "Den");
  EXPECT_EQ(screen.ui().lTrack->text(), "Two");

  // The observed player goes: nothing is observed any more.
  den->removeFromPlayers();
  // The test still holds den, so the object is alive here and the screen must have let go of it
  // because of the removal.
  EXPECT_NE(screen.visiblePlayer(), den);
}

TEST_F(Observation, TheTickAdvancesOnlyWhileTheMainPlayerPlays) {
  const auto p = player("Kitchen");
  p->setDuration(300);
  p->setMode("play");
  p->setTime(10);
  YVPlayer::setCurrentPlayer(p);
  auto& screen = load();
  EXPECT_TRUE(screen.isTicking());
  advance(3.0);
  // The tick moves the player's own time and not just the label, so 10 + 3 seconds gives 13 in
  // both.
  EXPECT_EQ(p->time(), 13);
  EXPECT_EQ(screen.ui().elapsed->text(), "0:13");
  p->setMode("pause");
  advance(3.0);
  EXPECT_EQ(p->time(), 13);

  // Suspended, nothing counts; awake again, it does.
  p->setMode("play");
  screen.suspend(true);
  EXPECT_FALSE(screen.isTicking());
  advance(2.0);
  EXPECT_EQ(p->time(), 13);
  screen.wakeup();
  // The two seconds spent suspended are not made up for: the count goes from 13 to 15, not to 17.
  advance(2.0);
  EXPECT_EQ(p->time(), 15);
  // Nothing was sent to the server for it.
  for (const auto& command : sentBy(p)) EXPECT_EQ(command.find("\"time\""), std::string::npos) << command;
}

TEST_F(Observation, AServerChangeTakesThePreviousServersPlayersOutOfTheirGroups) {
  const auto a = player("A"), b = player("B");
  const auto g = group({a, b});
  YVPlayer::setCurrentPlayer(a);
  load();
  const auto next = YVServer::initWithURLString("127.0.0.1:9900");
  YVServer::setCurrentServer(next);
  // The test still holds the group, so an empty answer means that the players' links to it were
  // cut, not that the group came to its end.
  EXPECT_FALSE(a->syncedPlaylist());
  EXPECT_FALSE(b->syncedPlaylist());
}

}  // namespace
}  // namespace yarvo
