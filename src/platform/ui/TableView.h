#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"

namespace yarvo::platform::ui {

namespace detail {
class TableGeometry;
class TableIndexView;
struct TableUpdate;
}  // namespace detail

enum class TableViewStyle { Plain, Grouped };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle };

// A list of rows in sections, from a data source, in a scroll view. Only
// the rows in view exist as cells; a row that scrolls out gives its cell
// back for reuse by identifier, so a table of any length costs the cells
// of one screen. Rows have the table's row height, or each its own when
// the table is told to ask the delegate (setUsesPerRowHeights).
//
// Plain tables show section headers as bars that stay at the top while
// their section scrolls under them; grouped tables show each section as a
// rounded group of rows, 10 points in from the sides, with its header and
// footer titles above and below.
//
// The table reads its data when it is first laid out and on reloadData;
// between them it keeps the counts it read, and the batched updates
// (insert, delete and reload of rows and sections) change them: each
// batch is checked against the counts the data source reports after it,
// and a batch that does not add up is refused with a text that says why
// (then the table reloads everything).
//
// A tap on a row selects it (asking the delegate first); the data source
// and the delegate are held weakly. In editing mode rows that can be
// edited show their editing control, rows that can move a reorder control:
// a drag on it moves the row, across sections, asking the delegate where
// it may land, and tells the data source where it was dropped.
//
// Main thread only.
class TableView : public ScrollView {
 public:
  static constexpr double kDefaultRowHeight = 44;
  static constexpr double kPlainHeaderHeight = 22;
  static constexpr double kGroupedInset = 10;
  static constexpr double kIndexWidth = 30;
  static constexpr double kUpdateSeconds = 0.3;

  explicit TableView(const Rect& frame = {}, TableViewStyle style = TableViewStyle::Plain);
  ~TableView() override;

  TableViewStyle style() const { return m_style; }

  template <class D>
    requires std::derived_from<D, TableViewDataSource> && std::derived_from<D, Trackable>
  void setDataSource(D* dataSource) {
    m_dataSource = dataSource;
    m_dataSourceLife =
        dataSource ? static_cast<const Trackable*>(dataSource)->lifeToken() : std::weak_ptr<const void>();
    m_needsReload = true;
    setNeedsLayout();
  }
  TableViewDataSource* dataSource() const { return m_dataSourceLife.expired() ? nullptr : m_dataSource; }
  template <class D>
    requires std::derived_from<D, TableViewDelegate> && std::derived_from<D, Trackable>
  void setDelegate(D* delegate) {
    m_tableDelegate = delegate;
    m_tableDelegateLife = delegate ? static_cast<const Trackable*>(delegate)->lifeToken() : std::weak_ptr<const void>();
    ScrollView::setDelegate(delegate);
  }
  void clearDelegate();
  TableViewDelegate* delegate() const { return m_tableDelegateLife.expired() ? nullptr : m_tableDelegate; }

  // --- data ---
  // Reads everything anew; the cells in view are given back and asked for
  // again, the selection is cleared.
  void reloadData();
  // Reads the index titles anew.
  void reloadSectionIndexTitles();
  // The counts as the table knows them (read first when not yet read).
  int numberOfSections();
  int numberOfRowsInSection(int section);

  // --- cells ---
  // A cell given back for reuse under the identifier, prepared for reuse;
  // else a new one from the factory registered for the identifier; else
  // null.
  std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
  using CellFactory = std::function<std::shared_ptr<TableViewCell>(const std::string& identifier)>;
  void registerCellFactory(const std::string& identifier, CellFactory factory);
  // Cells waiting for reuse (tests and the benchmark).
  size_t reusableCellCount() const;

