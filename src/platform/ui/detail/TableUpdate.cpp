/*
 * Works out where rows and sections land after a batch of changes, and checks that the batch
 * agrees with the row counts on both sides. The mapping rests on one index calculation: take away
 * the deletions below an entry, then step over the insertions at or before it. A row goes through
 * the section map first, because deleted rows are filed under the old section number and inserted
 * rows under the new one. The mapping methods check no ranges, so their answers are meaningful
 * only for a batch that validate accepts.
 */
#include "platform/ui/detail/TableUpdate.h"

#include "platform/foundation/Text.h"

namespace yarvo::platform::ui::detail {

namespace {

size_t countIn(const std::map<int, std::set<int>>& rows, int section) {
  auto it = rows.find(section);
  return it == rows.end() ? 0 : it->second.size();
}

// The position of an old entry once the deleted ones left and the inserted
// ones came (both sorted sets).
int shifted(int old, const std::set<int>& deleted, const std::set<int>& inserted) {
  // The callers rule out a deleted entry first, since it would get a position here all the same.
  // With old 3, deleted {1} and inserted {0, 2}, one deletion lies below, so i starts at 2; the
  // insertion at 0 moves it to 3, the one at 2 moves it to 4.
  int i = old - static_cast<int>(std::distance(deleted.begin(), deleted.lower_bound(old)));
  for (int ins : inserted) {
    if (ins <= i) {
      ++i;
    } else {
      // The set is in ascending order, so once one insertion lies beyond i the later ones do too.
      break;
    }
  }
  return i;
}

}  // namespace

bool TableUpdate::empty() const {
  // The animation maps do not count. A section key with an empty row set does, and makes the batch
  // non-empty.
  return deletedSections.empty() && insertedSections.empty() && reloadedSections.empty() && deletedRows.empty() &&
         insertedRows.empty() && reloadedRows.empty();
}

std::optional<int> TableUpdate::mapSection(int oldSection) const {
  if (deletedSections.count(oldSection)) return std::nullopt;
  return shifted(oldSection, deletedSections, insertedSections);
}

std::optional<IndexPath> TableUpdate::mapRow(IndexPath old) const {
  const auto section = mapSection(old.section);
  if (!section) return std::nullopt;
  // The section itself still has a new place, but its rows are not matched one to one, so they map
  // to nothing. This differs from a single reloaded row, which does map.
  if (reloadedSections.count(old.section)) return std::nullopt;
  static const std::set<int> none;
  auto del = deletedRows.find(old.section);
  const std::set<int>& deleted = del == deletedRows.end() ? none : del->second;
  if (deleted.count(old.row)) return std::nullopt;
  // Insertions are looked up under the new section number. If only section 0 is deleted, a row of
  // old section 2 takes its deletions from key 2 and its insertions from key 1.
  auto ins = insertedRows.find(*section);
  const std::set<int>& inserted = ins == insertedRows.end() ? none : ins->second;
  return IndexPath{*section, shifted(old.row, deleted, inserted)};
}

bool TableUpdate::isReloaded(IndexPath old) const {
  if (reloadedSections.count(old.section)) return true;
  auto it = reloadedRows.find(old.section);
  return it != reloadedRows.end() && it->second.count(old.row);
}

bool TableUpdate::isInserted(IndexPath now) const {
  // Each row of an inserted section counts as inserted, with or without an entry in insertedRows.
  if (insertedSections.count(now.section)) return true;
  auto it = insertedRows.find(now.section);
  return it != insertedRows.end() && it->second.count(now.row);
}

std::string TableUpdate::validate(const std::vector<int>& before, const std::vector<int>& after) const {
  const int oldCount = static_cast<int>(before.size());
  const int newCount = static_cast<int>(after.size());
  // The order of the checks matters: section numbers and the section count are proved first,
  // because the row checks index before and after by section.
  for (int s : deletedSections) {
    if (s < 0 || s >= oldCount) {
      return formatText("Invalid update: attempt to delete section %d, but there are only %d sections before the update",
                        s, oldCount);
    }
  }
  for (int s : reloadedSections) {
    if (s < 0 || s >= oldCount) {
      return formatText("Invalid update: attempt to reload section %d, but there are only %d sections before the update",
                        s, oldCount);
    }
  }
  for (int s : insertedSections) {
    if (s < 0 || s >= newCount) {
      return formatText("Invalid update: attempt to insert section %d, but there are only %d sections after the update",
                        s, newCount);
    }
  }
  const int expected = oldCount - static_cast<int>(deletedSections.size()) + static_cast<int>(insertedSections.size());
  if (newCount != expected) {
    return formatText(
        "Invalid update: invalid number of sections. The number of sections contained in the table view after the "
        "update (%d) must be equal to the number of sections contained in the table view before the update (%d), "
        "plus or minus the number of sections inserted or deleted (%d inserted, %d deleted).",
        newCount, oldCount, static_cast<int>(insertedSections.size()), static_cast<int>(deletedSections.size()));
  }
  // Both maps use the numbering before the batch, so they share one check against the old counts.
  for (const auto* rows : {&deletedRows, &reloadedRows}) {
    for (const auto& [s, set] : *rows) {
      const char* verb = rows == &deletedRows ? "delete" : "reload";
      if (s < 0 || s >= oldCount) {
        return formatText("Invalid update: attempt to %s a row of section %d, but there are only %d sections before "
                          "the update",
                          verb, s, oldCount);
      }
      for (int r : set) {
        if (r < 0 || r >= before[static_cast<size_t>(s)]) {
          return formatText("Invalid update: attempt to %s row %d from section %d which only contains %d rows before "
                            "the update",
                            verb, r, s, before[static_cast<size_t>(s)]);
        }
      }
    }
  }
  for (const auto& [s, set] : insertedRows) {
    if (s < 0 || s >= newCount) {
      return formatText("Invalid update: attempt to insert a row into section %d, but there are only %d sections after "
                        "the update",
                        s, newCount);
    }
    for (int r : set) {
      if (r < 0 || r >= after[static_cast<size_t>(s)]) {
        return formatText("Invalid update: attempt to insert row %d into section %d, but there are only %d rows in "
                          "section %d after the update",
                          r, s, after[static_cast<size_t>(s)], s);
      }
    }
  }
  // By now the section numbers are in range and the section count fits, so a surviving section
  // maps to a valid index of after.
  for (int s = 0; s < oldCount; ++s) {
    const auto now = mapSection(s);
    // Deleted sections have no new count to compare, and reloaded ones may change their row count
    // freely.
    if (!now || reloadedSections.count(s)) continue;
    const int del = static_cast<int>(countIn(deletedRows, s));
    const int ins = static_cast<int>(countIn(insertedRows, *now));
    // Reloaded rows leave the count alone. With 5 rows before, 1 deleted and 2 inserted, the
    // section must now hold 6.
    const int want = before[static_cast<size_t>(s)] - del + ins;
    const int got = after[static_cast<size_t>(*now)];
    if (got != want) {
      return formatText(
          "Invalid update: invalid number of rows in section %d. The number of rows contained in an existing section "
          "after the update (%d) must be equal to the number of rows contained in that section before the update "
          "(%d), plus or minus the number of rows inserted or deleted from that section (%d inserted, %d deleted).",
          *now, got, before[static_cast<size_t>(s)], ins, del);
    }
  }
  return {};
}

}  // namespace yarvo::platform::ui::detail
