#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"

namespace yarvo::platform::ui {

class TableView;

// Where a table's rows come from. Only the row count and the cell are
// required; the rest have the defaults of a table of one section without
// titles, index or moves. Main thread.
class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual int numberOfSectionsInTableView(TableView& table) {
    (void)table;
    return 1;
  }
  virtual int numberOfRowsInSection(TableView& table, int section) = 0;
  // The cell for a row that comes into view: one from
  // TableView::dequeueReusableCellWithIdentifier, filled for the row. A
  // null answer shows an empty row (and is logged).
  virtual std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, IndexPath indexPath) = 0;
  // Empty: no title.
  virtual std::string titleForHeaderInSection(TableView& table, int section) {
    (void)table;
    (void)section;
    return {};
  }
  virtual std::string titleForFooterInSection(TableView& table, int section) {
    (void)table;
    (void)section;
    return {};
  }
  // The section index on the right; empty: none.
  virtual std::vector<std::string> sectionIndexTitlesForTableView(TableView& table) {
    (void)table;
    return {};
  }
  // The section an index title leads to; the default is its position.
  virtual int sectionForSectionIndexTitle(TableView& table, const std::string& title, int index) {
    (void)table;
    (void)title;
    return index;
  }
  // Whether the row takes part in editing (editing control, indentation,
  // editing accessory).
  virtual bool canEditRowAtIndexPath(TableView& table, IndexPath indexPath) {
    (void)table;
    (void)indexPath;
    return true;
  }
  // Whether the row shows a reorder control while editing.
  virtual bool canMoveRowAtIndexPath(TableView& table, IndexPath indexPath) {
    (void)table;
    (void)indexPath;
    return false;
  }
  // A confirmed delete or a tapped insert control; the data source changes
  // its data and tells the table (deleteRowsAtIndexPaths and the like).
  virtual void commitEditingStyle(TableView& table, TableViewCellEditingStyle style, IndexPath indexPath) {
    (void)table;
    (void)style;
    (void)indexPath;
  }
  // The user dropped a row at a new place; the table already shows it
  // there and counts its rows accordingly.
  virtual void moveRowAtIndexPath(TableView& table, IndexPath from, IndexPath to) {
    (void)table;
    (void)from;
    (void)to;
  }
};

// What a table asks and tells its delegate, besides the scroll view's
// calls. Every call has a default. Main thread.
class TableViewDelegate : public ScrollViewDelegate {
 public:
  // A height answer that leaves the height to the table.
  static constexpr double kAutomaticHeight = -1;

  // Asked for every row, only when the table is told to
  // (TableView::setUsesPerRowHeights); the default is the table's row
  // height.
  virtual double heightForRowAtIndexPath(TableView& table, IndexPath indexPath);
  // The table's own height by default: the title's, the section header
  // height for a header view, else none (plain) or a gap (grouped).
  virtual double heightForHeaderInSection(TableView& table, int section) {
    (void)table;
    (void)section;
    return kAutomaticHeight;
  }
  virtual double heightForFooterInSection(TableView& table, int section) {
    (void)table;
    (void)section;
    return kAutomaticHeight;
  }
  // A view of the delegate's in place of the title (the delegate may keep
  // and hand out the same view again).
  virtual std::shared_ptr<View> viewForHeaderInSection(TableView& table, int section) {
    (void)table;
    (void)section;
    return nullptr;
  }
  virtual std::shared_ptr<View> viewForFooterInSection(TableView& table, int section) {
    (void)table;
    (void)section;
    return nullptr;
  }
  // Just before a cell shows, after the table set its state.
  virtual void willDisplayCell(TableView& table, TableViewCell& cell, IndexPath indexPath) {
    (void)table;
    (void)cell;
    (void)indexPath;
  }
  // A tap on a row: the row to select instead, or nothing to veto.
  virtual std::optional<IndexPath> willSelectRowAtIndexPath(TableView& table, IndexPath indexPath) {
    (void)table;
    return indexPath;
  }
  virtual void didSelectRowAtIndexPath(TableView& table, IndexPath indexPath) {
    (void)table;
    (void)indexPath;
  }
  virtual void didDeselectRowAtIndexPath(TableView& table, IndexPath indexPath) {
    (void)table;
    (void)indexPath;
  }
  // The detail disclosure button of a row was tapped.
  virtual void accessoryButtonTappedForRowWithIndexPath(TableView& table, IndexPath indexPath) {
    (void)table;
    (void)indexPath;
  }
  // Asked for rows that can be edited; the default is Delete.
  virtual TableViewCellEditingStyle editingStyleForRowAtIndexPath(TableView& table, IndexPath indexPath) {
    (void)table;
    (void)indexPath;
    return TableViewCellEditingStyle::Delete;
  }
  virtual std::string titleForDeleteConfirmationButtonForRowAtIndexPath(TableView& table, IndexPath indexPath);
  virtual bool shouldIndentWhileEditingRowAtIndexPath(TableView& table, IndexPath indexPath) {
    (void)table;
    (void)indexPath;
    return true;
  }
  // During a drag of a row: where it may go instead of the proposed place
  // (both as in the table after the move).
  virtual IndexPath targetIndexPathForMoveFromRowAtIndexPath(TableView& table, IndexPath from, IndexPath proposed) {
    (void)table;
    (void)from;
    return proposed;
  }
};

}  // namespace yarvo::platform::ui