  // --- geometry ---
  double rowHeight() const { return m_rowHeight; }
  void setRowHeight(double height);
  bool usesPerRowHeights() const { return m_perRowHeights; }
  // Asks the delegate for the height of every row at each reload.
  void setUsesPerRowHeights(bool on);
  double sectionHeaderHeight() const { return m_sectionHeaderHeight; }
  void setSectionHeaderHeight(double height);
  double sectionFooterHeight() const { return m_sectionFooterHeight; }
  void setSectionFooterHeight(double height);
  Rect rectForSection(int section);
  Rect rectForHeaderInSection(int section);
  Rect rectForFooterInSection(int section);
  Rect rectForRowAtIndexPath(IndexPath indexPath);
  // Content coordinates; nothing over headers, footers and empty space.
  std::optional<IndexPath> indexPathForRowAtPoint(Point point);
  std::vector<IndexPath> indexPathsForRowsInRect(const Rect& rect);
  // Only for a cell in view.
  std::optional<IndexPath> indexPathForCell(const TableViewCell* cell) const;
  // The cell of a row in view; null when the row is not in view.
  TableViewCell* cellForRowAtIndexPath(IndexPath indexPath);
  // In row order.
  std::vector<TableViewCell*> visibleCells();
  std::vector<IndexPath> indexPathsForVisibleRows();
  // Scrolls the row to the top, middle or bottom of the view (or, with
  // None, just into view), within the content's limits.
  void scrollToRowAtIndexPath(IndexPath indexPath, TableViewScrollPosition position, bool animated);

  // --- header, footer, background ---
  View* tableHeaderView() const { return m_tableHeaderView.get(); }
  void setTableHeaderView(std::shared_ptr<View> view);
  View* tableFooterView() const { return m_tableFooterView.get(); }
  void setTableFooterView(std::shared_ptr<View> view);
  // Behind the rows, as large as the view.
  View* backgroundView() const { return m_backgroundView.get(); }
  void setBackgroundView(std::shared_ptr<View> view);
  TableViewCellSeparatorStyle separatorStyle() const { return m_separatorStyle; }
  void setSeparatorStyle(TableViewCellSeparatorStyle style);
  Color separatorColor() const { return m_separatorColor; }
  void setSeparatorColor(const Color& color);

  // --- selection ---
  bool allowsSelection() const { return m_allowsSelection; }
  void setAllowsSelection(bool on) { m_allowsSelection = on; }
  bool allowsSelectionDuringEditing() const { return m_allowsSelectionDuringEditing; }
  void setAllowsSelectionDuringEditing(bool on) { m_allowsSelectionDuringEditing = on; }
  std::optional<IndexPath> indexPathForSelectedRow() const { return m_selected; }
  // Selects from code (no delegate calls), scrolling as asked; nothing
  // clears the selection.
  void selectRowAtIndexPath(std::optional<IndexPath> indexPath, bool animated, TableViewScrollPosition position);
  void deselectRowAtIndexPath(IndexPath indexPath, bool animated);

  // --- section index ---
  // The index shows once the table has at least this many rows.
  int sectionIndexMinimumDisplayRowCount() const { return m_indexMinimumRows; }
  void setSectionIndexMinimumDisplayRowCount(int rows);
  bool isSectionIndexShown() const;
  const std::vector<std::string>& sectionIndexTitles() const { return m_indexTitles; }
  // What a touch on the index title at position i does: the section the
  // data source names comes to the top. Answers the section, -1 for none.
  int scrollToSectionIndexTitle(int index);

  // --- editing ---
  bool isEditing() const { return m_editing; }
  virtual void setEditing(bool editing, bool animated = false);
  // The row being dragged by its reorder control, if any.
  std::optional<IndexPath> reorderingRow() const;

  // --- batched updates ---
  // Changes inside begin/end are applied together at endUpdates, which
  // answers the failure text of a batch that does not add up (empty when
  // it was applied). A change outside a batch is a batch of its own.
  void beginUpdates();
  std::string endUpdates();
  std::string insertSections(const std::vector<int>& sections, TableViewRowAnimation animation);
  std::string deleteSections(const std::vector<int>& sections, TableViewRowAnimation animation);
  std::string reloadSections(const std::vector<int>& sections, TableViewRowAnimation animation);
  std::string insertRowsAtIndexPaths(const std::vector<IndexPath>& rows, TableViewRowAnimation animation);
  std::string deleteRowsAtIndexPaths(const std::vector<IndexPath>& rows, TableViewRowAnimation animation);
  std::string reloadRowsAtIndexPaths(const std::vector<IndexPath>& rows, TableViewRowAnimation animation);

  void layoutSubviews() override;
  void setFrame(const Rect& frame) override;
  void touchesBegan(const Touches& touches, const Event& event) override;
  void touchesMoved(const Touches& touches, const Event& event) override;
  void touchesEnded(const Touches& touches, const Event& event) override;
  void touchesCancelled(const Touches& touches, const Event& event) override;
  bool touchesShouldCancelInContentView(View* view) override;

