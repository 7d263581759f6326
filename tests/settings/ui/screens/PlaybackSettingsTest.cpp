// The built-in player's settings: the rate labels and their order, a rate
// picked and stored, a text that is no rate, the header's margin, and the
// Enable Playback row's double announcement.
#include "platform/foundation/AppStateStore.h"
#include "platform/ui/Label.h"
#include "settings/ui/YVOptionsInput.h"
#include "settings/ui/YVOptionsPicker.h"
#include "settings/ui/screens/BVSPlaybackSettings.h"
#include "settings/ui/screens/SettingsTestSupport.h"

namespace yarvo {
namespace {

using namespace platform::ui;

// Each test calls open() itself, so a rate can be stored before the screen is built. Cells are
// looked up by row when they are needed, and a lookup after a reload sees the new text.
struct PlaybackSettings : test::SettingsScreenTest {
  std::shared_ptr<BVSPlaybackSettings> screen;
  void open() {
    screen = std::make_shared<BVSPlaybackSettings>(std::string(), Value());
    show(screen);
  }
  TableViewCell* rateRow(int row) { return cellAt(*screen, BVSPlaybackSettings::kRateSection, row); }
  // The field is found by its tag in the cell's content view. The cast gives null for a view of
  // another type.
  YVOptionsInput* fieldOf(TableViewCell* cell) {
    return dynamic_cast<YVOptionsInput*>(cell->contentView()->viewWithTag(BVSPlaybackSettings::kOptionsFieldTag));
  }
};

TEST_F(PlaybackSettings, WithNothingStoredWiFiIsOffAndCellular128) {
  open();
  EXPECT_EQ(screen->title(), "Player Settings");
  EXPECT_EQ(screen->pickerRow(), BVSPlaybackSettings::kNoRow);
  ASSERT_EQ(screen->tableView()->numberOfSections(), 2);
  EXPECT_EQ(screen->tableView()->numberOfRowsInSection(BVSPlaybackSettings::kSwitchSection), 0);
  EXPECT_EQ(rateRow(0)->textLabel()->text(), "WiFi");
  EXPECT_EQ(rateRow(0)->detailTextLabel()->text(), "Off");
  EXPECT_EQ(rateRow(1)->textLabel()->text(), "Cellular");
  EXPECT_EQ(rateRow(1)->detailTextLabel()->text(), "128 kbps");
  // A stored rate without a label shows nothing.
  YVAppState::addAppState(Value(100), "bitrateLimitCell");
  // The rate went into the store without passing through the screen, so the table has to be
  // reloaded before the cell is read. 100 is none of the listed rates, and the detail text becomes
  // empty instead of falling back to "Off" or "128 kbps".
  screen->tableView()->reloadData();
  EXPECT_EQ(rateRow(1)->detailTextLabel()->text(), "");
}

TEST_F(PlaybackSettings, TheOptionsListTheRatesInCharacterOrder) {
  open();
  YVOptionsInput* field = fieldOf(rateRow(0));
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->isHidden());
  // A space sorts before the digits, so the padding puts " 64 kbps" first; as "64 kbps" it would
  // land behind "320 kbps". "Off" comes last because letters sort after digits.
  EXPECT_EQ(field->options(),
            Value::array({" 64 kbps", "128 kbps", "160 kbps", "192 kbps", "256 kbps", "320 kbps", "Off"}));
  EXPECT_EQ(BVSPlaybackSettingsBase::rateForLabel("Off"), 0);
  EXPECT_EQ(BVSPlaybackSettingsBase::rateForLabel(" 64 kbps"), 64);
  // The leading space is part of the label, so the unpadded text has no rate. That result is
  // nullopt and not 0, because 0 is the rate of "Off".
  EXPECT_EQ(BVSPlaybackSettingsBase::rateForLabel("64 kbps"), std::nullopt);
}

TEST_F(PlaybackSettings, PickingOffStoresZeroAndAnnouncesIt) {
  YVAppState::addAppState(Value(256), "bitrateLimitCell");
  open();
  // Selecting the row in the table and telling the screen about it are two calls here, and the
  // test makes both before it looks for the picker.
  screen->tableView()->selectRowAtIndexPath(IndexPath{BVSPlaybackSettings::kRateSection, 1}, false,
                                            TableViewScrollPosition::None);
  screen->didSelectRowAtIndexPath(*screen->tableView(), {BVSPlaybackSettings::kRateSection, 1});
  YVOptionsInput* field = fieldOf(rateRow(1));
  ASSERT_NE(field->picker(), nullptr);
  EXPECT_EQ(field->text(), "256 kbps");
  YVOptionsPicker* picker = field->picker();
  picker->setValue("Off");
  picker->doDone();
  // The store, the announcement and the picker's removal are checked after a second of advanced
  // time.
  advance(1);
  EXPECT_EQ(YVAppState::getAppStateForKey("bitrateLimitCell"), 0);
  // The whole list is compared, so a second announcement would fail. The poster is the class
  // identity, not the screen object.
  EXPECT_EQ(announced->seen, (std::vector<test::Announcement>{
                                 {BVSPlaybackSettingsBase::classIdentity(), "bitrateLimitCell", 0}}));
  EXPECT_EQ(field->picker(), nullptr);
  EXPECT_EQ(rateRow(1)->detailTextLabel()->text(), "Off");
  EXPECT_EQ(YVAppState::getAppStateForKey("bitrateLimitWiFi"), 0);  // the other row untouched
}

TEST_F(PlaybackSettings, ATextThatIsNoRateChangesNothing) {
  YVAppState::addAppState(Value(192), "bitrateLimitWiFi");
  open();
  YVOptionsInput* field = fieldOf(rateRow(0));
  // "999 kbps" is shaped like a label but is not among the options. The return is still answered
  // with true, and 192 stays stored.
  field->setText("999 kbps");
  EXPECT_TRUE(screen->textFieldShouldReturn(*field));
  // A field outside the rate rows changes nothing either.
  TextField stray;
  stray.setText("Off");
  EXPECT_TRUE(screen->textFieldShouldReturn(stray));
  // Work queued without a delay gets its turn here; otherwise a late store or announcement would
  // escape the two checks below.
  advance(0);
  EXPECT_EQ(YVAppState::getAppStateForKey("bitrateLimitWiFi"), 192);
  EXPECT_TRUE(announced->seen.empty());
}

TEST_F(PlaybackSettings, TheHeaderTextStandsInByTheMarginOfTheTablesWidth) {
  EXPECT_EQ(BVSPlaybackSettings::headerMargin(320), 10);
  EXPECT_EQ(BVSPlaybackSettings::headerMargin(480), 26);
  EXPECT_EQ(BVSPlaybackSettings::headerMargin(768), 55);
  open();
  // The header is laid out for the table passed in, not for the screen's own. At a width of 480
  // the margin is 26 on both sides, which leaves the label 480 - 52 = 428.
  TableView wide(Rect(0, 0, 480, 300), TableViewStyle::Grouped);
  auto header = screen->viewForHeaderInSection(wide, BVSPlaybackSettings::kRateSection);
  ASSERT_NE(header, nullptr);
  ASSERT_EQ(header->subviews().size(), 1u);
  auto* label = dynamic_cast<Label*>(header->subviews()[0].get());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "Bitrate Limiting");
  EXPECT_EQ(label->frame().x(), 26);
  EXPECT_EQ(label->frame().y(), 5);
  EXPECT_EQ(label->frame().width(), 480 - 52);
  EXPECT_EQ(header->frame().width(), 480);
  // The 15 extra points are the 5 above the label and 10 below it.
  EXPECT_EQ(header->frame().height(), label->frame().height() + 15);
  EXPECT_EQ(screen->viewForHeaderInSection(wide, BVSPlaybackSettings::kSwitchSection), nullptr);
}

TEST_F(PlaybackSettings, EnablePlaybackIsAnnouncedTwiceAroundItsStore) {
  std::vector<Value> storedWhenAnnounced;
  platform::Trackable observer;
  platform::NotificationCenter::defaultCenter().addObserver(
      &observer, kYarvoBoolSettingChanged, nullptr, [&](const platform::Notification&) {
        // Each announcement records what the store holds at that moment, with null standing for
        // nothing stored. The result {null, false} proves the order: announce, store, announce
        // again.
        storedWhenAnnounced.push_back(platform::AppStateStore::standard().stored("enablePlayback").value_or(Value()));
      });
  ViewController settings;
  BVSPlaybackSettings::executeSettingWithValue(false, settings);
  EXPECT_EQ(announced->valuesOf("enablePlayback"), (std::vector<int>{0, 0}));
  EXPECT_EQ(storedWhenAnnounced, (std::vector<Value>{Value(), Value(false)}));
  EXPECT_EQ(YVAppState::getAppStateForKey("enablePlayback"), false);
}

}  // namespace
}  // namespace yarvo
