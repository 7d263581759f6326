#pragma once

// A batch of row and section changes of a table, checked against the row
// counts before and after, and the map from the rows before to the rows
// after. Deletions and reloads name rows and sections as they were before
// the batch, insertions as they are after it. Private to src/platform/ui.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"

namespace yarvo::platform::ui::detail {

struct TableUpdate {
  std::set<int> deletedSections;
  std::set<int> insertedSections;
  std::set<int> reloadedSections;
  // Per section: the rows.
  std::map<int, std::set<int>> deletedRows;
  std::map<int, std::set<int>> insertedRows;
  std::map<int, std::set<int>> reloadedRows;
  // How each changed row or section comes and goes (an animation kind of
  // the table; the last one named wins).
  std::map<IndexPath, int> rowAnimation;
  std::map<int, int> sectionAnimation;

  bool empty() const;
  // Checks the batch against the counts per section before and after;
  // answers the failure text, empty when the batch fits.
  std::string validate(const std::vector<int>& before, const std::vector<int>& after) const;
  // Where an old section went; nothing when it was deleted.
  std::optional<int> mapSection(int oldSection) const;
  // Where an old row went; nothing when it (or its section) was deleted.
  // A reloaded row keeps its place (its cell is made anew).
  std::optional<IndexPath> mapRow(IndexPath old) const;
  bool isReloaded(IndexPath old) const;
  bool isInserted(IndexPath now) const;
};

}  // namespace yarvo::platform::ui::detail