 protected:
  bool canBeginDragging(View* touchedView, Point pointInBounds) override;
  void contentOffsetDidChange() override;

 private:
  friend class TableViewCell;
  friend class detail::TableIndexView;
  struct Reorder;
  struct HeaderKey {
    int section;
    bool footer;
    friend auto operator<=>(const HeaderKey&, const HeaderKey&) = default;
  };

  // The one place that reads the data source.
  void readData(detail::TableGeometry& into, std::vector<int>* counts);
  void applyGeometry();
  void ensureLoaded();
  void tile();
  void placeCell(TableViewCell& cell, IndexPath ip);
  void configureCell(TableViewCell& cell, IndexPath ip);
  std::shared_ptr<TableViewCell> makeCell(IndexPath ip);
  void enqueue(const std::shared_ptr<TableViewCell>& cell);
  void placeHeaders();
  std::shared_ptr<View> headerViewFor(HeaderKey key);
  double automaticHeaderHeight(int section, bool footer, const std::string& title, bool hasView) const;
  Rect rowFrame(const detail::TableGeometry& g, IndexPath ip) const;
  void placeDecorations();
  void updateIndexView();
  const detail::TableGeometry& shownGeometry() const;
  std::string applyUpdate(detail::TableUpdate update);
  std::string queueUpdate(const std::function<void(detail::TableUpdate&)>& add);
  void animateOut(const std::shared_ptr<View>& view, int animation, double rowHeight);

  // From the cells.
  void accessoryTapped(TableViewCell& cell);
  void commitEditing(TableViewCell& cell, TableViewCellEditingStyle style);
  void showDeleteConfirmation(TableViewCell* cell);
  std::string deleteConfirmationTitle(IndexPath ip);
  void reorderTouch(TableViewCell& cell, TouchPhase phase, Point inWindow);
  void reorderMoved(Point inWindow);
  void reorderAutoscroll();
  void finishReorder(bool drop);
  IndexPath shownIndexPath(IndexPath original) const;
  std::optional<IndexPath> originalIndexPath(IndexPath shown) const;

  // From touches on rows.
  void rowTapped(IndexPath ip);
  void setHighlightedRow(std::optional<IndexPath> ip);

  TableViewStyle m_style;
  TableViewDataSource* m_dataSource = nullptr;
  std::weak_ptr<const void> m_dataSourceLife;
  TableViewDelegate* m_tableDelegate = nullptr;
  std::weak_ptr<const void> m_tableDelegateLife;

  std::unique_ptr<detail::TableGeometry> m_geometry;
  bool m_needsReload = true;
  bool m_loading = false;
  double m_rowHeight = kDefaultRowHeight;
  bool m_perRowHeights = false;
  double m_sectionHeaderHeight = kPlainHeaderHeight;
  double m_sectionFooterHeight = kPlainHeaderHeight;

  std::map<IndexPath, std::shared_ptr<TableViewCell>> m_visible;
  std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> m_reuse;
  std::map<std::string, CellFactory> m_factories;
  std::map<HeaderKey, std::shared_ptr<View>> m_headers;
  std::vector<std::shared_ptr<View>> m_spareTitleHeaders;
  std::vector<std::shared_ptr<View>> m_leaving;  // animating out of an update

  std::shared_ptr<View> m_tableHeaderView;
  std::shared_ptr<View> m_tableFooterView;
  std::shared_ptr<View> m_backgroundView;
  TableViewCellSeparatorStyle m_separatorStyle = TableViewCellSeparatorStyle::SingleLine;
  Color m_separatorColor = Color::white(0.88);

  bool m_allowsSelection = true;
  bool m_allowsSelectionDuringEditing = false;
  std::optional<IndexPath> m_selected;
  std::optional<IndexPath> m_highlighted;
  std::optional<IndexPath> m_pressed;

  std::vector<std::string> m_indexTitles;
  int m_indexMinimumRows = 0;
  std::shared_ptr<detail::TableIndexView> m_indexView;

  bool m_editing = false;
  TableViewCell* m_confirmingCell = nullptr;
  std::unique_ptr<Reorder> m_reorder;

  int m_updateDepth = 0;
  std::unique_ptr<detail::TableUpdate> m_pending;
};

}  // namespace yarvo::platform::ui
