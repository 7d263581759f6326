/*
 * Drives a table in a test window through an in-memory source that serves as both data source and
 * delegate and records what it is asked and told. The tests fill the source, then lay the table
 * out, and send taps and drags to the centres of views found through the table's own queries. Time
 * is virtual, so fades and holds progress when a test advances the scheduler. The table keeps the
 * counts it last read: a test changes the source first and then announces the change, and the
 * table checks one against the other.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "support/ui/UiTestSupport.h"

using namespace yarvo::platform;
using namespace yarvo::platform::ui;

namespace {

// A data source that says what it is asked and keeps rows as "s.r" texts.
struct Rows : Trackable, TableViewDataSource, TableViewDelegate {
  // Outer index is the section, inner the row. The counts are derived from this, so tests edit it
  // directly. A text made by withCounts keeps naming the row's first place, which shows where a
  // moved row came from.
  std::vector<std::vector<std::string>> sections;
  std::vector<std::string> titles;
  std::vector<std::string> indexTitles;
  // cellsAsked counts every request and cellsMade only those that found no cell to reuse; the
  // difference is the number of reuses.
  int cellsMade = 0;
  int cellsAsked = 0;
  int heightQuestions = 0;
  bool movable = false;
  // While empty it equals no index path, so nothing is vetoed.
  std::optional<IndexPath> vetoSelectionOf;
  std::vector<IndexPath> selected;
  std::vector<std::pair<IndexPath, IndexPath>> moves;
  std::vector<std::pair<TableViewCellEditingStyle, IndexPath>> commits;
  // Both hooks may stay empty: the proposed target is then taken as it is, and the editing style
  // is the one the delegate base class gives.
  std::function<IndexPath(IndexPath, IndexPath)> retarget;
  std::function<TableViewCellEditingStyle(IndexPath)> editingStyle;

  // withCounts({3, 1}) gives {"0.0", "0.1", "0.2"} and {"1.0"}; a count of 0 gives an empty
  // section.
  static Rows withCounts(std::vector<int> counts) {
    Rows r;
    for (size_t s = 0; s < counts.size(); ++s) {
      std::vector<std::string> rows;
      for (int i = 0; i < counts[s]; ++i) rows.push_back(std::to_string(s) + "." + std::to_string(i));
      r.sections.push_back(rows);
    }
    return r;
  }

  int numberOfSectionsInTableView(TableView&) override { return static_cast<int>(sections.size()); }
  // The index is not checked, so the table may ask only for sections below the count it was given.
  int numberOfRowsInSection(TableView&, int s) override { return static_cast<int>(sections[static_cast<size_t>(s)].size()); }
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& t, IndexPath ip) override {
    ++cellsAsked;
    auto cell = t.dequeueReusableCellWithIdentifier("Row");
    // A new cell must carry the same identifier that is asked for above, or it could not come back
    // for reuse.
    if (!cell) {
      ++cellsMade;
      cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "Row");
    }
    // Set on new and reused cells alike, since a reused one still shows the text of its former
    // row.
    cell->textLabel()->setText(sections[static_cast<size_t>(ip.section)][static_cast<size_t>(ip.row)]);
    cell->setShowsReorderControl(true);
    return cell;
  }
  // Sections beyond the end of titles get an empty text, so a test that sets no titles has no
  // headers and its rows start at y 0.
  std::string titleForHeaderInSection(TableView&, int s) override {
    return static_cast<size_t>(s) < titles.size() ? titles[static_cast<size_t>(s)] : std::string();
  }
  std::vector<std::string> sectionIndexTitlesForTableView(TableView&) override { return indexTitles; }
  bool canMoveRowAtIndexPath(TableView&, IndexPath) override { return movable; }
  // The row is taken out before it is put in, so the target index counts without it: moving row 0
  // to row 2 in a, b, c gives b, c, a.
  void moveRowAtIndexPath(TableView&, IndexPath from, IndexPath to) override {
    moves.emplace_back(from, to);
    // A copy, not a reference: the erase below would destroy or overwrite the element.
    auto text = sections[static_cast<size_t>(from.section)][static_cast<size_t>(from.row)];
    auto& src = sections[static_cast<size_t>(from.section)];
    src.erase(src.begin() + from.row);
    auto& dst = sections[static_cast<size_t>(to.section)];
    dst.insert(dst.begin() + to.row, text);
  }
  // Only records the request. The rows stay as they are, so a later step of a test can still use
  // the same index paths.
  void commitEditingStyle(TableView&, TableViewCellEditingStyle style, IndexPath ip) override {
    commits.emplace_back(style, ip);
  }
  // Even rows are 30 points and odd rows 60, so the first rows start at 0, 30, 90 and 120.
  double heightForRowAtIndexPath(TableView&, IndexPath ip) override {
    ++heightQuestions;
    return ip.row % 2 ? 60 : 30;
  }
  // The returned path is the row to select; no value refuses the selection.
  std::optional<IndexPath> willSelectRowAtIndexPath(TableView&, IndexPath ip) override {
    if (vetoSelectionOf == ip) return std::nullopt;
    return ip;
  }
  void didSelectRowAtIndexPath(TableView&, IndexPath ip) override { selected.push_back(ip); }
  IndexPath targetIndexPathForMoveFromRowAtIndexPath(TableView&, IndexPath from, IndexPath proposed) override {
    return retarget ? retarget(from, proposed) : proposed;
  }
  TableViewCellEditingStyle editingStyleForRowAtIndexPath(TableView& t, IndexPath ip) override {
    // The qualified call reaches the base class version; an unqualified one would call this
    // override again without end.
    return editingStyle ? editingStyle(ip) : TableViewDelegate::editingStyleForRowAtIndexPath(t, ip);
  }
};

// The table is given the address of rows, so a test declares its Rows before the fixture, and they
// are destroyed after it.
struct Fixture {
  std::shared_ptr<Window> window = yarvo::test::makeTestWindow();
  std::shared_ptr<TableView> table;
  explicit Fixture(Rows& rows, TableViewStyle style = TableViewStyle::Plain) {
    // Switched on before the table exists, so no animation of it runs on real time.
    Scheduler::main().useVirtualClock(true);
    table = std::make_shared<TableView>(Rect(0, 20, 320, 460), style);
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    window->addSubview(table);
    // The first layout is what makes the table read its source; without it there would be no cells
    // to tap.
    window->layoutIfNeeded();
  }
  // The centre of a view in window coordinates.
  static Point centreOf(const View& v) { return v.convertPointToView(v.bounds().center(), nullptr); }
};

// Reads the labels on screen rather than the source, so the result shows what the table really
// displays, from top to bottom.
std::vector<std::string> texts(TableView& t) {
  std::vector<std::string> out;
  for (auto* c : t.visibleCells()) out.push_back(c->textLabel()->text());
  return out;
}

}  // namespace

TEST(TableView, ReadsTheDataSourceOnFirstLayoutAndMakesCellsOnlyForRowsInView) {
  Rows rows = Rows::withCounts({1000, 1000, 1000});
  Fixture f(rows);
  EXPECT_EQ(f.table->numberOfSections(), 3);
  EXPECT_EQ(f.table->numberOfRowsInSection(2), 1000);
  const auto visible = f.table->indexPathsForVisibleRows();
  // 460 points of 44-point rows: eleven rows, the last one cut.
  ASSERT_EQ(visible.size(), 11u);
  EXPECT_EQ(visible.front(), (IndexPath{0, 0}));
  EXPECT_EQ(visible.back(), (IndexPath{0, 10}));
  EXPECT_EQ(rows.cellsMade, 11);
  // The height covers all 3000 rows, though only eleven have cells: it follows from the counts
  // alone.
  EXPECT_EQ(f.table->contentSize().height, 3000 * 44.0);
  EXPECT_EQ(f.table->cellForRowAtIndexPath({0, 11}), nullptr) << "no cell for a row out of view";
  EXPECT_EQ(f.table->cellForRowAtIndexPath({0, 3})->textLabel()->text(), "0.3");
}

TEST(TableView, ScrollingShowsTheRowsThereAndReusesTheCellsThatLeft) {
  Rows rows = Rows::withCounts({1000, 1000});
  rows.titles = {"First", "Second"};
  Fixture f(rows);
  (void)f.table->visibleCells();
  // The header leaves 460 - 22 = 438 points, just under ten rows of 44, so ten cells are the
  // starting point.
  const int made = rows.cellsMade;
  // Section 0: a 22-point header and 1000 rows; section 1 starts at 44022.
  f.table->setContentOffset({0, 22 + 44 * 500});
  auto visible = f.table->indexPathsForVisibleRows();
  ASSERT_FALSE(visible.empty());
  EXPECT_EQ(visible.front(), (IndexPath{0, 500}));
  // Eleven rows in view now (ten below the header before): one more cell.
  EXPECT_EQ(visible.size(), 11u);
  EXPECT_EQ(rows.cellsMade, made + 1) << "the cells that scrolled out came back for the new rows";
  EXPECT_EQ(texts(*f.table).front(), "0.500");

  // The offset is 43922, and (43922 - 22) / 44 is about 997.7, so row 997 is cut at the top.
  // Section 1 begins 100 points further down, well in view.
  f.table->setContentOffset({0, 44022 - 100});
  visible = f.table->indexPathsForVisibleRows();
  EXPECT_EQ(visible.front(), (IndexPath{0, 997}));
  EXPECT_NE(std::find(visible.begin(), visible.end(), (IndexPath{1, 0})), visible.end());
  // 50 points below the header's end is past the first 44-point row, hence row 1.
  EXPECT_EQ(f.table->indexPathForRowAtPoint({10, 44022 + 22 + 50}), (IndexPath{1, 1}));
  EXPECT_EQ(f.table->indexPathForRowAtPoint({10, 44022 + 5}), std::nullopt) << "a header is no row";
  // Three rows of section 0 and eight of section 1 are in view, eleven again, so the cells already
  // made nearly suffice; the bound leaves room for one more.
  EXPECT_LE(rows.cellsMade, made + 2);
  for (auto* c : f.table->visibleCells()) {
    // The two lookups must undo each other, and every visible cell must have an index path.
    EXPECT_EQ(f.table->cellForRowAtIndexPath(*f.table->indexPathForCell(c)), c);
  }
}

TEST(TableView, ReloadReadsTheCountsAgainAndAsksForEveryCellInView) {
  Rows rows = Rows::withCounts({3});
  Fixture f(rows);
  EXPECT_EQ(texts(*f.table), (std::vector<std::string>{"0.0", "0.1", "0.2"}));
  // The source now has four rows, but the table has not been told.
  rows.sections[0] = {"a", "b", "c", "d"};
  EXPECT_EQ(texts(*f.table).size(), 3u) << "the table keeps what it read until told";
  const int asked = rows.cellsAsked;
  f.table->reloadData();
  EXPECT_EQ(texts(*f.table), (std::vector<std::string>{"a", "b", "c", "d"}));
  // All four rows are asked for, including the three already on screen, because their contents may
  // have changed.
  EXPECT_EQ(rows.cellsAsked, asked + 4);
  EXPECT_EQ(rows.cellsMade, 4) << "three cells were used again";
}

TEST(TableView, ABatchWhoseCountsDoNotAddUpIsRefusedWithAReason) {
  Rows rows = Rows::withCounts({5, 2});
  Fixture f(rows);
  std::vector<std::string> logged;
  setLogSink([&](const std::string& line) { logged.push_back(line); });
  rows.sections[0].push_back("new");  // six rows, but the batch deletes one
  f.table->beginUpdates();
  // Inside a batch the call has nothing to report; the counts are compared in endUpdates. Here 5
  // rows less 1 should leave 4, but the source has 6.
  EXPECT_EQ(f.table->deleteRowsAtIndexPaths({{0, 1}}, TableViewRowAnimation::Fade), "") << "inside a batch";
  const std::string failure = f.table->endUpdates();
  // The sink refers to the local list, so it must not stay installed once the test returns.
  setLogSink({});
  EXPECT_NE(failure.find("invalid number of rows in section 0"), std::string::npos) << failure;
  EXPECT_NE(failure.find("(6)"), std::string::npos);
  EXPECT_NE(failure.find("(0 inserted, 1 deleted)"), std::string::npos);
  ASSERT_FALSE(logged.empty());
  EXPECT_NE(logged.back().find(failure), std::string::npos);
  // A refused batch still leaves the table in step with its source, so later calls start from 6
  // rows.
  EXPECT_EQ(f.table->numberOfRowsInSection(0), 6) << "the table took the data as it is";

  // Out of range, and a wrong section count.
  EXPECT_NE(f.table->deleteRowsAtIndexPaths({{1, 7}}, TableViewRowAnimation::None).find("attempt to delete row 7"),
            std::string::npos);
  // An inserted index must exist in the source after the change, and that still has only sections
  // 0 and 1.
  EXPECT_NE(f.table->insertSections({2}, TableViewRowAnimation::Fade).find("attempt to insert section 2"),
            std::string::npos);
  // A reload accounts for no change in the number of sections, so going from two to one does not
  // add up.
  rows.sections.pop_back();
  EXPECT_NE(f.table->reloadSections({0}, TableViewRowAnimation::Fade).find("invalid number of sections"),
            std::string::npos);
  EXPECT_EQ(f.table->numberOfSections(), 1);
}

TEST(TableView, ABatchThatAddsUpMovesTheCellsAndFadesTheDeletedOnesOut) {
  Rows rows = Rows::withCounts({5});
  Fixture f(rows);
  // Kept by address, to tell whether a cell moved along with its row or was replaced.
  TableViewCell* third = f.table->cellForRowAtIndexPath({0, 2});
  TableViewCell* second = f.table->cellForRowAtIndexPath({0, 1});
  // The source reaches its final state before the batch: top, 0.0, 0.2, 0.3, 0.4.
  rows.sections[0].erase(rows.sections[0].begin() + 1);
  rows.sections[0].insert(rows.sections[0].begin(), "top");
  f.table->beginUpdates();
  // Deleted paths count in the old rows and inserted ones in the new: old row 1 is "0.1", new row
  // 0 is "top". 5 - 1 + 1 matches the 5 rows in the source.
  f.table->deleteRowsAtIndexPaths({{0, 1}}, TableViewRowAnimation::Fade);
  f.table->insertRowsAtIndexPaths({{0, 0}}, TableViewRowAnimation::Fade);
  EXPECT_EQ(f.table->endUpdates(), "");
  EXPECT_EQ(f.table->cellForRowAtIndexPath({0, 2}), third) << "row 2 stays row 2: one row left above, one came";
  EXPECT_EQ(f.table->cellForRowAtIndexPath({0, 0})->textLabel()->text(), "top");
  EXPECT_EQ(second->superview(), f.table.get()) << "the deleted row fades out first";
  // The alpha already reads as its final value while the cell is still in the table; only the
  // removal waits for the clock.
  EXPECT_EQ(second->alpha(), 0);
  // A little past the length of the animation, so that its end, which removes the cell, has surely
  // run.
  Scheduler::main().advance(TableView::kUpdateSeconds + 0.05);
  EXPECT_EQ(second->superview(), nullptr);
  EXPECT_EQ(texts(*f.table), (std::vector<std::string>{"top", "0.0", "0.2", "0.3", "0.4"}));
}

TEST(TableView, ATapSelectsARowUnlessTheDelegateVetoesIt) {
  Rows rows = Rows::withCounts({5});
  rows.vetoSelectionOf = IndexPath{0, 3};
  Fixture f(rows);
  f.window->injectTap(Fixture::centreOf(*f.table->cellForRowAtIndexPath({0, 1})));
  EXPECT_EQ(rows.selected, (std::vector<IndexPath>{{0, 1}}));
  EXPECT_EQ(f.table->indexPathForSelectedRow(), (IndexPath{0, 1}));
  EXPECT_TRUE(f.table->cellForRowAtIndexPath({0, 1})->isSelected());
  f.window->injectTap(Fixture::centreOf(*f.table->cellForRowAtIndexPath({0, 3})));
  EXPECT_EQ(rows.selected.size(), 1u) << "vetoed";
  // A vetoed tap also leaves the earlier selection in place.
  EXPECT_EQ(f.table->indexPathForSelectedRow(), (IndexPath{0, 1}));
  f.table->deselectRowAtIndexPath({0, 1}, true);
  EXPECT_FALSE(f.table->cellForRowAtIndexPath({0, 1})->isSelected());
  EXPECT_EQ(f.table->indexPathForSelectedRow(), std::nullopt);
}

TEST(TableView, AnEditModeDragAcrossSectionsEndsInOneMoveCallback) {
  Rows rows = Rows::withCounts({3, 3});
  rows.movable = true;
  Fixture f(rows);
  f.table->setEditing(true, false);
  // The grips are looked up next, so the cells must first be laid out for editing.
  f.window->layoutIfNeeded();
  TableViewCell* cell = f.table->cellForRowAtIndexPath({0, 1});
  ASSERT_NE(cell->reorderControlView(), nullptr);
  // Row 1 spans y 44 to 88 in the table; from its middle at 66, a move of 88 ends at 154, the
  // middle of 132 to 176.
  const Point grip = Fixture::centreOf(*cell->reorderControlView());
  // Down to the middle of the first row of section 1 (y 132 to 176).
  yarvo::test::drag(*f.window, grip, {{grip.x, grip.y + 30}, {grip.x, grip.y + 60}, {grip.x, grip.y + 88}});
  // The drag passes several rows in three steps, but the source hears only of the final place.
  ASSERT_EQ(rows.moves.size(), 1u);
  EXPECT_EQ(rows.moves[0].first, (IndexPath{0, 1}));
  EXPECT_EQ(rows.moves[0].second, (IndexPath{1, 0}));
  EXPECT_EQ(f.table->numberOfRowsInSection(0), 2);
  EXPECT_EQ(f.table->numberOfRowsInSection(1), 4);
  EXPECT_EQ(f.table->cellForRowAtIndexPath({1, 0}), cell) << "the cell stays with its row";
  // Gives the cells time to settle before the order on screen is read.
  Scheduler::main().advance(1);
  EXPECT_EQ(texts(*f.table), (std::vector<std::string>{"0.0", "0.2", "0.1", "1.0", "1.1", "1.2"}));
}

TEST(TableView, TheDelegateRetargetsADragWhileItGoes) {
  Rows rows = Rows::withCounts({3, 3});
  rows.movable = true;
  // Nothing may land in section 1 except at its end.
  rows.retarget = [](IndexPath, IndexPath proposed) {
    // Section 1 holds rows 0 to 2 and the dragged row comes from section 0, so index 3 is the
    // place after the last row.
    return proposed.section == 1 ? IndexPath{1, 3} : proposed;
  };
  Fixture f(rows);
  f.table->setEditing(true, false);
  f.window->layoutIfNeeded();
  ASSERT_NE(f.table->cellForRowAtIndexPath({0, 0})->reorderControlView(), nullptr);
  const Point grip = Fixture::centreOf(*f.table->cellForRowAtIndexPath({0, 0})->reorderControlView());
  // From row 0's middle at 22, the first step reaches 72, still in section 0, where proposals pass
  // unchanged. The second reaches 162, over the first row of section 1, and is sent to its end.
  yarvo::test::drag(*f.window, grip, {{grip.x, grip.y + 50}, {grip.x, grip.y + 140}});
  ASSERT_EQ(rows.moves.size(), 1u);
  EXPECT_EQ(rows.moves[0].second, (IndexPath{1, 3}));
  // A drag that ends where it began moves nothing.
  f.window->layoutIfNeeded();
  // Looked up again, because the former row 0 has moved away and another cell is in its place.
  const Point again = Fixture::centreOf(*f.table->cellForRowAtIndexPath({0, 0})->reorderControlView());
  yarvo::test::drag(*f.window, again, {{again.x, again.y + 5}, again});
  EXPECT_EQ(rows.moves.size(), 1u);
}

TEST(TableView, DeleteAsksForConfirmationAndInsertCommitsAtOnce) {
  Rows rows = Rows::withCounts({3});
  // Row 2 offers an insert and the other rows a delete, so one table shows both ways to commit.
  rows.editingStyle = [](IndexPath ip) {
    return ip.row == 2 ? TableViewCellEditingStyle::Insert : TableViewCellEditingStyle::Delete;
  };
  Fixture f(rows);
  f.table->setEditing(true, false);
  f.window->layoutIfNeeded();
  TableViewCell* first = f.table->cellForRowAtIndexPath({0, 0});
  ASSERT_NE(first->editingControlView(), nullptr);
  // The content moves right to make room for the editing control.
  EXPECT_EQ(first->contentView()->frame().x(), TableViewCell::kEditingIndentation);
  f.window->injectTap(Fixture::centreOf(*first->editingControlView()));
  EXPECT_TRUE(first->showingDeleteConfirmation());
  // The first tap only brings up the confirmation; the source hears nothing yet.
  EXPECT_TRUE(rows.commits.empty());
  // The button needs its frame before its centre can be tapped.
  first->layoutIfNeeded();
  View* button = nullptr;
  // The button is found by its label among the visible subviews. The editing control is ruled out
  // by address, so it cannot be taken for the button even if it has the same label.
  for (const auto& sub : first->subviews()) {
    if (sub->isAccessibilityElement() && sub->accessibilityLabel() == "Delete" && !sub->isHidden() &&
        sub.get() != first->editingControlView()) {
      button = sub.get();
    }
  }
  ASSERT_NE(button, nullptr);
  f.window->injectTap(Fixture::centreOf(*button));
  ASSERT_EQ(rows.commits.size(), 1u);
  EXPECT_EQ(rows.commits[0].first, TableViewCellEditingStyle::Delete);
  EXPECT_EQ(rows.commits[0].second, (IndexPath{0, 0}));
  // Row 2 is still there, since the delete was only recorded. This one tap is enough for an
  // insert.
  f.window->injectTap(Fixture::centreOf(*f.table->cellForRowAtIndexPath({0, 2})->editingControlView()));
  ASSERT_EQ(rows.commits.size(), 2u);
  EXPECT_EQ(rows.commits[1], std::make_pair(TableViewCellEditingStyle::Insert, IndexPath{0, 2}));
}

TEST(TableView, PerRowHeightsAreAskedOnlyWhenTheTableIsToldTo) {
  Rows rows = Rows::withCounts({100});
  Fixture f(rows);
  // The source has an answer for heights, but the table uses its fixed 44 points until told
  // otherwise.
  EXPECT_EQ(rows.heightQuestions, 0);
  EXPECT_EQ(f.table->contentSize().height, 4400);
  f.table->setUsesPerRowHeights(true);
  f.table->reloadData();
  // Once for every row, not only those in view, because the content height needs them all.
  EXPECT_EQ(rows.heightQuestions, 100);
  EXPECT_EQ(f.table->contentSize().height, 50 * 30 + 50 * 60);
  EXPECT_EQ(f.table->rectForRowAtIndexPath({0, 3}), Rect(0, 30 + 60 + 30, 320, 60));
  // Row 2 covers 90 to 120, after 30 + 60, so y 95 falls in it.
  EXPECT_EQ(f.table->indexPathForRowAtPoint({5, 95}), (IndexPath{0, 2}));
}

TEST(TableView, TheSectionIndexShowsFromItsMinimumAndLeadsToTheSection) {
  Rows rows = Rows::withCounts({30, 30, 30});
  rows.titles = {"A", "B", "C"};
  rows.indexTitles = {"A", "B", "C"};
  Fixture f(rows);
  // The three sections have 90 rows together: a minimum of 91 hides the index, and 90 itself is
  // enough to show it.
  f.table->setSectionIndexMinimumDisplayRowCount(91);
  EXPECT_FALSE(f.table->isSectionIndexShown());
  f.table->setSectionIndexMinimumDisplayRowCount(90);
  EXPECT_TRUE(f.table->isSectionIndexShown());
  EXPECT_EQ(f.table->scrollToSectionIndexTitle(2), 2);
  // Each section takes 22 + 30 * 44 = 1342 points, so section 2 starts at 2684. That is below the
  // largest offset, 4026 - 460, so the limit does not interfere.
  EXPECT_EQ(f.table->contentOffset().y, f.table->rectForSection(2).y());
  EXPECT_EQ(f.table->indexPathsForVisibleRows().front(), (IndexPath{2, 0}));
  // There are only three titles; an index beyond them gives -1.
  EXPECT_EQ(f.table->scrollToSectionIndexTitle(7), -1);
}

TEST(TableView, ScrollToRowPlacesItAtTheTopMiddleOrBottom) {
  Rows rows = Rows::withCounts({200});
  Fixture f(rows);
  f.table->scrollToRowAtIndexPath({0, 100}, TableViewScrollPosition::Top, false);
  EXPECT_EQ(f.table->contentOffset().y, 4400);
  f.table->scrollToRowAtIndexPath({0, 100}, TableViewScrollPosition::Middle, false);
  // The row's middle, 4422, is put at half the table's height, 230.
  EXPECT_EQ(f.table->contentOffset().y, 4400 + 22 - 230);
  f.table->scrollToRowAtIndexPath({0, 100}, TableViewScrollPosition::Bottom, false);
  // The row ends at 4444, which is put at the bottom edge.
  EXPECT_EQ(f.table->contentOffset().y, 4444 - 460);
  f.table->scrollToRowAtIndexPath({0, 199}, TableViewScrollPosition::Top, false);
  // Row 199 starts at 8756, but the content allows an offset of at most 8340.
  EXPECT_EQ(f.table->contentOffset().y, 200 * 44 - 460) << "within the content's limits";
}

TEST(TableView, FactoriesMakeCellsHeaderViewsShowAndAccessoryTapsReachTheDelegate) {
  struct Source : Rows {
    std::vector<IndexPath> accessoryTaps;
    std::shared_ptr<View> header = std::make_shared<View>(Rect(0, 0, 320, 30));
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& t, IndexPath ip) override {
      // No null check as in Rows: the factory registered under "Made" supplies a cell when none
      // can be reused.
      auto cell = t.dequeueReusableCellWithIdentifier("Made");
      cell->setAccessoryType(TableViewCellAccessoryType::DetailDisclosureButton);
      cell->textLabel()->setText("row " + std::to_string(ip.row));
      return cell;
    }
    std::shared_ptr<View> viewForHeaderInSection(TableView&, int s) override { return s == 0 ? header : nullptr; }
    void accessoryButtonTappedForRowWithIndexPath(TableView&, IndexPath ip) override { accessoryTaps.push_back(ip); }
  } source;
  // withCounts returns a plain Rows, so only its sections are taken over.
  source.sections = Rows::withCounts({3}).sections;
  int made = 0;
  Scheduler::main().useVirtualClock(true);
  auto window = yarvo::test::makeTestWindow();
  auto table = std::make_shared<TableView>(Rect(0, 20, 320, 460));
  // Registered before the first layout, which already asks for cells.
  table->registerCellFactory("Made", [&made](const std::string& id) {
    ++made;
    return std::make_shared<TableViewCell>(TableViewCellStyle::Value1, id);
  });
  table->setSectionHeaderHeight(30);
  table->setDataSource(&source);
  table->setDelegate(&source);
  auto banner = std::make_shared<View>(Rect(0, 0, 320, 50));
  table->setTableHeaderView(banner);
  window->addSubview(table);
  window->layoutIfNeeded();
  EXPECT_EQ(made, 3);
  EXPECT_EQ(source.header->superview(), table.get());
  EXPECT_EQ(source.header->frame(), Rect(0, 50, 320, 30)) << "below the table's header view";
  // The 50-point banner and the 30-point section header come first.
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).y(), 80);
  TableViewCell* cell = table->cellForRowAtIndexPath({0, 1});
  cell->layoutIfNeeded();
  View* accessory = cell->shownAccessoryView();
  ASSERT_NE(accessory, nullptr);
  window->injectTap(accessory->convertPointToView(accessory->bounds().center(), nullptr));
  EXPECT_EQ(source.accessoryTaps, (std::vector<IndexPath>{{0, 1}}));
  EXPECT_TRUE(source.selected.empty()) << "the accessory is no row tap";
}

TEST(TableView, AHoldOnARowFiresOnceAndTheRowIsNotSelectedAfterwards) {
  Rows rows = Rows::withCounts({20});
  Fixture f(rows);
  auto hold = std::make_shared<LongPressGestureRecognizer>();
  std::vector<std::optional<IndexPath>> held;
  hold->setAction(nullptr, [&](GestureRecognizer& g) {
    // The action also runs for later states of the same hold, so counting only Began gives one
    // entry per hold.
    if (g.state() == GestureState::Began) held.push_back(f.table->indexPathForRowAtPoint(g.locationInView(f.table.get())));
  });
  f.table->addGestureRecognizer(hold);
  const Point p = Fixture::centreOf(*f.table->cellForRowAtIndexPath({0, 4}));
  f.window->injectTouch(TouchPhase::Began, p);
  // Pressed long enough to light the row. The further 0.6 below makes 0.8 seconds in all, enough
  // for the hold to begin.
  Scheduler::main().advance(0.2);
  EXPECT_TRUE(f.table->cellForRowAtIndexPath({0, 4})->isHighlighted()) << "the row lights while pressed";
  Scheduler::main().advance(0.6);
  f.window->injectTouch(TouchPhase::Ended, p);
  EXPECT_EQ(held, (std::vector<std::optional<IndexPath>>{IndexPath{0, 4}}));
  // Lifting the finger after a hold does not count as a tap on the row.
  EXPECT_TRUE(rows.selected.empty());
  EXPECT_FALSE(f.table->cellForRowAtIndexPath({0, 4})->isHighlighted());
  // A short press is a plain tap.
  f.window->injectTap(p);
  // The same point now selects the row, so the hold left nothing behind that blocks later taps.
  EXPECT_EQ(rows.selected, (std::vector<IndexPath>{{0, 4}}));
  EXPECT_EQ(held.size(), 1u);
}
