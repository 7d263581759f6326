/*
 * Checks that the Now Playing screen shows the state of the current player, its group and its
 * track. Most tests make a player by hand, make it current, load the screen and then call the
 * player's setters. The widgets are read straight after a setter while the virtual clock stands
 * still, so a change has to reach the screen within the call itself. The choices of cover path,
 * power images and custom button image are called directly with a series of inputs.
 */
#include <gtest/gtest.h>

#include "nowplaying/NPCoverSource.h"
#include "nowplaying/NPPowerImages.h"
#include "nowplaying/NPRepeatShuffle.h"
#include "nowplaying/NowPlayingTestSupport.h"
#include "settings/ui/YVImageControl.h"

namespace yarvo {
namespace {

using platform::ui::Image;
using Kind = NPCoverSource::Kind;

TEST(NPCoverSource, TheTrackRecordChoosesTheCoverPath) {
  struct Case {
    const char* name;
    Value track;
    Kind kind;
    std::string path;
  };
  // A cover path needs both coverart and an id; either one alone ends at the placeholder. With
  // coverart 0 the artwork_track_id wins over the track's own id, so 123 and not 5 is in the path.
  // Numbers may come as numbers or as text, with the same result. A slash in an id becomes %2F, so
  // it cannot add a path segment.
  const Case cases[] = {
      {"coverart with id", {{"id", 77}, {"coverart", 1}}, Kind::Path, "/music/77/cover_960x960_F_000000"},
      {"coverart as a text", {{"id", "77"}, {"coverart", "1"}}, Kind::Path, "/music/77/cover_960x960_F_000000"},
      {"coverart 0, artwork_track_id",
       {{"id", 5}, {"coverart", 0}, {"artwork_track_id", 123}},
       Kind::Path,
       "/music/123/cover_960x960_F_000000"},
      {"artwork_url as it stands",
       {{"artwork_url", "/imageproxy/x/image{resizeParams}.png"}},
       Kind::Path,
       "/imageproxy/x/image{resizeParams}.png"},
      {"an id is one path segment",
       {{"id", "a/../b c"}, {"coverart", 1}},
       Kind::Path,
       "/music/a%2F..%2Fb%20c/cover_960x960_F_000000"},
      {"remote stream", {{"id", -1}, {"remote", 1}, {"title", "Radio"}}, Kind::RemotePlaceholder, ""},
      {"nothing", {{"id", 9}, {"title", "Song"}}, Kind::CoverPlaceholder, ""},
      {"coverart without id", {{"coverart", 1}}, Kind::CoverPlaceholder, ""},
      {"a url that is no text", {{"artwork_url", 5}, {"remote", 0}}, Kind::CoverPlaceholder, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto source = NPCoverSource::forTrack(c.track);
    EXPECT_EQ(source.kind, c.kind);
    // Both placeholder kinds must leave the path empty, so the path is compared in their rows too.
    EXPECT_EQ(source.path, c.path);
  }
}

class Handlers : public test::NowPlayingTest {};

TEST_F(Handlers, TimesAreShownInTheTimeFormat) {
  const auto p = player("Kitchen");
  YVPlayer::setCurrentPlayer(p);
  auto& screen = load();
  struct Case {
    int32_t seconds;
    const char* text;
  };
  // The hour field appears only above 3600 seconds: exactly one hour still reads "60:00", one
  // second more reads "1:00:01". The slider's maximum stays in plain seconds.
  for (const Case c : {Case{0, "0:00"}, Case{59, "0:59"}, Case{3600, "60:00"}, Case{3601, "1:00:01"}}) {
    p->setDuration(c.seconds);
    p->setTime(c.seconds);
    EXPECT_EQ(screen.ui().duration->text(), c.text);
    EXPECT_EQ(screen.ui().elapsed->text(), c.text);
    EXPECT_EQ(screen.ui().progressSlider->maximumValue(), c.seconds);
  }
}

TEST_F(Handlers, TheLandscapeBarMeasuresTheTimeAndStopsAtItsEnd) {
  const auto p = player("Kitchen");
  YVPlayer::setCurrentPlayer(p);
  auto& screen = load();
  struct Case {
    int32_t time, duration;
    double width;
  };
  // The full bar is 480 wide: 120 of 240 seconds gives 480 * 120 / 240 = 240. A time past the end
  // stops at 480 and a negative one at 0. A duration of 0 gives an empty bar, whatever the time,
  // and no division by zero.
  for (const Case c : {Case{50, 0, 0}, Case{120, 240, 240}, Case{500, 240, 480}, Case{-5, 240, 0}}) {
    p->setDuration(c.duration);
    p->setTime(c.time);
    EXPECT_DOUBLE_EQ(screen.ui().landscapeBar->frame().width(), c.width) << c.time << " of " << c.duration;
    EXPECT_DOUBLE_EQ(screen.ui().landscapeBar->frame().y(), 79);
  }
}

TEST_F(Handlers, ThePlayerOrGroupName) {
  auto& screen = load();
  EXPECT_EQ(screen.ui().playerName->text(), "no player connected");

  const auto a = player("A"), b = player("B"), unnamed = player("");
  // The unnamed third member must be left out of the list, without an empty entry or a stray
  // comma.
  group({a, b, unnamed});
  YVPlayer::setCurrentPlayer(b);
  EXPECT_EQ(screen.ui().playerName->text(), "Group (A, B)");
  // With noSyncControl set, the label names the current player alone, though the group still
  // exists.
  announceSetting("noSyncControl", 1);
  EXPECT_EQ(screen.ui().playerName->text(), "B");
  announceSetting("noSyncControl", 0);

  // With no name in the group to list, the label falls back to a fixed text instead of empty
  // brackets.
  const auto c = player(""), d = player("");
  group({c, d});
  YVPlayer::setCurrentPlayer(c);
  EXPECT_EQ(screen.ui().playerName->text(), "Group of Players");
}

TEST_F(Handlers, PowerImagesFollowTheModelAndTheGroup) {
  const auto pair = [](const char* model) { return NPPowerImages::forModel(model); };
  EXPECT_TRUE(pair("group").off.isSameImage(Image::named("groupOff.png")));
  EXPECT_TRUE(pair("group").on.isSameImage(Image::named("groupOn.png")));
  // A model without images of its own, and one that may not enter a name.
  for (const char* model : {"boom", "../x", "", "a b"}) {
    SCOPED_TRACE(model);
    EXPECT_TRUE(pair(model).off.isSameImage(Image::named("defaultOff.png")));
    EXPECT_TRUE(pair(model).on.isSameImage(Image::named("defaultOn.png")));
  }
  // Letters, digits, a hyphen and an underscore pass. "x.png" holds no slash and is still refused,
  // so a dot is enough to rule a name out.
  EXPECT_TRUE(NPPowerImages::isSafeModelName("receiver-2_b"));
  EXPECT_FALSE(NPPowerImages::isSafeModelName("../x"));
  EXPECT_FALSE(NPPowerImages::isSafeModelName("x.png"));

  const auto a = player("A", "boom"), b = player("B", "boom");
  YVPlayer::setCurrentPlayer(a);
  auto& screen = load();
  auto& button = *screen.ui().powerButton;
  // The icon name stays the model's own even when the pictures shown are the default ones.
  EXPECT_EQ(screen.powerIconName(), "boom");
  EXPECT_TRUE(button.findState("off")->image().isSameImage(Image::named("defaultOff.png")));
  EXPECT_TRUE(button.findState("undef")->image().isSameImage(Image::named("powermixed.png")));
  EXPECT_EQ(button.mode(), Value("on"));
  // The spoken value is what a tap will do, not the present state: a player that is on says "Turn
  // Off".
  EXPECT_EQ(button.accessibilityValue(), "Turn Off A");

  // The group is formed after the screen has loaded, so the button has to change its name and
  // pictures on its own.
  const auto g = group({a, b});
  EXPECT_EQ(screen.powerIconName(), "group");
  EXPECT_TRUE(button.findState("on")->image().isSameImage(Image::named("groupOn.png")));
  EXPECT_TRUE(button.findState("undef")->image().isSameImage(Image::named("groupMixed.png")));
  // One member off and one on makes the group mixed. The button then shows "undef" and still
  // offers to turn the group off; only when the last member is off does it offer to turn it on.
  b->setPower(YVSyncedFeatures::kOff);
  EXPECT_EQ(g->power(), YVSyncedFeatures::kMixed);
  EXPECT_EQ(button.mode(), Value("undef"));
  EXPECT_EQ(button.accessibilityValue(), "Turn Off Group of Players");
  a->setPower(YVSyncedFeatures::kOff);
  EXPECT_EQ(button.mode(), Value("off"));
  EXPECT_EQ(button.accessibilityValue(), "Turn On Group of Players");

  // Without synced controls a device that is no player cannot be powered
  // (seen at its next power report).
  announceSetting("noSyncControl", 1);
  EXPECT_EQ(screen.powerIconName(), "boom");
  EXPECT_TRUE(button.isEnabled());
  a->setIsplayer(false);
  // The player was switched off above, so this is a real change of power and makes the button look
  // at isplayer again. The mode still follows the report; only the tap is taken away.
  a->setPower(YVSyncedFeatures::kOn);
  EXPECT_FALSE(button.isEnabled());
  EXPECT_EQ(button.mode(), Value("on"));
}

TEST_F(Handlers, RepeatAndShuffleShowTheirValueAndSpeakIt) {
  const auto p = player("Kitchen");
  YVPlayer::setCurrentPlayer(p);
  auto& screen = load();
  auto& repeat = *screen.ui().repeatButton;
  auto& shuffle = *screen.ui().shuffleButton;
  struct Case {
    int32_t value;
    const char* repeatMode;
    const char* repeatLabel;
    const char* shuffleMode;
    const char* shuffleLabel;
  };
  // Repeat and shuffle share the numbers but not their meaning: 2 is the whole playlist for one
  // and albums for the other. The row with 0 comes last, so the unknown value 7 below finds "none"
  // and has to leave it standing.
  const Case cases[] = {{1, "song", "Repeat Song", "songs", "Shuffle by Song"},
                        {2, "playlist", "Repeat playlist", "albums", "Shuffle by Album"},
                        {0, "none", "Repeat off", "none", "Don't Shuffle Playlist"}};
  for (const auto& c : cases) {
    p->setRepeat(c.value);
    p->setShuffle(c.value);
    EXPECT_EQ(repeat.mode(), Value(c.repeatMode));
    EXPECT_EQ(repeat.accessibilityLabel(), c.repeatLabel);
    EXPECT_EQ(shuffle.mode(), Value(c.shuffleMode));
    EXPECT_EQ(shuffle.accessibilityLabel(), c.shuffleLabel);
  }
  // Another value shows nothing new.
  p->setRepeat(7);
  EXPECT_EQ(repeat.mode(), Value("none"));

  // The server's own button takes the place of repeat.
  p->setUseCustomRepeat(Value{{"icon", "/html/images/btn_love_on.png"}, {"tooltip", "Loved"}, {"command", {"x"}}});
  EXPECT_EQ(repeat.mode(), Value("custom"));
  EXPECT_EQ(repeat.accessibilityLabel(), "Loved");
  EXPECT_TRUE(repeat.findState("custom")->image().isSameImage(Image::named("love_s_on.png")));
  // The custom button hides the new repeat value without losing it. When a null record takes the
  // button away, "song" shows at once, with no further report from the player.
  p->setRepeat(1);
  EXPECT_EQ(repeat.mode(), Value("custom"));
  p->setUseCustomRepeat(Value());
  EXPECT_EQ(repeat.mode(), Value("song"));
}

TEST(NPRepeatShuffle, CustomButtonImagesByIconThenStyle) {
  struct Case {
    Value record;
    std::optional<std::string> image;
  };
  // The icon's name is looked at before the style. "love_on" also contains "love", so the longer
  // name has to win. An unknown icon falls through to the style; an unknown style gives
  // thumbsup.png, but an unknown icon with no style gives no image at all.
  const Case cases[] = {
      {{{"icon", "a/btn_thumbs_up.png"}}, "thumbsup.png"},
      {{{"icon", "a/btn_thumbs_down.png"}}, "thumbsdown.png"},
      {{{"icon", "rew.png"}}, "rewd.png"},
      {{{"icon", "fwd.png"}}, "ffwd.png"},
      {{{"icon", "love_on.png"}}, "love_s_on.png"},
      {{{"icon", "love.png"}}, "love_s.png"},
      {{{"icon", "x_fav_on.png"}}, "love_s_on.png"},
      {{{"icon", "x_fav.png"}}, "love_s.png"},
      {{{"icon", "x_ban.png"}}, "ban_s.png"},
      {{{"icon", "ban_x.png"}}, "ban_s.png"},
      {{{"icon", "other.png"}, {"jiveStyle", "thumbsUpDisabled"}}, "thumbsup.png"},
      {{{"jiveStyle", "thumbsUp"}}, "thumbsup_on.png"},
      {{{"jiveStyle", "thumbsDown"}}, "thumbsdown.png"},
      {{{"jiveStyle", "something"}}, "thumbsup.png"},
      {{{"icon", "/imageproxy/other.png"}}, std::nullopt},
      {Value::object(), std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NPRepeatShuffle::customImageName(c.record), c.image) << toJsonText(c.record);
  }
}

TEST_F(Handlers, TheVolumeControlsFollowTheFeatureLevelAndTheMuteLook) {
  const auto p = player("Kitchen");
  // The volume is set before the screen loads, so 35 has to be read during loading and not from a
  // later change.
  p->setVolume(35);
  YVPlayer::setCurrentPlayer(p);
  auto& screen = load();
  const auto& ui = screen.ui();
  EXPECT_FALSE(ui.volumeControl->isHidden());
  EXPECT_TRUE(ui.volumeControl->isEnabled());
  EXPECT_EQ(ui.volumeControl->value(), 35);
  EXPECT_TRUE(ui.volumeUpControl->isHidden());

  // With relative volume only, a slider would have no value to show, so the up, down and ramp
  // controls take its place.
  p->setVolFeatures(YVSyncedFeatures::kRelativeVolume);
  EXPECT_TRUE(ui.volumeControl->isHidden());
  EXPECT_FALSE(ui.volumeUpControl->isHidden());
  EXPECT_FALSE(ui.volumeDownControl->isHidden());
  EXPECT_FALSE(ui.volumeRamp->isHidden());

  // Without a volume feature and without digital volume the slider stays in view but is disabled
  // and shows 0, although 35 was set above.
  p->setVolFeatures(0);
  p->setDigitalVolumeControl(false);
  EXPECT_FALSE(ui.volumeControl->isHidden());
  EXPECT_FALSE(ui.volumeControl->isEnabled());
  EXPECT_EQ(ui.volumeControl->value(), 0);
  EXPECT_TRUE(ui.volumeUpControl->isHidden());

  p->setVolFeatures(YVSyncedFeatures::kPreciseVolume);
  p->setMute(YVSyncedFeatures::kOn);
  EXPECT_EQ(ui.volumeControl->appliedLook(), YVSyncedFeatures::kOn);
  p->setMute(YVSyncedFeatures::kOff);
  EXPECT_EQ(ui.volumeControl->appliedLook(), YVSyncedFeatures::kOff);
}

TEST_F(Handlers, TrackLabelsPlaylistCallsAndTheTrackNumber) {
  const auto p = player("Kitchen");
  YVPlayer::setCurrentPlayer(p);
  // The recording pages are needed here: the playlist page writes the calls it gets into pageLog,
  // which is compared at the end.
  auto& screen = load(true);
  const auto& ui = screen.ui();
  EXPECT_EQ(ui.lArtist->text(), "");
  EXPECT_TRUE(sameLook(screen.currentImage(), Image::named("coverDark.png")));
  pageLog.clear();

  p->setCurrentTrack(Value{{"id", 3}, {"title", "Song"}, {"artist", "Band"}, {"album", "Record"}});
  EXPECT_EQ(ui.lTrack->text(), "Song");
  EXPECT_EQ(ui.lArtist->text(), "Band");
  EXPECT_EQ(ui.lAlbum->text(), "Record");
  EXPECT_EQ(ui.landscapeTitle->text(), "Song");
  EXPECT_EQ(ui.landscapeText->accessibilityLabel(), "Band. Song from Record");
  // A remote stream without an artist shows a fixed text in its place, and remote_title fills the
  // album line.
  p->setCurrentTrack(Value{{"id", -1}, {"title", "Morning"}, {"remote_title", "Radio One"}, {"remote", 1}});
  EXPECT_EQ(ui.lArtist->text(), "Remote-Stream");
  EXPECT_EQ(ui.lAlbum->text(), "Radio One");
  EXPECT_TRUE(sameLook(screen.currentImage(), Image::named("radio.png")));

  p->setPlaylist_tracks(12);
  // The index counts from 0 and the label from 1, so index 4 reads "5 of 12". With no tracks the
  // label is "0 of 0", even though the index is still 4.
  p->setPlaylist_cur_index(4);
  EXPECT_EQ(ui.lNumTracks->text(), "5 of 12");
  p->setPlaylist_tracks(0);
  EXPECT_EQ(ui.lNumTracks->text(), "0 of 0");
  // Each new track gives one pop. A new track count sends the current index and then a check with
  // the count; a new index sends only itself. So 12 tracks give "current 0" and "check 12", index
  // 4 gives "current 4", and 0 tracks give "current 4" and "check 0".
  EXPECT_EQ(pageLog, (std::vector<std::string>{"Playlist: pop", "Playlist: pop", "Playlist: current 0",
                                               "Playlist: check 12", "Playlist: current 4", "Playlist: current 4",
                                               "Playlist: check 0"}));
}

}  // namespace
}  // namespace yarvo
