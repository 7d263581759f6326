// The section index of menus: short menus, numbered blocks, the server's
// own letters and the letters of the rows' labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browse/YVListIndex.h"
#include "browse/YVSortCodes.h"
#include "menus/YVMenu.h"
#include "menus/YVMenuIndex.h"

namespace yarvo {
namespace {

// Rows are built here, handed to YVMenuIndex::make() with a sort code and a row count, and the
// resulting sections compared; a section is a first row, a number of rows and a title. The sort
// code picks the kind of index: numbered blocks, the server's text keys, or the first letters of
// the labels. labelled() makes runs with a shared prefix, so {"apple", 15} gives "apple 0" to
// "apple 14". filledTitles() names sections by position, which works only because letter sections
// stand at the place of their title.
std::vector<Value> labelled(const std::vector<std::pair<std::string, int>>& runs, const char* key = "text") {
  std::vector<Value> rows;
  for (const auto& [prefix, n] : runs) {
    for (int i = 0; i < n; ++i) rows.push_back(Value{{key, prefix + " " + std::to_string(i)}});
  }
  return rows;
}

// The titles of the sections that hold rows, by their place.
std::vector<std::string> filledTitles(const YVMenuIndex& index) {
  std::vector<std::string> out;
  for (size_t s = 0; s < index.sections.size(); ++s) {
    // Section s belongs to title s. Placeholders are passed over here but must stay in the index,
    // or every later section would take the wrong letter.
    if (index.sections[s].count > 0) out.push_back(YVListIndex::letterTitles()[s]);
  }
  return out;
}

TEST(MenuIndex, AShortMenuIsOneSection) {
  const auto rows = labelled({{"Zed", 25}});
  const auto letters = YVMenuIndex::make(rows, SortOrderText, 25, YVMenu::kCompareOptions);
  // The full row of letters is given even though the single section has no title and "Zed" gets no
  // section of its own.
  EXPECT_EQ(letters.titles, YVListIndex::letterTitles());
  ASSERT_EQ(letters.sections.size(), 1u);
  EXPECT_EQ(letters.sections[0], (YVIndexElement{0, 25, std::string()}));

  const auto numbered = YVMenuIndex::make(rows, SortOrderServer, 25, YVMenu::kCompareOptions);
  // The numbered form of a short menu has just the one title "0", not the letters.
  EXPECT_EQ(numbered.titles, std::vector<std::string>{"0"});
  EXPECT_EQ(numbered.sections.size(), 1u);
}

TEST(MenuIndex, LongNumberedMenusAreBlocksOf25Or50) {
  const auto thousandOne = labelled({{"Row", 1001}});
  const auto blocks = YVMenuIndex::make(thousandOne, SortOrderServer, 1001, YVMenu::kCompareOptions);
  // 1001 rows make blocks of 50: twenty full ones and a last block with the single row 1000, so 21
  // in all.
  ASSERT_EQ(blocks.sections.size(), 21u);
  EXPECT_EQ(blocks.sections[1], (YVIndexElement{50, 50, "50"}));
  EXPECT_EQ(blocks.sections[20], (YVIndexElement{1000, 1, "1000"}));
  // The strip shows one dot per block; the first row's number is kept in the section's own title.
  EXPECT_EQ(blocks.titles, std::vector<std::string>(21, "."));

  const auto sixty = YVMenuIndex::make(labelled({{"Row", 60}}), SortOrderNodeWeight, 60, YVMenu::kCompareOptions);
  // 60 rows make blocks of 25, starting at 0, 25 and 50, and the last holds the remaining 10.
  ASSERT_EQ(sixty.sections.size(), 3u);
  EXPECT_EQ(sixty.sections[2], (YVIndexElement{50, 10, "50"}));

  // The count says 40 but there are no rows, so no blocks are made from the count alone.
  EXPECT_TRUE(YVMenuIndex::make({}, SortOrderServer, 40, YVMenu::kCompareOptions).sections.empty());
}

TEST(MenuIndex, TheServersTextKeysMakeOneSectionPerTitle) {
  std::vector<Value> rows;
  for (const char* key : {"A", "C", "Z"}) {
    for (int i = 0; i < 10; ++i) {
      // Some rows carry the key among their parameters.
      rows.push_back(i % 2 ? Value{{"text", "x"}, {"textkey", key}} : Value{{"params", {{"textkey", key}}}});
    }
  }
  const auto index = YVMenuIndex::make(rows, SortOrderTextkey, 30, YVMenu::kCompareOptions);
  // "#" is place 0 and "Z" place 26, so a menu that reaches Z needs 27 sections, whatever lies
  // empty between.
  ASSERT_EQ(index.sections.size(), 27u);
  EXPECT_TRUE(index.sections[0].isPlaceholder());
  EXPECT_EQ(index.sections[1], (YVIndexElement{0, 10, "A"}));
  EXPECT_TRUE(index.sections[2].isPlaceholder());
  // Start rows count only real rows: the placeholder for B takes none, so C begins at row 10,
  // right after A's ten.
  EXPECT_EQ(index.sections[3], (YVIndexElement{10, 10, "C"}));
  EXPECT_EQ(index.sections[26], (YVIndexElement{20, 10, "Z"}));
  EXPECT_EQ(filledTitles(index), (std::vector<std::string>{"A", "C", "Z"}));
}

TEST(MenuIndex, TextKeysCountOnlyTheRowsOfTheRowCount) {
  std::vector<Value> rows;
  for (int i = 0; i < 40; ++i) rows.push_back(Value{{"textkey", i < 20 ? "B" : "D"}});
  // 30 rows counted: the last ten are not indexed yet.
  const auto index = YVMenuIndex::make(rows, SortOrderTextkey, 30, YVMenu::kCompareOptions);
  int indexed = 0;
  for (const auto& s : index.sections) indexed += s.count;
  // All 20 B rows and the first 10 of the 20 D rows are indexed; a section reaching past the count
  // would point at rows not counted yet.
  EXPECT_EQ(indexed, 30);
  EXPECT_EQ(filledTitles(index), (std::vector<std::string>{"B", "D"}));
}

TEST(MenuIndex, LabelsMakeLetterSectionsWithPlaceholders) {
  const auto rows = labelled({{"apple", 15}, {"Cherry", 15}});
  const auto index = YVMenuIndex::make(rows, SortOrderText, 30, YVMenu::kCompareOptions);
  EXPECT_EQ(index.titles, YVListIndex::letterTitles());
  // The index ends at the last letter in use: "#", A, B and C, with "#" and B as placeholders. The
  // small letter of "apple" still falls under A.
  ASSERT_EQ(index.sections.size(), 4u);
  EXPECT_TRUE(index.sections[0].isPlaceholder());
  EXPECT_EQ(index.sections[1], (YVIndexElement{0, 15, "A"}));
  EXPECT_TRUE(index.sections[2].isPlaceholder());
  EXPECT_EQ(index.sections[3], (YVIndexElement{15, 15, "C"}));

  // Digits and other characters stay under "#"; only the first word counts.
  const auto mixed = labelled({{"12 Steps", 3}, {"#hash", 2}, {"Blue Zebra", 26}});
  const auto byWord = YVMenuIndex::make(mixed, SortOrderText, 31, YVMenu::kCompareOptions);
  ASSERT_GE(byWord.sections.size(), 3u);
  // Three rows with digits and two with "#" share the first section, so B starts at row 5.
  EXPECT_EQ(byWord.sections[0], (YVIndexElement{0, 5, "#"}));
  EXPECT_EQ(byWord.sections[2], (YVIndexElement{5, 26, "B"}));
}

TEST(MenuIndex, RowsBeyondZAllGoToZ) {
  // Labels under another key than the code's: one section of every row.
  const auto rows = labelled({{"Alpha", 10}, {"Zulu", 20}});
  // SortOrderName reads the "name" key, but these rows have only "text", so no letters can be
  // found.
  const auto index = YVMenuIndex::make(rows, SortOrderName, 30, YVMenu::kCompareOptions);
  ASSERT_EQ(index.sections.size(), 1u);
  EXPECT_EQ(index.sections[0].count, 30);
  const auto named = YVMenuIndex::make(labelled({{"Alpha", 10}, {"Zulu", 20}}, "name"), SortOrderName, 30,
                                       YVMenu::kCompareOptions);
  ASSERT_EQ(named.sections.size(), 27u);
  // With the labels under "name" the same rows split: Alpha takes rows 0 to 9 and Zulu the 20 from
  // row 10.
  EXPECT_EQ(named.sections[26], (YVIndexElement{10, 20, "Z"}));
}

}  // namespace
}  // namespace yarvo
