/*
 * Builds section indexes over lists and checks where each section starts, how many rows it holds
 * and what it is called. Depending on sort code and length, a list gets a single section, letter
 * sections with "#" in front, or numbered blocks. makeRuns instead groups equal neighbours and,
 * given enough runs, adds a meta index whose positions count runs, not rows. Some tests refill the
 * same index object, so a build has to replace what the one before left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browse/YVIgnoredArticles.h"
#include "browse/YVListComparator.h"
#include "browse/YVListEntries.h"
#include "browse/YVListIndex.h"
#include "browse/YVSortCodes.h"

namespace yarvo {
namespace {

namespace opt = YVCompareOptions;

using Sections = std::vector<YVIndexElement>;

YVIndexElement at(int32_t first, int32_t count, const std::string& key) { return {first, count, key}; }
// Stands for a letter without entries. It keeps the later letters in fixed slots, "#" at 0, A at 1
// and Z at 26, so a letter's slot follows from its place in the alphabet.
const YVIndexElement kPlaceholder = YVIndexElement::placeholder();

std::vector<Value> entriesUnder(const std::string& key, const std::vector<std::string>& values) {
  std::vector<Value> out;
  for (const auto& v : values) out.push_back({{key, v}});
  return out;
}

// Pads a list past the short-list size with entries from "Zz" on.
std::vector<std::string> padded(std::vector<std::string> values, size_t total = 30) {
  while (values.size() < total) values.push_back("Zz " + std::to_string(values.size()));
  return values;
}

struct IndexFixture : testing::Test {
  YVIgnoredArticles articles{{"The", "A"}};
  YVListIndex index;

  // No sort is called here, so each test must hand over its entries in the order it wants indexed.
  YVListEntries listOf(int32_t code, std::vector<Value> items) {
    YVListEntries entries(YVListComparator::forCode(code, opt::OwnQuery, articles, "en"));
    entries.append(std::move(items));
    return entries;
  }

  // The total is passed apart from the entries, because it may differ from the number held.
  void make(int32_t code, std::vector<Value> items, int32_t numentries) {
    index.make(code, listOf(code, std::move(items)), numentries);
  }

  // Stores the names under the key that belongs to this code's index; under another key the
  // sections would not see them.
  void letters(const std::vector<std::string>& albums, int32_t code = SortOrderAlbum) {
    make(code, entriesUnder(YVSortCodes::indexKey(code), albums), static_cast<int32_t>(albums.size()));
  }

  void runs(std::vector<Value> tracks) { index.makeRuns(listOf(SortOrderAlbum, std::move(tracks))); }
};

TEST_F(IndexFixture, LetterIndexTestsEveryEntryFromTheFirst) {
  letters(padded({"Apple", "Berry", "Cherry", "Damson"}));
  const Sections& s = index.sections();
  ASSERT_EQ(s.size(), 27u);
  EXPECT_EQ(s[0], kPlaceholder);   // "#"
  EXPECT_EQ(s[1], at(0, 1, "A"));  // Apple under A, not B
  EXPECT_EQ(s[2], at(1, 1, "B"));
  EXPECT_EQ(s[3], at(2, 1, "C"));
  EXPECT_EQ(s[4], at(3, 1, "D"));
  for (size_t i = 5; i < 26; ++i) EXPECT_EQ(s[i], kPlaceholder) << i;
  EXPECT_EQ(s[26], at(4, 26, "Z"));
  EXPECT_TRUE(index.ownTitles().empty());
}

TEST_F(IndexFixture, DigitsStayUnderHashAndTheRestFromZOnInTheLast) {
  // Nine names and 17 fillers: rows 6 to 25 hold Zappa, Zoo, the Japanese name and the fillers, 20
  // in all, since the last section takes everything after its first entry.
  letters(padded(
      {"10cc", "2Pac", "Abba", "\xC3\x84rzte", "Bach", "The Wall", "Zappa", "Zoo", "\xE6\x97\xA5\xE6\x9C\xAC"}, 26));
  const Sections& s = index.sections();
  ASSERT_EQ(s.size(), 27u);
  EXPECT_EQ(s[0], at(0, 2, "#"));
  EXPECT_EQ(s[1], at(2, 2, "A"));  // Ärzte files with its base letter
  EXPECT_EQ(s[2], at(4, 1, "B"));
  EXPECT_EQ(s[23], at(5, 1, "W"));   // The Wall under W: the article is skipped
  EXPECT_EQ(s[26], at(6, 20, "Z"));  // Zappa and everything after it
}

TEST_F(IndexFixture, NonLetterInitialAfterDigitsDoesNotMoveTheTitles) {
  letters(padded({"1999", "\xC3\x84rzte", "Bach"}));
  // A count of 2 would mean that Ä was taken for a sign and not for a letter.
  EXPECT_EQ(index.sections()[0], at(0, 1, "#"));
  EXPECT_EQ(index.sections()[1], at(1, 1, "A"));
}

// Letters without a decomposition file where the collation puts them: Æ
// under A, Ł under L, Ø and Œ under O, each here the first of its title.
TEST_F(IndexFixture, LettersWithoutADecompositionFileUnderTheirBaseLetter) {
  // The fourth literal is split before its d because a hex escape takes in all hex digits that
  // follow: unsplit, the d would become part of the escape before it and not a letter of the word.
  const std::vector<std::string> words = {"1999", "\xC3\x86r\xC3\xB8", "Bach", "\xC5\x81\xC3\xB3" "d\xC5\xBA",
                                          "\xC3\x98resund", "\xC5\x92uvre", "Pink"};
  for (const int32_t code : {int32_t{SortOrderAlbum}, int32_t{SortOrderTextkey}}) {
    SCOPED_TRACE(code);
    // Each word goes under both keys, so the same sections are expected whichever key the code
    // reads.
    std::vector<Value> items;
    for (const auto& w : padded(words)) items.push_back({{"album", w}, {"textkey", w}});
    make(code, items, 30);
    const Sections& s = index.sections();
    ASSERT_EQ(s.size(), 27u);
    EXPECT_EQ(s[0], at(0, 1, "#"));
    EXPECT_EQ(s[1], at(1, 1, "A"));
    EXPECT_EQ(s[2], at(2, 1, "B"));
    EXPECT_EQ(s[12], at(3, 1, "L"));
    EXPECT_EQ(s[15], at(4, 2, "O"));
    EXPECT_EQ(s[16], at(6, 1, "P"));
  }
  // The meta index over runs files them alike.
  runs(entriesUnder("album", {"Abba", "Bach", "Cash", "Dylan", "Eno", "Fripp", "Gabriel",
                              "\xC5\x81\xC3\xB3" "d\xC5\xBA", "\xC3\x98resund", "\xC5\x92uvre", "Pink"}));
  const Sections& meta = index.metaIndex();
  // The last of the eleven runs falls under P, the sixteenth letter, and the index ends there: 16
  // letters and "#" make 17. Its positions are run numbers.
  ASSERT_EQ(meta.size(), 17u);
  EXPECT_EQ(meta[12], at(7, 1, "L"));
  EXPECT_EQ(meta[15], at(8, 2, "O"));
  EXPECT_EQ(meta[16], at(10, 1, "P"));
}

TEST_F(IndexFixture, ServerIndexReadsTextkeyWithoutArticles) {
  std::vector<Value> entries;
  for (const auto& [name, key] :
       std::vector<std::pair<std::string, std::string>>{{"Abbey Road", "A"}, {"The Band", "The Band"}, {"Wall", "W"}}) {
    entries.push_back({{"album", name}, {"textkey", key}});
  }
  while (entries.size() < 30) entries.push_back({{"album", "x"}, {"textkey", "X"}});
  make(SortOrderTextkey, entries, 30);
  EXPECT_EQ(index.sections()[1], at(0, 1, "A"));
  EXPECT_EQ(index.sections()[20], at(1, 1, "T"));  // "The" is not skipped here
  EXPECT_EQ(index.sections()[23], at(2, 1, "W"));
  EXPECT_EQ(index.sections()[24], at(3, 27, "X"));
}

TEST_F(IndexFixture, LowerCaseSingleLetterFilesUnderItsTitle) {
  letters(padded({"Abba", "b", "Bach"}));
  EXPECT_EQ(index.sections()[1], at(0, 1, "A"));
  EXPECT_EQ(index.sections()[2], at(1, 2, "B"));
}

TEST_F(IndexFixture, ShortListIsOneSectionClampedToTheEntriesHeld) {
  const auto five = entriesUnder("album", {"e", "d", "c", "b", "a"});
  struct Case {
    int32_t code;
    int32_t numentries;
    int32_t count;
    std::vector<std::string> titles;
  };
  // Each count is numentries held between 0 and the five entries: 20 gives 5, 3 stays 3, and -1
  // gives 0 with the section still present. Only the numbered code adds a title.
  for (const Case& c : std::vector<Case>{{SortOrderAlbum, 5, 5, {}},
                                         {SortOrderAlbum, 20, 5, {}},
                                         {SortOrderAlbum, -1, 0, {}},
                                         {SortOrderTracknum, 25, 5, {"0"}},
                                         {SortOrderTracknum, 3, 3, {"0"}}}) {
    make(c.code, five, c.numentries);
    EXPECT_EQ(index.sections(), (Sections{at(0, c.count, "")})) << c.numentries;
    EXPECT_EQ(index.ownTitles(), c.titles);
  }
}

TEST_F(IndexFixture, NumberedBlocksOf25And50) {
  std::vector<Value> entries(26, Value{{"album", "x"}});
  make(SortOrderTracknum, entries, 26);
  EXPECT_EQ(index.ownTitles(), (std::vector<std::string>{"0", " ."}));
  EXPECT_EQ(index.sections(), (Sections{at(0, 25, "0"), at(25, 1, "25")}));

  entries.resize(1001, Value{{"album", "x"}});
  make(SortOrderNew, entries, 1001);
  ASSERT_EQ(index.sections().size(), 21u);
  EXPECT_EQ(index.sections()[1], at(50, 50, "50"));
  EXPECT_EQ(index.sections()[20], at(1000, 1, "1000"));
  // In these titles a block that starts at a full hundred shows the number of hundreds: rows 0,
  // 100 and 200 give "0", "1" and "2", with " ." for the blocks at 50 and 150.
  EXPECT_EQ(std::vector<std::string>(index.ownTitles().begin(), index.ownTitles().begin() + 5),
            (std::vector<std::string>{"0", " .", "1", " .", "2"}));

  // The expected total is known before the entries arrive.
  make(SortOrderServer, {}, 500);
  EXPECT_TRUE(index.sections().empty());
  EXPECT_TRUE(index.ownTitles().empty());
}

TEST_F(IndexFixture, RunsOfEqualValues) {
  const auto tracks = entriesUnder("album", {"X", "X", "Y", "y", "Y", "Z"});
  runs(tracks);
  EXPECT_EQ(index.sections(), (Sections{at(0, 2, "X"), at(2, 3, "Y"), at(5, 1, "Z")}));
  EXPECT_EQ(index.ownTitles(), (std::vector<std::string>{" .", " .", " ."}));
  // Three runs are too few for a meta index; the ten in MetaIndexOverTheRuns get one.
  EXPECT_TRUE(index.metaIndex().empty());

  // Articles are skipped when runs are compared but kept in the name, which is the first entry's
  // own text.
  runs(entriesUnder("album", {"The Wall", "Wall", "Other"}));
  EXPECT_EQ(index.sections(), (Sections{at(0, 2, "The Wall"), at(2, 1, "Other")}));

  // A number and a missing key both read as empty text here, so they form one run; the comparator,
  // by contrast, takes 7 as "7".
  std::vector<Value> mixed = {{{"album", 3}}, {{"title", "no album"}}, {{"album", "A"}}};
  runs(mixed);
  EXPECT_EQ(index.sections(), (Sections{at(0, 2, ""), at(2, 1, "A")}));

  // Building from nothing has to clear the sections left by the build before.
  runs({});
  EXPECT_TRUE(index.sections().empty());
  EXPECT_TRUE(index.ownTitles().empty());
  EXPECT_TRUE(index.metaIndex().empty());
}

TEST_F(IndexFixture, MetaIndexOverTheRuns) {
  const auto tracks =
      entriesUnder("album", {"Bach", "Beck", "Cash", "Dylan", "Eno", "Fripp", "Gabriel", "Hendrix", "Idol", "Jackson"});
  runs(tracks);
  ASSERT_EQ(index.sections().size(), 10u);
  const Sections& meta = index.metaIndex();
  ASSERT_EQ(meta.size(), 11u);
  EXPECT_EQ(meta[0], kPlaceholder);
  EXPECT_EQ(meta[1], kPlaceholder);
  EXPECT_EQ(meta[2], at(0, 2, "B"));
  EXPECT_EQ(meta[3], at(2, 1, "C"));
  EXPECT_EQ(meta[10], at(9, 1, "J"));

  // Any word is compared, and from "Z" on every run lands in the last one.
  runs(entriesUnder("album", {"1", "2", "3", "4", "5", "6", "7", "The Zombies", "Zz", "\xC3\x96"}));
  // The digits are runs 0 to 6. "The Zombies" opens Z at run 7 because its article is skipped, and
  // Ö stays there although its base letter is O.
  EXPECT_EQ(index.metaIndex().front(), at(0, 7, "#"));
  EXPECT_EQ(index.metaIndex().back(), at(7, 3, "Z"));
  EXPECT_EQ(index.metaIndex().size(), 27u);
}

TEST_F(IndexFixture, TablePositionsAndRows) {
  // Rows 0 and 1 fall under A, row 2 under B, row 3 under M and rows 4 to 29 under Z. Section 1,
  // row 1 is therefore list row 0 + 1.
  letters(padded({"Apple", "Avocado", "Berry", "Melon"}));
  // With offset the table has one extra section in front.
  EXPECT_EQ(index.rowForIndexPath({2, 1}, true, 30, 30), 1);
  EXPECT_EQ(index.rowForIndexPath({1, 1}, false, 30, 30), 1);
  EXPECT_EQ(index.rowForIndexPath({2, 0}, false, 30, 30), 2);
  EXPECT_EQ(index.rowForIndexPath({0, 0}, true, 30, 30), -1);   // the extra section
  EXPECT_EQ(index.rowForIndexPath({0, 0}, false, 30, 30), -1);  // placeholder "#"
  EXPECT_EQ(index.rowForIndexPath({0, 1}, false, 30, 30), -1);  // placeholder rows do not exist
  EXPECT_EQ(index.rowForIndexPath({1, 2}, false, 30, 30), -1);  // past the section
  EXPECT_EQ(index.rowForIndexPath({27, 0}, false, 30, 30), -1);
  // The last two arguments are the entries held and the total reported, and both limit the result.
  // Row 20 of Z is list row 24, within the 30 reported but past the 10 held.
  EXPECT_EQ(index.rowForIndexPath({1, 0}, false, 30, 0), -1);     // nothing reported
  EXPECT_EQ(index.rowForIndexPath({1, 0}, false, 0, 30), -1);     // nothing held
  EXPECT_EQ(index.rowForIndexPath({26, 20}, false, 10, 30), -1);  // beyond the entries held

  EXPECT_EQ(index.indexPathForRow(1, false), (YVTablePosition{1, 1}));
  EXPECT_EQ(index.indexPathForRow(3, true), (YVTablePosition{14, 0}));
  EXPECT_EQ(index.indexPathForRow(29, false), (YVTablePosition{26, 25}));
  EXPECT_FALSE(index.indexPathForRow(30, false));
  EXPECT_FALSE(index.indexPathForRow(-1, false));
  for (int32_t row = 0; row < 30; ++row) {
    const auto pos = index.indexPathForRow(row, true);
    ASSERT_TRUE(pos);
    EXPECT_EQ(index.rowForIndexPath(*pos, true, 30, 30), row);
  }
}

TEST_F(IndexFixture, HasSectionForKey) {
  // Entries that end at "M".
  auto entries = entriesUnder("album", {"Apple", "Berry", "Melon"});
  // Filling up with "Melon" lets the sections end at M, slot 13. Q would be slot 17, past the end,
  // and must still get a plain false.
  entries.resize(26, Value{{"album", "Melon"}});
  make(SortOrderAlbum, entries, 26);
  EXPECT_TRUE(index.hasSectionForKey("A"));
  EXPECT_TRUE(index.hasSectionForKey("M"));
  EXPECT_FALSE(index.hasSectionForKey("#"));  // a placeholder
  EXPECT_FALSE(index.hasSectionForKey("C"));
  EXPECT_FALSE(index.hasSectionForKey("Q"));  // beyond the sections
  EXPECT_FALSE(index.hasSectionForKey("a"));
  EXPECT_FALSE(index.hasSectionForKey("AB"));
}

TEST(SortCodes, TablesAndTags) {
  EXPECT_EQ(YVSortCodes::sortKey(SortOrderArtist), "artflow");
  EXPECT_EQ(YVSortCodes::indexKey(SortOrderPlaylistIndex), "playlist index");
  EXPECT_EQ(YVSortCodes::sortArray(SortOrderNodeWeight), (std::vector<std::string>{"node", "weight"}));
  EXPECT_TRUE(YVSortCodes::sortArray(SortOrderServer).empty());
  EXPECT_EQ(YVSortCodes::sortKey(3), "");
  for (int32_t code : {2, 64, 4096, 0x40000, 0x80000, 0x100000, 0x200000}) {
    EXPECT_TRUE(YVSortCodes::hasNumericIndex(code)) << code;
  }
  for (int32_t code : {1, 4, 8, 16, 32, 128, 256, 512, 2048, 0x2000, 0x4000, 0x8000, 0x10000, 0x20000}) {
    EXPECT_FALSE(YVSortCodes::hasNumericIndex(code)) << code;
  }
  // Tags match with their case, so "Album" is unknown. The unknown tags here, the empty string,
  // the number and null among them, give 0x200000.
  const std::vector<std::pair<Value, int32_t>> tags = {
      {"artflow", 4}, {"artistalbum", 4},  {"title", 16},  {"tracknum", 64}, {"album", 1},
      {"new", 2},     {"Album", 0x200000}, {"", 0x200000}, {1, 0x200000},    {Value(), 0x200000}};
  for (const auto& [tag, code] : tags) EXPECT_EQ(YVSortCodes::sortFromTag(tag), code) << tag.dump();
}

TEST(SortCodes, ServerIndexTest) {
  std::vector<Value> page = entriesUnder("album", {"a", "b", "c", "d", "e"});
  page[3]["textkey"] = "D";
  // The given position is held to the last entry: 3 finds the textkey, while 5 becomes 4, an entry
  // without one. Tracknum keeps its code even though entry 3 has a textkey.
  EXPECT_EQ(YVSortCodes::afterServerIndexTest(SortOrderAlbum, page, 3), SortOrderTextkey);
  EXPECT_EQ(YVSortCodes::afterServerIndexTest(SortOrderTracknum, page, 3), SortOrderTracknum);
  EXPECT_EQ(YVSortCodes::afterServerIndexTest(SortOrderAlbum, page, 5), SortOrderAlbum);  // probes the last entry
  // A short page probes its last entry; an empty one nothing.
  std::vector<Value> two = {page[0], page[3]};
  EXPECT_EQ(YVSortCodes::afterServerIndexTest(SortOrderArtflow, two, 3), SortOrderTextkey);
  EXPECT_EQ(YVSortCodes::afterServerIndexTest(SortOrderArtflow, {}, 3), SortOrderArtflow);
  // Only a key named textkey counts; the same word as a plain string or inside an array must not.
  std::vector<Value> notDicts = {Value("textkey"), Value::array({"textkey"})};
  EXPECT_EQ(YVSortCodes::afterServerIndexTest(SortOrderAlbum, notDicts, 3), SortOrderAlbum);
}

}  // namespace
}  // namespace yarvo
