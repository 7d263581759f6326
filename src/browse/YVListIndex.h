#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "browse/YVIndexElement.h"
#include "browse/YVListEntries.h"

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
  // or letters for lists whose expected total (numentries) is above 25,
  // else one section. Letters come from the index texts the entries'
  // comparator computed when they arrived (its reading of the code), and
  // are found by its collation, less the forced-ordering bit.
  void make(int32_t code, const YVListEntries& entries, int32_t numentries);

  // Rebuilds a track list's index: one section per run of consecutive
  // entries whose index texts are equal without regard to case (each titled
  // " ." and keyed by the run's first value as it stands in its entry),
  // and, with more than 9 runs, the letter meta index over the runs' keys.
  void makeRuns(const YVListEntries& entries);

  // Takes sections and titles a list made by its own rule (the menus).
  void assign(std::vector<YVIndexElement> sections, std::vector<std::string> ownTitles);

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
  void makeLetters(const YVListEntries& entries);
  void makeMeta(const YVListComparator& comparator);

  std::vector<YVIndexElement> m_sections;
  std::vector<std::string> m_ownTitles;
  std::vector<YVIndexElement> m_meta;
};

}  // namespace yarvo
