#include <gtest/gtest.h>

#include "platform/foundation/Locale.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/ValueAccess.h"
#include "server/appstate/YVAppState.h"
#include "support/TestHome.h"
#include "support/model/ModelTestContext.h"

namespace yarvo {
namespace {

class StringTable : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string dir = platform::paths::join(test::testHome(), "resources");
    platform::files::ensureDirectory(dir);
    ASSERT_TRUE(platform::files::writeAtomically(platform::paths::join(dir, "strings.txt"),
                                                 "NOW_PLAYING\n\tEN\tNow Playing\n\tDE\tAktueller Titel\n"
                                                 "ONLY_ENGLISH\n\tEN\tEnglish only\n"));
    setenv("YARVO_RESOURCES", dir.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("YARVO_RESOURCES");
    platform::locale::setPreferredLanguagesForTesting({});
  }
};

TEST_F(StringTable, DeviceLanguageCode) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"de-AT", "en"}, "DE"}, {{"fr"}, "FR"}, {{"zh-Hant-TW"}, "ZH"}, {{""}, "EN"}};
  for (const auto& [langs, code] : cases) {
    platform::locale::setPreferredLanguagesForTesting(langs);
    EXPECT_EQ(YVAppState::deviceLanguageCode(), code);
  }
}

TEST_F(StringTable, FileFillsTheLanguageColumnOnly) {
  YVAppState::addGlobalDict(Value{{"ONLY_ENGLISH", "cached"}});
  platform::locale::setPreferredLanguagesForTesting({"de-DE"});
  YVAppState::parseTXT2GlobalDict4CurrentLanguage();
  EXPECT_EQ(YVAppState::globalDictString("NOW_PLAYING", "x"), "Aktueller Titel");
  // No German text: the cached value stays; no fall-back to English.
  EXPECT_EQ(YVAppState::globalDictString("ONLY_ENGLISH", "x"), "cached");
}

TEST_F(StringTable, LookupFallsBackToDefaultForEmptyOrNonText) {
  YVAppState::addGlobalDict(Value{{"EMPTY", ""}, {"NUMBER", 5}, {"TEXT", "t"}});
  EXPECT_EQ(YVAppState::globalDictString("EMPTY", "default"), "default");
  EXPECT_EQ(YVAppState::globalDictString("NUMBER", "default"), "default");
  EXPECT_EQ(YVAppState::globalDictString("MISSING", ""), "");
  EXPECT_EQ(YVAppState::globalDictString("TEXT", "default"), "t");
}

TEST_F(StringTable, ServerReplySkipsNullsAndReinitialisesNowPlayingOnce) {
  int& reinits = test::shell().stringTableChanges;
  YVAppState::addGlobalDict(Value{{"PLUGIN_PODCAST", "old"}, {"PLAYLIST_INFO", "old info"}});
  YVAppState::removeGlobalDictStrings(YVAppState::pluginStringTokens());
  EXPECT_EQ(YVAppState::globalDictString("PLUGIN_PODCAST", "Podcasts"), "Podcasts");
  reinits = 0;
  YVAppState::addGlobalDictComet(
      parseJson(R"json({"data": {"PLUGIN_PODCAST": "Podcasts (server)", "PLAYLIST_INFO": null}})json"));
  EXPECT_EQ(reinits, 1);
  EXPECT_EQ(YVAppState::globalDictString("PLUGIN_PODCAST", ""), "Podcasts (server)");
  EXPECT_FALSE(YVAppState::globalDict().contains("PLAYLIST_INFO"));
  // Malformed replies change nothing and re-initialise nothing.
  YVAppState::addGlobalDictComet(parseJson(R"({"data": [1]})"));
  YVAppState::addGlobalDictComet(Value("text"));
  EXPECT_EQ(reinits, 1);
}

TEST_F(StringTable, PluginStringCommand) {
  EXPECT_EQ(YVAppState::pluginStringTokens().size(), 5u);
  EXPECT_EQ(YVAppState::pluginStringsCommand(),
            parseJson(R"(["getstring","PLUGIN_PODCAST,PLAYLIST_INFO,PLUGIN_ALBUMREVIEW,PLUGIN_ALBUMCREDITS,PLUGIN_BIOGRAPHY"])"));
}

TEST(ShippedStringFile, EveryTokenHasEnglishAndTheModelsTokensAreThere) {
  const auto path = platform::resources::path("strings.txt");
  ASSERT_TRUE(path.has_value());
  const auto parsed = dictionaryFromTabSeparatedFile(*path);
  ASSERT_TRUE(parsed.has_value());
  for (auto it = parsed->begin(); it != parsed->end(); ++it) {
    SCOPED_TRACE(it.key());
    EXPECT_TRUE(it.value().contains("EN"));
  }
  // Tokens that code outside the screens asks the table for by name.
  for (const char* token : {"NOW_PLAYING", "FROM", "ENABLE_AUDIO", "APP_GUIDE", "SETUP_USERNAME", "SETUP_PASSWORD"}) {
    EXPECT_TRUE(parsed->contains(token)) << token;
  }
}

}  // namespace
}  // namespace yarvo
