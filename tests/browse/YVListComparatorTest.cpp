/*
 * Sorts small lists of entries by sort code, options, ignored articles and locale, and checks the
 * order that comes out. A comparator gives its answer in two ways: compare takes two entries
 * directly, while sortKey turns one entry into bytes that need no second entry. The option table
 * checks pairs both ways; whole lists go through YVListSorter::sortNow, which sorts in place, and
 * are read back as strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browse/YVCollation.h"
#include "browse/YVIgnoredArticles.h"
#include "browse/YVListComparator.h"
#include "browse/YVListSorter.h"
#include "browse/YVSortCodes.h"

namespace yarvo {
namespace {

namespace opt = YVCompareOptions;

// Compare functions promise only the sign of their result, so it is cut down to -1, 0 or 1 before
// the test for equality.
int sign(int v) { return (v > 0) - (v < 0); }

// A null name leaves the key out while an empty string keeps it, so the tables can test both
// cases.
Value album(const Value& name) {
  Value e = Value::object();
  if (!name.is_null()) e["album"] = name;
  return e;
}

std::vector<std::string> albumsOf(const std::vector<Value>& entries, const std::string& key = "album") {
  std::vector<std::string> out;
  for (const Value& e : entries) out.push_back(YVListComparator::entryText(e, key));
  return out;
}

struct OptionCase {
  uint32_t options;
  Value a;  // null: the key is absent
  Value b;
  int expected;  // sign of compare(a, b)
};

// Every row is checked twice: by comparing the entries directly and by
// comparing their precomputed keys byte by byte, which must agree.
TEST(ListComparator, OptionBitsDecideTheOrder) {
  // Without Numeric, "Track 9" sorts after "Track 10" because 9 is greater than 1 at the first
  // differing character; with it, 9 is less than 10. "Track 010" then counts as 10 and follows
  // "Track 9", though as text its 0 would put it first.
  const std::vector<OptionCase> cases = {
      // case
      {0, "apple", "Apple", -1},
      {opt::CaseInsensitive, "apple", "Apple", 0},
      {opt::CaseInsensitive, "apple", "BANANA", -1},
      {opt::CaseInsensitive | opt::ForcedOrdering, "apple", "Apple", -1},
      {opt::CaseInsensitive | opt::ForcedOrdering, "Apple", "apricot", -1},  // letters decide before case
      // numbers
      {0, "Track 9", "Track 10", 1},
      {opt::Numeric, "Track 9", "Track 10", -1},
      {opt::Numeric, "Track 010", "Track 9", 1},
      {opt::Numeric, "1999", "2001", -1},
      // diacritics
      {opt::CaseInsensitive, "\xC3\x84rzte", "Arzte", 1},
      {opt::DiacriticInsensitive | opt::CaseInsensitive, "\xC3\x84rzte", "arzte", 0},
      {opt::DiacriticInsensitive, "\xC3\xA4rzte", "arzte", 0},
      {opt::DiacriticInsensitive, "\xC3\xA4rzte", "Arzte", -1},  // case still counts
      {opt::FromMaster, "\xC3\x89l\xC3\xA9phant", "ELEPHANT", 0},
      {opt::OwnQuery, "\xC3\x84rzte", "Arzte", 1},
      {opt::OwnQuery, "\xC3\x84rzte", "Arzu", -1},  // the letters decide before the diacritic
      // empty and absent values
      {opt::OwnQuery, "", "A", -1},
      {opt::OwnQuery, Value(), "", 0},
      {opt::OwnQuery, Value(), "A", -1},
      {opt::OwnQuery, 7, "7", 0},  // a number reads as its text
      {opt::OwnQuery, 10, "9", 1},
  };
  for (const OptionCase& c : cases) {
    const YVListComparator comparator({"album"}, "album", c.options, {}, "en");
    const Value a = album(c.a);
    const Value b = album(c.b);
    SCOPED_TRACE(std::to_string(c.options) + ": " + c.a.dump() + " vs " + c.b.dump());
    EXPECT_EQ(sign(comparator.compare(a, b)), c.expected);
    // A result of 0 demands identical keys: under CaseInsensitive, "apple" and "Apple" must give
    // the same bytes, not just neighbouring ones.
    EXPECT_EQ(sign(comparator.sortKey(a).compare(comparator.sortKey(b))), c.expected);
  }
}

TEST(ListComparator, LeadingArticlesAreSkippedExactly) {
  const YVIgnoredArticles articles({"The", "A"});
  struct Case {
    std::string text;
    std::string stripped;
    std::string word;
  };
  // Articles are dropped one after another, so "A The Band" loses two words. In "The  Double" only
  // one space goes with the article; the second stays in front, which makes the next word empty
  // and ends the stripping.
  const std::vector<Case> cases = {
      {"The Wind Band", "Wind Band", "Wind"},
      {"The", "The", "The"},                      // the last word always stays
      {"the Wind Band", "the Wind Band", "the"},  // articles match case-sensitively
      {"A The Band", "Band", "Band"},
      {"The A", "A", "A"},
      {"Theatre Of Hate", "Theatre Of Hate", "Theatre"},
      {"The  Double", " Double", ""},  // split at single spaces: an empty word is no article
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(articles.strip(c.text), c.stripped) << c.text;
    EXPECT_EQ(articles.indexWord(c.text), c.word) << c.text;
  }

  const YVListComparator comparator({"album"}, "album", opt::OwnQuery, articles, "en");
  EXPECT_EQ(comparator.sortKey(album("The Wind Band")), comparator.sortKey(album("Wind Band")));
  EXPECT_LT(comparator.sortKey(album("The Wind Band")), comparator.sortKey(album("Xylophone")));
  // This line proves the skipping: with its article the name would sort under T, before "Union",
  // while it would precede "Xylophone" either way.
  EXPECT_GT(comparator.sortKey(album("The Wind Band")), comparator.sortKey(album("Union")));
  EXPECT_NE(comparator.sortKey(album("the Wind Band")), comparator.sortKey(album("Wind Band")));

  // The number in the array does not keep "Die" from being read. A bare string is not taken as a
  // list of one article.
  const YVIgnoredArticles fromServer = YVIgnoredArticles::fromValue(Value::array({"The", 3, "Die"}));
  EXPECT_TRUE(fromServer.contains("Die"));
  EXPECT_TRUE(YVIgnoredArticles::fromValue("The").empty());
}

TEST(ListComparator, AlbumThenTrackNumberThenTitle) {
  const auto comparator = YVListComparator::forCode(SortOrderAlbumTracknum, opt::OwnQuery, {}, "en");
  std::vector<Value> tracks = {
      {{"album", "Beta"}, {"tracknum", "1"}, {"title", "b1"}},
      {{"album", "Alpha"}, {"tracknum", "10"}, {"title", "a10"}},
      {{"album", "Alpha"}, {"tracknum", 2}, {"title", "a2"}},
      {{"album", "Alpha"}, {"tracknum", "2"}, {"title", "a2 again"}},
      {{"album", "Alpha"}, {"title", "no number"}},
      {{"album", "Alpha"}, {"tracknum", "-1"}, {"title", "negative"}},
  };
  // Track numbers compare as numbers even when stored as text, so "10" follows 2. The track
  // without a number lands between -1 and 2, where 0 would be.
  YVListSorter::sortNow(tracks, *comparator);
  EXPECT_EQ(albumsOf(tracks, "title"),
            (std::vector<std::string>{"negative", "no number", "a2", "a2 again", "a10", "b1"}));
}

TEST(ListComparator, ArtflowOrdersByArtistYearAlbum) {
  const auto comparator = YVListComparator::forCode(SortOrderArtflow, opt::OwnQuery, {}, "en");
  std::vector<Value> albums = {
      {{"artist", "Can"}, {"year", 1971}, {"album", "Tago Mago"}},
      {{"artist", "Can"}, {"year", "1969"}, {"album", "Monster Movie"}},
      {{"artist", "Beck"}, {"year", 1996}, {"album", "Odelay"}},
      {{"artist", "Can"}, {"year", 1971}, {"album", "Soundtracks"}},
  };
  // The year 1969 is text and the others are numbers, yet it must come before 1971. The two Can
  // albums of 1971 tie on artist and year, so the album name decides.
  YVListSorter::sortNow(albums, *comparator);
  EXPECT_EQ(albumsOf(albums), (std::vector<std::string>{"Odelay", "Monster Movie", "Soundtracks", "Tago Mago"}));
}

TEST(ListComparator, CollationFollowsTheLocale) {
  std::vector<Value> names = {album("Zebra"), album("\xC3\x84rzte"),   album("Bach"),
                              album("Arzt"),  album("\xC3\x96lkrise"), album("Ofen")};
  // sortNow changes its argument, so each locale gets a copy. In German the letters decide before
  // the dots: "Ärzte" follows "Arzt" as the longer word, and "Ölkrise" follows "Ofen" because l
  // comes after f.
  std::vector<Value> german = names;
  YVListSorter::sortNow(german, YVListComparator({"album"}, "album", opt::OwnQuery, {}, "de"));
  EXPECT_EQ(albumsOf(german),
            (std::vector<std::string>{"Arzt", "\xC3\x84rzte", "Bach", "Ofen", "\xC3\x96lkrise", "Zebra"}));
  // Swedish files the letters with dots after Z.
  std::vector<Value> swedish = names;
  YVListSorter::sortNow(swedish, YVListComparator({"album"}, "album", opt::OwnQuery, {}, "sv"));
  EXPECT_EQ(albumsOf(swedish),
            (std::vector<std::string>{"Arzt", "Bach", "Ofen", "Zebra", "\xC3\x84rzte", "\xC3\x96lkrise"}));
}

// The C locale (a process started without a language) would put every
// capital before every small letter; it orders as the root does.
TEST(ListComparator, CLocaleIgnoresCaseLikeTheRoot) {
  std::vector<Value> names = {album("Wind"), album("apple"), album("Xylophone"), album("banana")};
  // Comparing bytes would give Wind, Xylophone, apple, banana; the empty locale name must not lead
  // to that either.
  for (const char* locale : {"en_US_POSIX", ""}) {
    std::vector<Value> sorted = names;
    YVListSorter::sortNow(sorted, YVListComparator({"album"}, "album", opt::OwnQuery, {}, locale));
    EXPECT_EQ(albumsOf(sorted), (std::vector<std::string>{"apple", "banana", "Wind", "Xylophone"})) << locale;
  }
}

// The precomputed keys order a mixed fixture exactly as the direct
// comparison does, over several keys, articles and bad UTF-8.
TEST(ListComparator, KeyOrderAgreesWithDirectComparison) {
  const std::vector<std::string> names = {
      "The Beatles", "beatles", "Beatles", "10cc",  "9 Lives", "Ärzte",   "arzte",    "Zoë",      "Zoe",          "",
      "A Tribe",     "Tribe",   "Ölkrise", "Œuvre", "日本",    "Track 2", "Track 10", "Track 02", "\xFF\xFE bad", "The",
      "the the",     "Ça va",   "Ca va",   "ß",     "ss"};
  std::vector<Value> entries;
  for (size_t i = 0; i < names.size(); ++i) {
    // Artists run forwards through the names and albums backwards, while the year cycles from 1990
    // to 1992. Where case and articles are ignored, "The Beatles", "beatles" and "Beatles" tie as
    // artists, and their three different years decide.
    entries.push_back(
        {{"artist", names[i]}, {"year", static_cast<int>(i % 3) + 1990}, {"album", names[names.size() - 1 - i]}});
  }
  for (uint32_t options : {0u, opt::CaseInsensitive, opt::FromMaster, opt::OwnQuery, opt::DiacriticInsensitive}) {
    const YVListComparator comparator(YVSortCodes::sortArray(SortOrderArtflow), "artist", options,
                                      YVIgnoredArticles({"The", "A"}), "de");
    std::vector<Value> sorted = entries;
    YVListSorter::sortNow(sorted, comparator);
    for (size_t i = 1; i < sorted.size(); ++i) {
      EXPECT_LE(comparator.compare(sorted[i - 1], sorted[i]), 0)
          << options << ": " << sorted[i - 1].dump() << " before " << sorted[i].dump();
    }
  }
}

TEST(ListComparator, NoSortKeysKeepsTheServerOrder) {
  const auto comparator = YVListComparator::forCode(SortOrderTracknum, opt::OwnQuery, {}, "en");
  EXPECT_FALSE(comparator->hasSortKeys());
  std::vector<Value> entries = {album("C"), album("A"), album("B")};
  // The input is not in alphabetical order, so a sort by album would show up here as A, B, C.
  YVListSorter::sortNow(entries, *comparator);
  EXPECT_EQ(albumsOf(entries), (std::vector<std::string>{"C", "A", "B"}));
}

}  // namespace
}  // namespace yarvo
