// The play menu of a link and the screen it is shown on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "server/appstate/YVAppState.h"
#include "social/ui/BVRadiosMenus.h"
#include "social/ui/SocialScreens.h"
#include "social/ui/SocialUiTestSupport.h"
#include "support/LogCapture.h"

namespace yarvo {
namespace {

using Texts = std::vector<std::string>;
using test::textsOf;

// Adds nothing to the shared fixture, which provides the captured menus and the party-mode helper.
// The name only groups the tests.
struct LinkMenus : test::SocialUiFixture {};

TEST_F(LinkMenus, TheEntriesAndTheirCommands) {
  // One link goes into each entry's server command. The entries differ in the playlist verb and in
  // `nextWindow`, the screen to go to once the command has run: "nowPlaying" after playing,
  // "parent" after adding to the end.
  const Value menu = BVRadiosMenus::urlCommandForDict(Value{{"url", "http://radio.example/live"}});
  EXPECT_EQ(textsOf(menu), (Texts{"Play", "Play next", "Add to end", "Save to Favorites"}));
  EXPECT_EQ(menu[0]["menuIconID"], "play");
  EXPECT_EQ(menu[0]["actions"]["do"]["cmd"], Value::array({"playlist", "load", "http://radio.example/live", "fadeInSecs:1"}));
  EXPECT_EQ(menu[0]["actions"]["do"]["nextWindow"], "nowPlaying");
  EXPECT_EQ(menu[1]["menuIconID"], "insert");
  EXPECT_EQ(menu[1]["actions"]["do"]["cmd"], Value::array({"playlist", "insert", "http://radio.example/live"}));
  EXPECT_EQ(menu[1]["actions"]["do"]["nextWindow"], "playNextParent");
  EXPECT_EQ(menu[2]["menuIconID"], "add");
  EXPECT_EQ(menu[2]["actions"]["do"]["cmd"], Value::array({"playlist", "add", "http://radio.example/live"}));
  EXPECT_EQ(menu[2]["actions"]["do"]["nextWindow"], "parent");
  // Save to Favorites opens a list with one input row.
  const Value& favorites = menu[3];
  EXPECT_FALSE(favorites.contains("menuIconID"));
  // This entry leads to a further list and runs no command itself, so it has a window and an item
  // loop where the others have an icon and an action.
  EXPECT_EQ(favorites["window"], Value({{"isContextMenu", "1"}}));
  ASSERT_EQ(favorites["item_loop"].size(), 1u);
  const Value& input = favorites["item_loop"][0];
  EXPECT_EQ(input["text"], "Title");
  EXPECT_EQ(input["input"]["initialText"], "Untitled");
  EXPECT_EQ(input["nextWindow"], "grandparent");
  EXPECT_EQ(input["actions"]["do"]["cmd"], Value::array({"favorites", "add"}));
  // The title is sent as the placeholder `__TAGGEDINPUT__`, to be replaced by what the user types.
  // "Untitled" is only what the input field starts with.
  EXPECT_EQ(input["actions"]["do"]["params"],
            Value({{"title", "__TAGGEDINPUT__"}, {"url", "http://radio.example/live"}}));
}

TEST_F(LinkMenus, WhatTheDataAndPartyModeLeaveOut) {
  const struct {
    Value data;
    bool partyMode;
    // What must remain, in menu order. Each block flag drops its own entry, party mode drops Play,
    // and addClearClipboard adds a last entry only when it is true, not merely present.
    Texts texts;
  } cases[] = {
      {Value{{"url", "u"}, {"blockAdd", "1"}, {"blockPlayNext", "1"}}, false, {"Play", "Save to Favorites"}},
      {Value{{"url", "u"}, {"blockPlay", "1"}, {"blockFav", "1"}}, false, {"Play next", "Add to end"}},
      {Value{{"url", "u"}}, true, {"Play next", "Add to end", "Save to Favorites"}},
      {Value{{"url", "u"}, {"addClearClipboard", true}}, true,
       {"Play next", "Add to end", "Save to Favorites", "Clear Clipboard"}},
      {Value{{"url", "u"}, {"addClearClipboard", false}}, false, {"Play", "Play next", "Add to end", "Save to Favorites"}},
  };
  for (const auto& c : cases) {
    if (c.partyMode) blockPlay();
    EXPECT_EQ(textsOf(BVRadiosMenus::urlCommandForDict(c.data)), c.texts) << c.data.dump();
    // Party mode is application state and would carry over, so it is cleared after each case. The
    // last row expects Play again and depends on this.
    YVAppState::removeAppStateForKey(Value("partyModeEnabled"));
  }
  // Clear Clipboard runs the menu screen's own command.
  const Value clipboard = BVRadiosMenus::urlCommandForDict(Value{{"url", "u"}, {"addClearClipboard", true}});
  // The action is filed under "go" and not "do" as in the playlist entries, and its command is one
  // the menu screen carries out itself.
  EXPECT_EQ(clipboard.back()["actions"], Value({{"go", {{"cmd", Value::array({"yvclearclipboard"})}}}}));
}

TEST_F(LinkMenus, TheMenusTextsComeFromTheStringTable) {
  // Only two of the strings are given. The entries without a translation keep their English text,
  // so a partly filled table still makes a full menu.
  YVAppState::addGlobalDict(Value{{"PLAY", "Spielen"}, {"ADD_TO_END", "Ans Ende"}});
  EXPECT_EQ(textsOf(BVRadiosMenus::urlCommandForDict(Value{{"url", "u"}})),
            (Texts{"Spielen", "Play next", "Ans Ende", "Save to Favorites"}));
  // The string table is shared by the whole process, so the strings are taken out again before
  // other tests compare English texts.
  YVAppState::removeGlobalDictStrings({"PLAY", "ADD_TO_END"});
}

TEST_F(LinkMenus, AClipboardLinksMenu) {
  registerContextMenus();
  platform::ui::setLocalizedStrings(Value{{"Clipboard", "Zwischenablage"}, {"Clear Clipboard", "Leeren"}});
  // The title equals the localized "Clipboard", and that is how the menu knows to add the clearing
  // entry, here "Leeren". The leading "yarvo:" is taken off the link before it is shown.
  const auto screen = BVRadiosMenus::urlContextMenu("yarvo:http://radio.example/live", Value("Zwischenablage"));
  ASSERT_TRUE(screen);
  ASSERT_EQ(menus.size(), 1u);
  const auto& request = menus[0]->request;
  EXPECT_EQ(request.kind, browse::ContextMenuRequest::Kind::Entries);
  EXPECT_EQ(request.title, "Zwischenablage");
  // With a title given, "Tune In URL" goes on the line above the link. Without one, that label
  // becomes the menu's title and the item shows the link alone, as the next test has it.
  EXPECT_EQ(request.itemTitle, "Tune In URL\nhttp://radio.example/live");
  EXPECT_EQ(textsOf(request.entries), (Texts{"Play", "Play next", "Add to end", "Save to Favorites", "Leeren"}));
  // Another title, in English, is no clipboard here.
  BVRadiosMenus::urlContextMenu("http://radio.example/live", Value("Clipboard"));
  // "Clipboard" is no longer the localized word, so this menu is treated as that of an ordinary
  // link and gets no clearing entry.
  EXPECT_EQ(textsOf(menus[1]->request.entries), (Texts{"Play", "Play next", "Add to end", "Save to Favorites"}));
}

TEST_F(LinkMenus, WithoutATitleTheMenuIsTheTuneInMenu) {
  registerContextMenus();
  YVAppState::addGlobalDict(Value{{"RADIO_TUNEIN", "Adresse"}});
  ASSERT_TRUE(BVRadiosMenus::urlContextMenu("spotify:user:me:playlist:1"));
  const auto& request = menus.at(0)->request;
  EXPECT_EQ(request.title, "Adresse");
  EXPECT_EQ(request.itemTitle, "spotify:user:me:playlist:1");
  // A playlist can be played and kept, not added or inserted.
  EXPECT_EQ(textsOf(request.entries), (Texts{"Play", "Save to Favorites"}));
  YVAppState::removeGlobalDictStrings({"RADIO_TUNEIN"});
}

TEST_F(LinkMenus, AnUnplayableLinkHasNoMenu) {
  registerContextMenus();
  // The context-menu screen is registered, so the empty result comes from the link itself. Neither
  // a file address nor an empty link gets as far as a menu request, whatever the title.
  EXPECT_FALSE(BVRadiosMenus::urlContextMenu("file:///etc/passwd", Value("Clipboard")));
  EXPECT_FALSE(BVRadiosMenus::urlContextMenu(""));
  EXPECT_TRUE(menus.empty());
}

TEST_F(LinkMenus, UntilTheContextMenuScreenIsThereTheLinkIsLogged) {
  test::LogCapture log;
  // registerContextMenus() is left out on purpose in this test. The call returns no screen, and
  // the link can still be found in the log.
  EXPECT_FALSE(BVRadiosMenus::urlContextMenu("http://radio.example/live"));
  EXPECT_TRUE(log.mentions("http://radio.example/live"));
}

TEST_F(LinkMenus, RegisteredForTheShellAndTheMenuScreen) {
  registerContextMenus();
  SocialServices other;
  // The library installs Twitter's and Facebook's own members over what
  // was there (Facebook is not configured here, so it is off).
  other.facebookIsEnabled = [] { return true; };
  SocialServices::install(other);
  registerSocialScreens();
  const auto& social = SocialServices::installed();
  ASSERT_TRUE(social.checkLink);
  ASSERT_TRUE(social.urlContextMenu);
  ASSERT_TRUE(social.facebookIsEnabled && social.facebookAppUrl && social.facebookHandleOpenURL);
  EXPECT_FALSE(social.facebookIsEnabled());
  EXPECT_EQ(social.facebookAppUrl(), "");
  EXPECT_TRUE(social.twitterIsEnabled && social.initTwitter);
  // A null title counts as no title, so this is the plain tune-in menu.
  EXPECT_TRUE(social.urlContextMenu("http://radio.example/live", Value()));
  const auto linkMenu =
      ScreenRegistry::loadLayout<platform::ui::ViewController>(BVRadiosMenus::kLinkMenu, std::string("rtsp://r.example/"));
  EXPECT_TRUE(linkMenu);
  // One menu came through the installed social services and one through the screen registry, so
  // both routes lead to the same context-menu screen.
  ASSERT_EQ(menus.size(), 2u);
  EXPECT_EQ(menus[1]->request.itemTitle, "rtsp://r.example/");

  // The check of a link decided by its text alone answers at once.
  bool music = false;
  std::string final;
  // The callback writes to locals by reference and the results are read straight afterwards,
  // without waiting. This works because a `spotify:track:` link needs no lookup, so the callback
  // has run before checkLink() returns.
  social.checkLink("spotify:track:1", [&](bool isMusic, const std::string& link) {
    music = isMusic;
    final = link;
  });
  EXPECT_TRUE(music);
  EXPECT_EQ(final, "spotify:track:1");
}

TEST_F(LinkMenus, TheImagesOfTheTables) {
  // The sizes are fixed here, so adding or removing an image in either table means changing the
  // number as well.
  EXPECT_EQ(BVRadiosMenus::serviceIcons().size(), 43u);
  EXPECT_EQ(BVRadiosMenus::playButtons().size(), 17u);
  EXPECT_EQ(BVRadiosMenus::playButtons().at("radiotime"), "play_button_tunein.png");
  EXPECT_TRUE(BVRadiosMenus::playButtonImage("spotify"));
  // Found by the file name in the item's "icon", while playButtonImage() and serviceIconImage()
  // look up a service's name. A name that is not known, or an item without an icon, gives an empty
  // result and no substitute image.
  EXPECT_TRUE(BVRadiosMenus::iconOf(Value{{"icon", "play_button_unknown.png"}}));
  EXPECT_FALSE(BVRadiosMenus::playButtonImage("nothing"));
  EXPECT_FALSE(BVRadiosMenus::serviceIconImage("wimp"));
  EXPECT_FALSE(BVRadiosMenus::iconOf(Value::object()));
}

}  // namespace
}  // namespace yarvo
