/*
 * Checks the small views around Now Playing one by one: buttons, the rounded panel, the playlist
 * row, the title block, the cover page and the screen saver. Most expectations read properties
 * directly. Where only drawing can show the result, the view is rendered to an image and its
 * pixels are counted or sampled, with loose thresholds so that small differences in text drawing
 * do not matter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "nowplaying/NPSmallPlaylistCellContent.h"
#include "nowplaying/NPUIBackButton.h"
#include "nowplaying/NPUIFrontPageController.h"
#include "nowplaying/NPUITitle.h"
#include "nowplaying/RoundedRectView.h"
#include "nowplaying/YVScreenSaver.h"
#include "nowplaying/YVZinnekButton.h"
#include "platform/ui/Label.h"
#include "server/appstate/YVAppState.h"
#include "support/ui/UiTestSupport.h"

using namespace yarvo;
using namespace yarvo::platform::ui;

TEST(Widgets, ZinnekButtonIsTheNowPlayingShortcut) {
  auto b = YVZinnekButton::createButton();
  EXPECT_EQ(b->frame(), Rect(0, 0, 59, 32));
  EXPECT_TRUE(b->imageForState(ControlState::Normal).isSameImage(Image::named("now_playing_59_on.png")));
  EXPECT_TRUE(b->imageForState(ControlState::Highlighted).isSameImage(Image::named("now_playing_59_off.png")));
  EXPECT_FALSE(b->imageForState(ControlState::Normal).isNull()) << "the resource image exists";
  EXPECT_EQ(b->contentHorizontalAlignment(), ContentHorizontalAlignment::Center);
  EXPECT_TRUE(b->isAccessibilityElement());
  EXPECT_EQ(b->accessibilityLabel(), "Now Playing");
  YVAppState::addGlobalDict(Value::parse(R"({"NOW_PLAYING": "Wiedergabe"})"));
  // The label is looked up when a button is created, so a new button is made to see the added
  // string.
  EXPECT_EQ(YVZinnekButton::createButton()->accessibilityLabel(), "Wiedergabe");
  // The table is the process's: the other tests of this program read it too.
  YVAppState::removeGlobalDictString("NOW_PLAYING");
  const Image img = b->renderToImage(2);
  // 59 points at scale 2.
  EXPECT_EQ(img.pixelWidth(), 118);
  EXPECT_GT(yarvo::test::opaquePixels(img), 2000u);
}

TEST(Widgets, BackButtonStretchesItsBackground) {
  auto b = std::make_shared<NPUIBackButton>(Rect(0, 0, 42, 30));
  const Image bg = b->backgroundImageForState(ControlState::Normal);
  ASSERT_FALSE(bg.isNull());
  EXPECT_TRUE(bg.isStretchable());
  // The first 12 points from the left keep their shape when the background is stretched. A top cap
  // of 0 sets no fixed part at the upper edge.
  EXPECT_EQ(bg.leftCapWidth(), 12);
  EXPECT_EQ(bg.topCapHeight(), 0);
  EXPECT_FALSE(b->backgroundImageForState(ControlState::Highlighted).isSameImage(bg));
  EXPECT_FALSE(b->imageForState(ControlState::Normal).isNull());
  const Image img = b->renderToImage(2);
  EXPECT_EQ(img.pixelWidth(), 84);
  EXPECT_GT(yarvo::test::opaquePixels(img), 1500u);
}

TEST(Widgets, RoundedRectRadiusIsHeldToHalfTheSides) {
  auto v = std::make_shared<RoundedRectView>(Rect(0, 0, 200, 40));
  EXPECT_DOUBLE_EQ(v->cornerRadius(), 30);
  // The set radius stays 30, but drawing is limited to half the shorter side: 40 / 2 = 20.
  EXPECT_DOUBLE_EQ(v->effectiveRadius(), 20);
  // Both setters are without effect here. An opaque view or a background colour would fill the
  // corners that have to stay transparent.
  v->setBackgroundColor(Color::redColor());
  v->setOpaque(true);
  EXPECT_TRUE(v->backgroundColor().isClear());
  EXPECT_FALSE(v->isOpaque());
  const Image img = v->renderToImage(1);
  EXPECT_EQ(img.pixel(1, 1).alpha, 0) << "transparent around the rounded corner";
  // The centre of the view, well away from the corners, shows the panel's own fill.
  const Color mid = img.pixel(100, 20);
  EXPECT_NEAR(mid.alpha, 0.6, 0.02);
  EXPECT_NEAR(mid.blue, 102 / 255.0, 0.02);
}

TEST(Widgets, PlaylistRowNumbersAndTexts) {
  const std::string n101 = "101";
  const Font number = NPSmallPlaylistCellContent::numberFont(n101);
  // The expected size depends on the measured width, since the system font's metrics can differ:
  // above 25 points the number drops from size 14 to 12.
  const bool wide = Font::boldSystemFont(14).sizeOfText(n101).width > 25;
  EXPECT_EQ(number.pointSize(), wide ? 12 : 14);
  EXPECT_EQ(NPSmallPlaylistCellContent::numberFont("7").pointSize(), 14);

  auto row = std::make_shared<NPSmallPlaylistCellContent>(Rect(0, 0, 320, 41));
  // A black background lets the loops below tell text from ground by the red channel alone.
  row->setBackgroundColor(Color::black());
  row->setRow(100);
  const Image numberOnly = row->renderToImage(1);
  // Nothing right of the number column without title and artist.
  size_t textPixels = 0;
  for (int y = 0; y < 41; ++y) {
    // Starts at 45, leaving a gap after the number column, which is counted up to x = 25 further
    // down.
    for (int x = 45; x < 320; ++x) textPixels += numberOnly.pixel(x, y).red > 0.3 ? 1 : 0;
  }
  EXPECT_EQ(textPixels, 0u);
  size_t numberPixels = 0;
  for (int y = 0; y < 41; ++y) {
    for (int x = 0; x < 26; ++x) numberPixels += numberOnly.pixel(x, y).red > 0.3 ? 1 : 0;
  }
  EXPECT_GT(numberPixels, 20u);

  // The title is wider than the row on purpose, and the artist is a JSON number, so the row has to
  // cope with a value that is not a string.
  row->setDataset(Value::parse(R"({"title": "A title much too long to fit into this narrow row at all", "artist": 1984})"));
  row->setCurrent(true);
  const Image full = row->renderToImage(1);
  // The margin of 200 pixels asks for clearly more drawing than the number alone gives.
  EXPECT_GT(yarvo::test::pixelsUnlikeCorner(full), yarvo::test::pixelsUnlikeCorner(numberOnly) + 200);
  EXPECT_FALSE(row->isAccessibilityElement());
  yarvo::test::saveForInspection(full, "playlist-row.png");
}

TEST(Widgets, TitleBlockSpeaksArtistTitleAndAlbum) {
  auto title = std::make_shared<NPUITitle>(Rect(0, 0, 320, 60));
  auto artist = std::make_shared<Label>(), track = std::make_shared<Label>(), album = std::make_shared<Label>();
  artist->setText("The Band");
  track->setText("The Song");
  title->setArtist(artist);
  title->setTrack(track);
  title->setAlbum(album);
  // The album's label is attached but still empty, so the "from" part is left out.
  EXPECT_EQ(title->accessibilityLabel(), "The Band. The Song");
  album->setText("The Album");
  // No setter is called on the title block in between: it reads its labels whenever it is asked.
  EXPECT_EQ(title->accessibilityLabel(), "The Band. The Song from The Album");
  EXPECT_TRUE(title->isAccessibilityElement());
  EXPECT_EQ(title->accessibilityTraits(), AccessibilityTrait::None);
}

TEST(Widgets, CoverPageNamesAndTheScreenSaverTurnsEveryWay) {
  NPUIFrontPageController page;
  EXPECT_EQ(page.pageName(), "Now Playing");
  EXPECT_EQ(page.pageTitle(), "Now Playing");
  // An empty optional is different from an empty title or a plain false: the page gives no answer
  // of its own.
  EXPECT_FALSE(page.universalPageTitle().has_value());
  EXPECT_FALSE(page.answersToggleEdit());
  EXPECT_FALSE(page.canGoBack().has_value());
  YVScreenSaver saver;
  EXPECT_TRUE(saver.shouldAutorotateToInterfaceOrientation(InterfaceOrientation::LandscapeLeft));
  EXPECT_TRUE(saver.shouldAutorotateToInterfaceOrientation(InterfaceOrientation::PortraitUpsideDown));
}
