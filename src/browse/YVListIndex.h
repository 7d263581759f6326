#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "browse/YVCollation.h"
#include "browse/YVIgnoredArticles.h"
#include "browse/YVIndexElement.h"
#include "platform/foundation/Value.h"

namespace yarvo {

// A position in a table: a section and a row in it.
struct YVTablePosition {
  int32_t section = 0;
  int32_t row = 0;
  bool operator==(const YVTablePosition&) const = default;
};

// The table sections of a list and the titles of its index column, and the
// conversions between table positions and list rows. Built on the main
// thread from the list's entries after every change; plain data.
//
// Kinds of index: letters (one section per title "#", "A" .. "Z" reached,
// in the order of the sorted entries), numbered blocks of 25 or 50 rows,
// runs of equal values (track lists) with a letter meta index over the
// runs, and one section for a short list.
class YVListIndex final {
 public:
  // The 27 letter titles "#", "A", ..., "Z".
  static const std::vector<std::string>& letterTitles();

  // Rebuilds the index for a list with the given sort code: numbered blocks
  // or letters of the entries' indexKey for lists whose expected total
  // (numentries) is above 25, else one section. The collation is the list's
  // (its forced-ordering bit plays no part in finding sections); for the
  // server's index (0x10000) no word counts as an article.
  void make(int32_t code, std::span<const Value> entries, int32_t numentries, const YVCollation& collation,
            const YVIgnoredArticles& articles);

  // Rebuilds a track list's index: one section per run of consecutive
  // entries whose values under indexKey are equal without leading articles
  // and without regard to case (each titled " ." and keyed by the run's
  // first value), and, with more than 9 runs, the letter meta index over
  // the runs' keys.
  void makeRuns(std::span<const Value> entries, const std::string& indexKey, const YVCollation& collation,
                const YVIgnoredArticles& articles);

  void clear();

  const std::vector<YVIndexElement>& sections() const { return m_sections; }
  // The list's own titles (numbered and run indexes); empty for letters.
  const std::vector<std::string>& ownTitles() const { return m_ownTitles; }
  // Letter ranges over the sections; empty when there is none.
  const std::vector<YVIndexElement>& metaIndex() const { return m_meta; }

  // The list row at a table position; -1 when there is none. With offset
  // the table shows one extra section in front of the list's sections.
  // entriesHeld bounds the row; numentries 0 or below means no rows.
  int32_t rowForIndexPath(YVTablePosition position, bool offset, size_t entriesHeld, int32_t numentries) const;
  // The table position of a list row; nothing when no section holds it.
  std::optional<YVTablePosition> indexPathForRow(int32_t row, bool offset) const;
  // Whether the letter title's section (by its place among the 27 titles)
  // exists and has rows; false for any other text.
  bool hasSectionForKey(const std::string& title) const;

 private:
  void makeNumbered(size_t entryCount);
  void makeLetters(std::span<const Value> entries, const std::string& indexKey, const YVCollation& collation,
                   const YVIgnoredArticles& articles);
  void makeMeta(const YVCollation& collation, const YVIgnoredArticles& articles);

  std::vector<YVIndexElement> m_sections;
  std::vector<std::string> m_ownTitles;
  std::vector<YVIndexElement> m_meta;
};

}  // namespace yarvo
