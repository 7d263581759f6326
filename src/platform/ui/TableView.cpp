/*
 * Shows the rows of a data source in a scroll view and holds cells just for the rows in view, plus
 * a dragged one. reloadData reads counts and heights into m_geometry; each layout pass then runs
 * tile, which recycles cells that left the view, asks for new ones and places headers and
 * decorations. m_visible is keyed by the data source's own row numbers; during a drag,
 * shownGeometry holds the temporary arrangement, and shownIndexPath and originalIndexPath convert
 * between the two. Batched changes are collected in m_pending, checked against the new counts and
 * animated by applyUpdate, or answered with a full reload if they do not fit.
 */
#include "platform/ui/TableView.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/foundation/Log.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Localized.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/TableCellParts.h"
#include "platform/ui/detail/TableDecorViews.h"
#include "platform/ui/detail/TableGeometry.h"
#include "platform/ui/detail/TableUpdate.h"

namespace yarvo::platform::ui {

namespace {

constexpr double kGroupedGap = 10;
constexpr double kReorderSeconds = 0.2;
constexpr double kAutoscrollEdge = 40;
// Applied on each tick of a timer running 60 times a second, so the table scrolls 480 points a
// second.
constexpr double kAutoscrollStep = 8;
// Cells kept for reuse per identifier beyond those of one screen.
constexpr size_t kMaxReusable = 48;

// Where a row stands once the row at source has moved to target (both as
// after the move), and back.
IndexPath afterMove(IndexPath ip, IndexPath source, IndexPath target) {
  // The row is taken out first and put in second, so target counts places without it. Moving row 1
  // to 3 in one section turns 2 into 1, 3 into 2, and leaves 4 at 4, since it drops to 3 and is
  // pushed back up.
  if (ip == source) return target;
  if (ip.section == source.section && ip.row > source.row) --ip.row;
  if (ip.section == target.section && ip.row >= target.row) ++ip.row;
  return ip;
}

// The exact inverse of afterMove: it closes the gap at the target first and then opens the one at
// the source. For the move from 1 to 3, shown row 2 is original row 3. tile and hit testing rely
// on the two agreeing.
IndexPath beforeMove(IndexPath ip, IndexPath source, IndexPath target) {
  if (ip == target) return source;
  if (ip.section == target.section && ip.row > target.row) --ip.row;
  if (ip.section == source.section && ip.row >= source.row) ++ip.row;
  return ip;
}

}  // namespace

double TableViewDelegate::heightForRowAtIndexPath(TableView& table, IndexPath) { return table.rowHeight(); }

std::string TableViewDelegate::titleForDeleteConfirmationButtonForRowAtIndexPath(TableView&, IndexPath) {
  return localizedString("Delete");
}

// A drag of a row by its reorder control.
struct TableView::Reorder {
  std::shared_ptr<TableViewCell> cell;
  IndexPath source;   // where the row was
  IndexPath current;  // where it lands when dropped now (as after the move)
  detail::TableGeometry shown;  // the rows with the dragged one at current
  // Distance from the cell's top to the finger, so the cell does not jump when the drag starts.
  double grabOffset = 0;
  // Window coordinates stay true while autoscroll moves the content under a finger that does not
  // move.
  Point lastTouch;  // window coordinates
};

TableView::TableView(const Rect& frame, TableViewStyle style)
    : ScrollView(frame), m_style(style), m_geometry(std::make_unique<detail::TableGeometry>()) {
  setAlwaysBounceVertical(true);
  setShowsHorizontalScrollIndicator(false);
  if (style == TableViewStyle::Grouped) {
    setBackgroundColor(Color::rgb(0.77, 0.8, 0.84));
    m_sectionHeaderHeight = kGroupedGap;
    m_sectionFooterHeight = kGroupedGap;
    m_separatorColor = Color::white(0.67);
  } else {
    setBackgroundColor(Color::whiteColor());
  }
}

// The autoscroll timer's callback captures this, so it must not outlive the table.
TableView::~TableView() { Scheduler::main().cancelAll(this); }

void TableView::clearDelegate() {
  m_tableDelegate = nullptr;
  m_tableDelegateLife.reset();
  ScrollView::clearDelegate();
}

// --- reading the data ---

double TableView::automaticHeaderHeight(int section, bool footer, const std::string& title, bool hasView) const {
  (void)section;
  // A title decides first, then a custom view, then the style. A grouped title is measured at the
  // table's width, which is why a change of width makes setFrame read the heights again. With
  // neither title nor view, a grouped table still keeps its gap and a plain one keeps nothing.
  if (!title.empty()) {
    if (m_style == TableViewStyle::Plain) return footer ? m_sectionFooterHeight : m_sectionHeaderHeight;
    return detail::TableTitleView::heightFor(title, true, footer, bounds().width());
  }
  if (hasView) return footer ? m_sectionFooterHeight : m_sectionHeaderHeight;
  return m_style == TableViewStyle::Grouped ? kGroupedGap : 0;
}

// Rebuilds g from nothing and, if asked, lists the rows per section. Callers hold m_loading true
// around it, so a data source that calls back into the table does not start a second load or a
// tile pass.
void TableView::readData(detail::TableGeometry& g, std::vector<int>* counts) {
  g = detail::TableGeometry();
  g.tableHeaderHeight = m_tableHeaderView ? m_tableHeaderView->frame().height() : 0;
  g.tableFooterHeight = m_tableFooterView ? m_tableFooterView->frame().height() : 0;
  TableViewDataSource* ds = dataSource();
  TableViewDelegate* d = delegate();
  // Without a data source there are no sections, so the loop below can use ds unchecked. Negative
  // counts are taken as zero.
  const int n = ds ? std::max(0, ds->numberOfSectionsInTableView(*this)) : 0;
  g.sections.resize(static_cast<size_t>(n));
  for (int s = 0; s < n; ++s) {
    auto& sg = g.sections[static_cast<size_t>(s)];
    sg.rows = std::max(0, ds->numberOfRowsInSection(*this, s));
    sg.rowHeight = m_rowHeight;
    // With per-row heights on, the delegate is asked about every row of the table, not just the
    // visible ones. Otherwise heights stays empty and the section's one rowHeight applies.
    if (m_perRowHeights && d) {
      sg.heights.resize(static_cast<size_t>(sg.rows));
      for (int r = 0; r < sg.rows; ++r) {
        sg.heights[static_cast<size_t>(r)] = std::max(0.0, d->heightForRowAtIndexPath(*this, IndexPath{s, r}));
      }
    }
    for (bool footer : {false, true}) {
      double h = d ? (footer ? d->heightForFooterInSection(*this, s) : d->heightForHeaderInSection(*this, s))
                   : TableViewDelegate::kAutomaticHeight;
      // A negative height asks for the automatic one. The custom view is fetched here just to
      // learn whether there is one; headerViewFor asks for it again when it has to be shown.
      if (h < 0) {
        const std::string title = footer ? ds->titleForFooterInSection(*this, s) : ds->titleForHeaderInSection(*this, s);
        const bool hasView =
            title.empty() && d && (footer ? d->viewForFooterInSection(*this, s) : d->viewForHeaderInSection(*this, s));
        h = automaticHeaderHeight(s, footer, title, hasView);
      }
      (footer ? sg.footerHeight : sg.headerHeight) = h;
    }
  }
  g.layout();
  if (counts) {
    counts->clear();
    for (const auto& sg : g.sections) counts->push_back(sg.rows);
  }
}

void TableView::applyGeometry() {
  // The content is as wide as the table, so there is nothing to scroll sideways.
  setContentSize({bounds().width(), m_geometry->contentHeight()});
  updateIndexView();
  setNeedsLayout();
}

void TableView::ensureLoaded() {
  // Setters just mark the table as stale; the next query or layout pass loads it here. The
  // m_loading test stops a query made by the data source during a load from starting another.
  if (m_needsReload && !m_loading) reloadData();
}

void TableView::reloadData() {
  auto keep = weak_from_this().lock();
  // Cleared first, because finishReorder below runs tile, which would otherwise find the flag set
  // and reload again from inside this call.
  m_needsReload = false;
  finishReorder(false);
  showDeleteConfirmation(nullptr);
  // An open batch of updates is dropped, since the full read covers it. The endUpdates that
  // belongs to it then finds depth 0 and does nothing.
  m_pending.reset();
  m_updateDepth = 0;
  // The old cells go into the pool now, so the data source can get them back when the next tile
  // pass asks for cells.
  for (auto& [ip, cell] : m_visible) enqueue(cell);
  m_visible.clear();
  for (auto& [key, view] : m_headers) {
    view->removeFromSuperview();
    // Title views are the table's own and are kept as spares. Views from the delegate are just let
    // go.
    if (dynamic_cast<detail::TableTitleView*>(view.get())) m_spareTitleHeaders.push_back(view);
  }
  m_headers.clear();
  // Row numbers may mean other rows after the read, so the selection, highlight and pressed row do
  // not survive a reload.
  m_selected.reset();
  m_highlighted.reset();
  m_pressed.reset();
  m_loading = true;
  readData(*m_geometry, nullptr);
  m_loading = false;
  // Comes after readData because whether the index shows depends on the number of rows.
  reloadSectionIndexTitles();
  applyGeometry();
}

void TableView::reloadSectionIndexTitles() {
  TableViewDataSource* ds = dataSource();
  m_indexTitles = ds ? ds->sectionIndexTitlesForTableView(*this) : std::vector<std::string>();
  updateIndexView();
}

int TableView::numberOfSections() {
  ensureLoaded();
  return static_cast<int>(m_geometry->sections.size());
}

int TableView::numberOfRowsInSection(int section) {
  ensureLoaded();
  return m_geometry->rowCount(section);
}

// While a row is dragged, code that places or hits rows must use the temporary arrangement;
// m_geometry stays as it was until the drop.
const detail::TableGeometry& TableView::shownGeometry() const { return m_reorder ? m_reorder->shown : *m_geometry; }

// --- cells ---

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& identifier) {
  // A pooled cell comes first, the one returned last before the others, and is reset through
  // prepareForReuse. After that a registered factory makes one. Null leaves it to the caller to
  // create the cell.
  auto it = m_reuse.find(identifier);
  if (it != m_reuse.end() && !it->second.empty()) {
    auto cell = std::move(it->second.back());
    it->second.pop_back();
    cell->prepareForReuse();
    return cell;
  }
  auto f = m_factories.find(identifier);
  if (f != m_factories.end() && f->second) return f->second(identifier);
  return nullptr;
}

void TableView::registerCellFactory(const std::string& identifier, CellFactory factory) {
  m_factories[identifier] = std::move(factory);
}

size_t TableView::reusableCellCount() const {
  size_t n = 0;
  for (const auto& [id, cells] : m_reuse) n += cells.size();
  return n;
}

void TableView::enqueue(const std::shared_ptr<TableViewCell>& cell) {
  if (!cell) return;
  // m_confirmingCell is a raw pointer and must not point at a cell that is leaving the table.
  if (m_confirmingCell == cell.get()) m_confirmingCell = nullptr;
  cell->removeFromSuperview();
  // Drags and update animations change the alpha, so it is put back before the cell is used for
  // another row.
  cell->setAlpha(1);
  cell->setHighlighted(false);
  // A cell without an identifier could not be asked for again, so it is not pooled. Neither is one
  // that finds its pool full at 48.
  if (cell->reuseIdentifier().empty()) return;
  auto& pool = m_reuse[cell->reuseIdentifier()];
  if (pool.size() < kMaxReusable) pool.push_back(cell);
}

std::shared_ptr<TableViewCell> TableView::makeCell(IndexPath ip) {
  std::shared_ptr<TableViewCell> cell;
  if (TableViewDataSource* ds = dataSource()) cell = ds->cellForRowAtIndexPath(*this, ip);
  // tile needs a cell for each row it places, so a missing one is logged and replaced by an empty
  // cell.
  if (!cell) {
    logLine(formatText("TableView: the data source gave no cell for row %d of section %d", ip.row, ip.section));
    cell = std::make_shared<TableViewCell>();
  }
  return cell;
}

void TableView::configureCell(TableViewCell& cell, IndexPath ip) {
  cell.attachToTable(this);
  cell.setSeparator(m_separatorStyle, m_separatorColor);
  TableViewDataSource* ds = dataSource();
  TableViewDelegate* d = delegate();
  // A row that cannot be edited cannot be moved either. Without a delegate, an editable row gets
  // the Delete style.
  const bool editable = ds && ds->canEditRowAtIndexPath(*this, ip);
  const TableViewCellEditingStyle style =
      !editable ? TableViewCellEditingStyle::None
                : (d ? d->editingStyleForRowAtIndexPath(*this, ip) : TableViewCellEditingStyle::Delete);
  const bool movable = editable && ds->canMoveRowAtIndexPath(*this, ip);
  cell.setEditingConfiguration(style, movable);
  if (d) cell.setShouldIndentWhileEditing(d->shouldIndentWhileEditingRowAtIndexPath(*this, ip));
  // A cell may come from the pool in any state, so editing, selection and highlight are set afresh
  // and without animation. This also brings back the state of a row that was scrolled away.
  cell.setEditing(m_editing && editable, false);
  cell.setSelected(m_selected == ip, false);
  cell.setHighlighted(m_highlighted == ip, false);
  cell.setAlpha(1);
}

Rect TableView::rowFrame(const detail::TableGeometry& g, IndexPath ip) const {
  const double inset = m_style == TableViewStyle::Grouped ? kGroupedInset : 0;
  // A table narrower than its two insets gives width 0, not a negative one.
  return {inset, g.rowTop(ip), std::max(0.0, bounds().width() - 2 * inset), g.rowHeight(ip)};
}

// Takes the row's place as shown, not its original path; during a drag the two differ.
void TableView::placeCell(TableViewCell& cell, IndexPath shown) {
  const auto& g = shownGeometry();
  cell.setFrame(rowFrame(g, shown));
  cell.setIndexRoom(isSectionIndexShown() && m_style == TableViewStyle::Plain ? kIndexWidth : 0);
  if (m_style == TableViewStyle::Grouped) {
    // Counts come from the shown arrangement, so the corners follow a drag. With three rows, 0 is
    // Top, 1 Middle and 2 Bottom; a row alone is Single.
    const int rows = g.rowCount(shown.section);
    using P = TableViewCell::GroupPosition;
    cell.setGroupPosition(rows <= 1 ? P::Single : shown.row == 0 ? P::Top : shown.row == rows - 1 ? P::Bottom : P::Middle);
  }
}

void TableView::tile() {
  // The geometry is being read at this moment, so there is nothing valid to lay out yet.
  if (m_loading) return;
  auto keep = weak_from_this().lock();
  ensureLoaded();
  const auto& g = shownGeometry();
  const Rect b = bounds();
  // The rows in view, as the original rows they show.
  std::vector<std::pair<IndexPath, IndexPath>> wanted;  // (original, shown)
  // Starts at the first row that ends below the top edge and stops at the first that begins at or
  // past the bottom edge, so rows partly in view are included.
  for (auto ip = g.firstRowEndingBelow(b.y()); ip && g.rowTop(*ip) < b.maxY(); ip = g.next(*ip)) {
    if (auto orig = originalIndexPath(*ip)) wanted.emplace_back(*orig, *ip);
  }
  std::set<IndexPath> keepRows;
  for (const auto& w : wanted) keepRows.insert(w.first);
  TableViewCell* dragged = m_reorder ? m_reorder->cell.get() : nullptr;
  for (auto it = m_visible.begin(); it != m_visible.end();) {
    // The dragged cell stays even when its place has scrolled out of view, because the finger
    // still holds it.
    if (!keepRows.count(it->first) && it->second.get() != dragged) {
      // Recycled before new cells are made, so a cell that leaves at one end can serve a row that
      // comes in at the other within the same pass.
      enqueue(it->second);
      it = m_visible.erase(it);
    } else {
      ++it;
    }
  }
  // New cells go in at the bottom, just above the background view, which keeps headers, the index
  // and a dragged cell over them.
  const size_t cellBase = m_backgroundView && m_backgroundView->superview() == this ? 1 : 0;
  std::vector<std::pair<std::shared_ptr<TableViewCell>, IndexPath>> fresh;
  for (const auto& [orig, shown] : wanted) {
    auto found = m_visible.find(orig);
    if (found != m_visible.end()) {
      // The dragged cell follows the finger; reorderMoved sets its frame.
      if (found->second.get() != dragged) placeCell(*found->second, shown);
      continue;
    }
    auto cell = makeCell(orig);
    configureCell(*cell, orig);
    placeCell(*cell, shown);
    insertSubview(cell, cellBase);
    m_visible[orig] = cell;
    fresh.emplace_back(cell, orig);
  }
  placeHeaders();
  placeDecorations();
  // The delegate is called last, with everything in place. The loop runs over its own shared
  // copies, so a delegate that changes m_visible does not disturb it.
  if (TableViewDelegate* d = delegate()) {
    for (const auto& [cell, ip] : fresh) d->willDisplayCell(*this, *cell, ip);
  }
}

// --- headers and decorations ---

std::shared_ptr<View> TableView::headerViewFor(HeaderKey key) {
  // A view from the delegate comes before a title from the data source.
  if (TableViewDelegate* d = delegate()) {
    auto custom = key.footer ? d->viewForFooterInSection(*this, key.section) : d->viewForHeaderInSection(*this, key.section);
    if (custom) return custom;
  }
  TableViewDataSource* ds = dataSource();
  const std::string title = !ds ? std::string()
                            : key.footer ? ds->titleForFooterInSection(*this, key.section)
                                         : ds->titleForHeaderInSection(*this, key.section);
  if (title.empty()) return nullptr;
  std::shared_ptr<detail::TableTitleView> view;
  for (auto it = m_spareTitleHeaders.begin(); it != m_spareTitleHeaders.end(); ++it) {
    // Each push onto the spares is behind a dynamic_cast to TableTitleView, and the static cast
    // relies on that. The footer flag must match because it is fixed when the view is made.
    auto spare = std::static_pointer_cast<detail::TableTitleView>(*it);
    if (spare->isFooter() == key.footer) {
      view = spare;
      m_spareTitleHeaders.erase(it);
      break;
    }
  }
  if (!view) view = std::make_shared<detail::TableTitleView>(m_style == TableViewStyle::Grouped, key.footer);
  view->setTitle(title);
  return view;
}

void TableView::placeHeaders() {
  const auto& g = shownGeometry();
  const Rect b = bounds();
  // Headers stick below the top inset, not at the edge of the bounds.
  const double stickTop = b.y() + contentInset().top;
  std::set<HeaderKey> wanted;
  // sectionAt can give a negative number above the first section, hence the limit at 0.
  for (int s = std::max(0, g.sectionAt(b.y())); s < static_cast<int>(g.sections.size()); ++s) {
    const auto& sg = g.sections[static_cast<size_t>(s)];
    if (sg.top >= b.maxY()) break;
    // A plain header stays in view while any of its section is.
    const bool headerInView = m_style == TableViewStyle::Plain ? sg.bottom() > b.y() : sg.rowsTop() > b.y();
    // A height of 0 means that the section has no header, so no view is asked for.
    if (sg.headerHeight > 0 && headerInView) wanted.insert({s, false});
    if (sg.footerHeight > 0 && sg.bottom() > b.y() && sg.footerTop() < b.maxY()) wanted.insert({s, true});
  }
  for (auto it = m_headers.begin(); it != m_headers.end();) {
    if (!wanted.count(it->first)) {
      it->second->removeFromSuperview();
      if (dynamic_cast<detail::TableTitleView*>(it->second.get())) m_spareTitleHeaders.push_back(it->second);
      it = m_headers.erase(it);
    } else {
      ++it;
    }
  }
  // Headers sit above the cells, below everything else.
  auto slot = [this]() {
    // Counts the background, the cells and the headers already in, and stops at the first other
    // view. It is run again for each header added, because every insertion shifts the places.
    size_t i = 0;
    for (const auto& sub : subviews()) {
      if (sub == m_backgroundView || dynamic_cast<TableViewCell*>(sub.get())) {
        ++i;
        continue;
      }
      bool isHeader = false;
      for (const auto& [k, v] : m_headers) isHeader = isHeader || v == sub;
      if (!isHeader) break;
      ++i;
    }
    return i;
  };
  for (const HeaderKey& key : wanted) {
    const auto& sg = g.sections[static_cast<size_t>(key.section)];
    std::shared_ptr<View> view;
    if (auto it = m_headers.find(key); it != m_headers.end()) {
      view = it->second;
    } else {
      view = headerViewFor(key);
      // Space without a view is normal: a grouped section with neither title nor custom view still
      // has its gap.
      if (!view) continue;
      m_headers[key] = view;
    }
    if (view->superview() != this) insertSubview(view, slot());
    const double h = key.footer ? sg.footerHeight : sg.headerHeight;
    double y = key.footer ? sg.footerTop() : sg.top;
    // For a section from 100 to 500 with a header 22 high, the header sits at 300 when the view's
    // top is at 300. At 490 it sits at 478, pushed up by the end of its section.
    if (!key.footer && m_style == TableViewStyle::Plain) y = std::min(std::max(sg.top, stickTop), sg.bottom() - h);
    view->setFrame(Rect(0, y, b.width(), h));
  }
}

void TableView::placeDecorations() {
  const Rect b = bounds();
  if (m_backgroundView) {
    if (m_backgroundView->superview() != this) insertSubview(m_backgroundView, 0);
    // The origin of the bounds moves with scrolling, so a frame equal to the bounds keeps the
    // background still on screen.
    m_backgroundView->setFrame(b);
  }
  if (m_tableHeaderView) {
    if (m_tableHeaderView->superview() != this) addSubview(m_tableHeaderView);
    const Rect f = m_tableHeaderView->frame();
    m_tableHeaderView->setFrame(Rect(0, 0, b.width(), f.height()));
  }
  if (m_tableFooterView) {
    if (m_tableFooterView->superview() != this) addSubview(m_tableFooterView);
    const Rect f = m_tableFooterView->frame();
    m_tableFooterView->setFrame(Rect(0, shownGeometry().contentHeight() - f.height(), b.width(), f.height()));
  }
  if (m_indexView && !m_indexView->isHidden()) {
    const EdgeInsets in = contentInset();
    // Follows the bounds like the background, so the index stays at the right edge while the rows
    // scroll.
    m_indexView->setFrame(Rect(b.maxX() - kIndexWidth, b.y() + in.top, kIndexWidth,
                               std::max(0.0, b.height() - in.top - in.bottom)));
    if (subviews().back() != m_indexView) bringSubviewToFront(m_indexView.get());
  }
}

void TableView::updateIndexView() {
  // Once made, the index view is hidden and shown again but not removed.
  const bool show = isSectionIndexShown();
  if (show && !m_indexView) {
    m_indexView = std::make_shared<detail::TableIndexView>(this);
    addSubview(m_indexView);
  }
  if (m_indexView) {
    m_indexView->setHidden(!show);
    m_indexView->setTitles(m_indexTitles);
  }
  setNeedsLayout();
}

bool TableView::isSectionIndexShown() const {
  return !m_indexTitles.empty() && m_geometry->totalRows() >= m_indexMinimumRows;
}

void TableView::setSectionIndexMinimumDisplayRowCount(int rows) {
  m_indexMinimumRows = rows;
  updateIndexView();
}

int TableView::scrollToSectionIndexTitle(int index) {
  if (index < 0 || index >= static_cast<int>(m_indexTitles.size()) || m_geometry->sections.empty()) return -1;
  TableViewDataSource* ds = dataSource();
  // The data source maps a title to its section; without one the numbers are taken as equal. A
  // negative answer means no section, and one past the end is cut to the last.
  int s = ds ? ds->sectionForSectionIndexTitle(*this, m_indexTitles[static_cast<size_t>(index)], index) : index;
  if (s < 0) return -1;
  s = std::min(s, numberOfSections() - 1);
  // The section's top lands just below the top inset, unless the scroll range ends before that.
  const double y = m_geometry->sections[static_cast<size_t>(s)].top - contentInset().top;
  const Point min = minimumContentOffset(), max = maximumContentOffset();
  setContentOffset({contentOffset().x, std::clamp(y, min.y, max.y)}, false);
  return s;
}

void TableView::setTableHeaderView(std::shared_ptr<View> view) {
  if (m_tableHeaderView) m_tableHeaderView->removeFromSuperview();
  m_tableHeaderView = std::move(view);
  m_geometry->tableHeaderHeight = m_tableHeaderView ? m_tableHeaderView->frame().height() : 0;
  // The header sits above the first section, so a new height moves every section and the positions
  // are worked out again.
  m_geometry->layout();
  applyGeometry();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
  if (m_tableFooterView) m_tableFooterView->removeFromSuperview();
  m_tableFooterView = std::move(view);
  m_geometry->tableFooterHeight = m_tableFooterView ? m_tableFooterView->frame().height() : 0;
  applyGeometry();
}

void TableView::setBackgroundView(std::shared_ptr<View> view) {
  if (m_backgroundView) m_backgroundView->removeFromSuperview();
  m_backgroundView = std::move(view);
  // Touches pass through the background to the table.
  if (m_backgroundView) m_backgroundView->setUserInteractionEnabled(false);
  setNeedsLayout();
}

void TableView::setSeparatorStyle(TableViewCellSeparatorStyle style) {
  m_separatorStyle = style;
  for (auto& [ip, cell] : m_visible) cell->setSeparator(m_separatorStyle, m_separatorColor);
}

void TableView::setSeparatorColor(const Color& color) {
  m_separatorColor = color;
  for (auto& [ip, cell] : m_visible) cell->setSeparator(m_separatorStyle, m_separatorColor);
}

void TableView::setRowHeight(double height) {
  m_rowHeight = std::max(0.0, height);
  // Several such settings in a row cost one reload, at the next layout or query. That reload also
  // clears the selection.
  m_needsReload = true;
  setNeedsLayout();
}

void TableView::setUsesPerRowHeights(bool on) {
  m_perRowHeights = on;
  m_needsReload = true;
  setNeedsLayout();
}

void TableView::setSectionHeaderHeight(double height) {
  m_sectionHeaderHeight = std::max(0.0, height);
  m_needsReload = true;
  setNeedsLayout();
}

void TableView::setSectionFooterHeight(double height) {
  m_sectionFooterHeight = std::max(0.0, height);
  m_needsReload = true;
  setNeedsLayout();
}

// --- geometry queries ---

Rect TableView::rectForSection(int section) {
  ensureLoaded();
  if (section < 0 || section >= numberOfSections()) return {};
  const auto& s = m_geometry->sections[static_cast<size_t>(section)];
  // Covers the header, the rows and the footer together.
  return {0, s.top, bounds().width(), s.bottom() - s.top};
}

Rect TableView::rectForHeaderInSection(int section) {
  ensureLoaded();
  if (section < 0 || section >= numberOfSections()) return {};
  const auto& s = m_geometry->sections[static_cast<size_t>(section)];
  return {0, s.top, bounds().width(), s.headerHeight};
}

Rect TableView::rectForFooterInSection(int section) {
  ensureLoaded();
  if (section < 0 || section >= numberOfSections()) return {};
  const auto& s = m_geometry->sections[static_cast<size_t>(section)];
  return {0, s.footerTop(), bounds().width(), s.footerHeight};
}

Rect TableView::rectForRowAtIndexPath(IndexPath ip) {
  ensureLoaded();
  if (!m_geometry->isValid(ip)) return {};
  return rowFrame(*m_geometry, ip);
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point p) {
  ensureLoaded();
  if (p.x < 0 || p.x >= bounds().width()) return std::nullopt;
  // The point is looked up in the arrangement on screen, and the answer is turned back into the
  // data source's numbering, so a hit during a drag still names the right row.
  auto shown = shownGeometry().rowAt(p.y);
  if (!shown) return std::nullopt;
  return originalIndexPath(*shown);
}

std::vector<IndexPath> TableView::indexPathsForRowsInRect(const Rect& rect) {
  ensureLoaded();
  std::vector<IndexPath> out;
  // Reads m_geometry and not the shown arrangement, so a drag in progress does not change the
  // answer.
  const auto& g = *m_geometry;
  for (auto ip = g.firstRowEndingBelow(rect.minY()); ip && g.rowTop(*ip) < rect.maxY(); ip = g.next(*ip)) {
    out.push_back(*ip);
  }
  return out;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) const {
  for (const auto& [ip, c] : m_visible) {
    if (c.get() == cell) return ip;
  }
  return std::nullopt;
}

TableViewCell* TableView::cellForRowAtIndexPath(IndexPath ip) {
  // Tiling first brings the cells up to date with a scroll offset that has not been laid out yet.
  // A row out of view gives null.
  tile();
  auto it = m_visible.find(ip);
  return it == m_visible.end() ? nullptr : it->second.get();
}

std::vector<TableViewCell*> TableView::visibleCells() {
  tile();
  std::vector<std::pair<IndexPath, TableViewCell*>> rows;
  // m_visible is ordered by original row; sorting by the shown path gives the order on screen even
  // during a drag.
  for (const auto& [ip, c] : m_visible) rows.emplace_back(shownIndexPath(ip), c.get());
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<TableViewCell*> out;
  for (const auto& r : rows) out.push_back(r.second);
  return out;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() {
  tile();
  std::vector<IndexPath> out;
  for (const auto& [ip, c] : m_visible) out.push_back(ip);
  return out;
}

void TableView::scrollToRowAtIndexPath(IndexPath ip, TableViewScrollPosition position, bool animated) {
  ensureLoaded();
  if (!m_geometry->isValid(ip)) return;
  const Rect r = rowFrame(*m_geometry, ip);
  const EdgeInsets in = contentInset();
  const double h = bounds().height();
  double y = contentOffset().y;
  // For a row 44 high at 1000 in a table 460 high without insets, Top gives 1000, Middle 1022 -
  // 230 = 792 and Bottom 1044 - 460 = 584. The result is then kept within the scroll range.
  switch (position) {
    case TableViewScrollPosition::None:
      scrollRectToVisible(r, animated);
      return;
    case TableViewScrollPosition::Top:
      y = r.y() - in.top;
      break;
    case TableViewScrollPosition::Middle:
      y = r.midY() - in.top - (h - in.top - in.bottom) / 2;
      break;
    case TableViewScrollPosition::Bottom:
      y = r.maxY() + in.bottom - h;
      break;
  }
  const Point min = minimumContentOffset(), max = maximumContentOffset();
  setContentOffset({contentOffset().x, std::clamp(y, min.y, max.y)}, animated);
}

// --- layout ---

void TableView::layoutSubviews() {
  ScrollView::layoutSubviews();
  tile();
}

void TableView::setFrame(const Rect& frame) {
  // Read before the base class changes the frame, as the test below needs the old width.
  const double oldWidth = this->frame().width();
  ScrollView::setFrame(frame);
  if (frame.width() != oldWidth && !m_needsReload && !m_loading) {
    // Grouped titles wrap at the width: their heights are measured anew.
    // Counts that changed without the table being told make a reload.
    if (m_style == TableViewStyle::Grouped && !m_reorder) {
      // Read into a separate geometry, so that the cells on view still match m_geometry if the
      // counts turn out to differ. During a drag nothing is read again, since the drag's
      // arrangement is built on m_geometry.
      detail::TableGeometry g;
      std::vector<int> counts, now;
      m_loading = true;
      readData(g, &counts);
      m_loading = false;
      for (const auto& sg : m_geometry->sections) now.push_back(sg.rows);
      if (counts == now) {
        *m_geometry = std::move(g);
      } else {
        m_needsReload = true;
      }
    }
    applyGeometry();
  }
  setNeedsLayout();
}

void TableView::contentOffsetDidChange() {
  ScrollView::contentOffsetDidChange();
  // This is how scrolling changes the cells: each new offset leads to a layout pass and so to
  // tile.
  setNeedsLayout();
}

// --- selection ---

void TableView::setHighlightedRow(std::optional<IndexPath> ip) {
  if (m_highlighted == ip) return;
  if (m_highlighted) {
    if (auto it = m_visible.find(*m_highlighted); it != m_visible.end()) it->second->setHighlighted(false);
  }
  // Recorded even when the row has no cell; configureCell lights it when the cell is made.
  m_highlighted = ip;
  if (ip) {
    if (auto it = m_visible.find(*ip); it != m_visible.end()) it->second->setHighlighted(true);
  }
}

// An empty path clears the selection and a row that does not exist is ignored. The delegate is not
// told here; rowTapped does that for taps. A row already selected can still be scrolled to.
void TableView::selectRowAtIndexPath(std::optional<IndexPath> ip, bool animated, TableViewScrollPosition position) {
  ensureLoaded();
  if (ip && !m_geometry->isValid(*ip)) return;
  if (m_selected != ip) {
    if (m_selected) {
      if (auto it = m_visible.find(*m_selected); it != m_visible.end()) it->second->setSelected(false, animated);
    }
    m_selected = ip;
    if (ip) {
      if (auto it = m_visible.find(*ip); it != m_visible.end()) it->second->setSelected(true, animated);
    }
  }
  if (ip && position != TableViewScrollPosition::None) scrollToRowAtIndexPath(*ip, position, animated);
}

void TableView::deselectRowAtIndexPath(IndexPath ip, bool animated) {
  if (m_highlighted == ip) setHighlightedRow(std::nullopt);
  if (m_selected != ip) return;
  m_selected.reset();
  if (auto it = m_visible.find(ip); it != m_visible.end()) it->second->setSelected(false, animated);
}

void TableView::rowTapped(IndexPath ip) {
  auto keep = weak_from_this().lock();
  TableViewDelegate* d = delegate();
  // The delegate may send the selection to another row or refuse it with an empty answer.
  const std::optional<IndexPath> target = d ? d->willSelectRowAtIndexPath(*this, ip) : std::optional<IndexPath>(ip);
  setHighlightedRow(std::nullopt);
  // The answer is checked against the current geometry because the delegate may have reloaded the
  // table or named a row that does not exist.
  if (!target || !m_geometry->isValid(*target)) return;
  // The old row is cleared and reported before the new one is selected and reported. A tap on the
  // row already selected skips this and goes on to report the selection again.
  if (m_selected && *m_selected != *target) {
    const IndexPath old = *m_selected;
    deselectRowAtIndexPath(old, false);
    if ((d = delegate())) d->didDeselectRowAtIndexPath(*this, old);
  }
  selectRowAtIndexPath(*target, false, TableViewScrollPosition::None);
  if ((d = delegate())) d->didSelectRowAtIndexPath(*this, *target);
}

// --- touches on rows ---

void TableView::touchesBegan(const Touches& touches, const Event&) {
  m_pressed.reset();
  if (touches.empty()) return;
  if (m_confirmingCell) {
    // A touch anywhere while the Delete button shows only takes it away.
    showDeleteConfirmation(nullptr);
    return;
  }
  const bool allowed = m_editing ? m_allowsSelectionDuringEditing : m_allowsSelection;
  if (!allowed || m_reorder) return;
  auto ip = indexPathForRowAtPoint(touches.front()->locationInView(this));
  if (!ip) return;
  m_pressed = ip;
  setHighlightedRow(ip);
}

void TableView::touchesMoved(const Touches& touches, const Event&) {
  if (!m_pressed || touches.empty()) return;
  // Sliding off the pressed row takes its light away and sliding back returns it. The finger has
  // to lift on the same row for touchesEnded to count a tap.
  const bool inside = indexPathForRowAtPoint(touches.front()->locationInView(this)) == m_pressed;
  setHighlightedRow(inside ? m_pressed : std::nullopt);
}

void TableView::touchesEnded(const Touches& touches, const Event&) {
  auto pressed = m_pressed;
  m_pressed.reset();
  if (!pressed || touches.empty()) return;
  if (indexPathForRowAtPoint(touches.front()->locationInView(this)) == pressed) {
    rowTapped(*pressed);
  } else {
    setHighlightedRow(std::nullopt);
  }
}

void TableView::touchesCancelled(const Touches&, const Event&) {
  m_pressed.reset();
  setHighlightedRow(std::nullopt);
}

bool TableView::touchesShouldCancelInContentView(View* view) {
  // Once a touch is on a reorder control the scroll view may not take it over, or the drag of the
  // row would break off. canBeginDragging refuses for the same reason.
  if (dynamic_cast<detail::CellReorderControl*>(view)) return false;
  return ScrollView::touchesShouldCancelInContentView(view);
}

bool TableView::canBeginDragging(View* touchedView, Point) {
  if (m_reorder) return false;
  if (dynamic_cast<detail::CellReorderControl*>(touchedView)) return false;
  // A finger on the index picks sections and must not scroll the table at the same time.
  if (touchedView && m_indexView && touchedView->isDescendantOf(m_indexView.get())) return false;
  return true;
}

// --- editing ---

void TableView::setEditing(bool editing, bool animated) {
  if (editing == m_editing) return;
  m_editing = editing;
  // Neither the Delete button nor a drag makes sense outside editing. An unfinished drag is put
  // back, not dropped.
  if (!editing) {
    showDeleteConfirmation(nullptr);
    finishReorder(false);
  }
  TableViewDataSource* ds = dataSource();
  for (auto& [ip, cell] : m_visible) {
    const bool editable = ds && ds->canEditRowAtIndexPath(*this, ip);
    cell->setEditing(editing && editable, animated);
  }
}

void TableView::showDeleteConfirmation(TableViewCell* cell) {
  // At most one cell shows its Delete button, and a new one closes the last. Null just closes it.
  if (m_confirmingCell == cell) return;
  if (m_confirmingCell) m_confirmingCell->setShowingDeleteConfirmation(false, true);
  m_confirmingCell = cell;
  if (cell) cell->setShowingDeleteConfirmation(true, true);
}

std::string TableView::deleteConfirmationTitle(IndexPath ip) {
  if (TableViewDelegate* d = delegate()) return d->titleForDeleteConfirmationButtonForRowAtIndexPath(*this, ip);
  return localizedString("Delete");
}

void TableView::commitEditing(TableViewCell& cell, TableViewCellEditingStyle style) {
  auto keep = weak_from_this().lock();
  // Looked up at the moment of the tap, so rows moved by earlier updates give the right number. A
  // cell no longer in the table gives nothing and the edit is skipped.
  const auto ip = indexPathForCell(&cell);
  showDeleteConfirmation(nullptr);
  if (!ip) return;
  if (TableViewDataSource* ds = dataSource()) ds->commitEditingStyle(*this, style, *ip);
}

void TableView::accessoryTapped(TableViewCell& cell) {
  const auto ip = indexPathForCell(&cell);
  if (!ip) return;
  if (TableViewDelegate* d = delegate()) d->accessoryButtonTappedForRowWithIndexPath(*this, *ip);
}

// --- reordering ---

std::optional<IndexPath> TableView::reorderingRow() const {
  if (!m_reorder) return std::nullopt;
  return m_reorder->source;
}

IndexPath TableView::shownIndexPath(IndexPath ip) const {
  // Without a drag the two numberings are the same.
  return m_reorder ? afterMove(ip, m_reorder->source, m_reorder->current) : ip;
}

std::optional<IndexPath> TableView::originalIndexPath(IndexPath ip) const {
  return m_reorder ? beforeMove(ip, m_reorder->source, m_reorder->current) : ip;
}

void TableView::reorderTouch(TableViewCell& cell, TouchPhase phase, Point inWindow) {
  switch (phase) {
    case TouchPhase::Began: {
      if (!m_editing || m_reorder) return;
      const auto ip = indexPathForCell(&cell);
      if (!ip) return;
      auto shared = m_visible[*ip];
      auto r = std::make_unique<Reorder>();
      r->cell = shared;
      // source stays fixed for the whole drag, while current follows the finger; both start at the
      // row's own place.
      r->source = r->current = *ip;
      r->shown = *m_geometry;
      // The touch arrives in window coordinates and is turned into the table's before it is
      // compared with the cell's frame.
      r->grabOffset = convertPointFromView(inWindow, nullptr).y - cell.frame().y();
      r->lastTouch = inWindow;
      m_reorder = std::move(r);
      setHighlightedRow(std::nullopt);
      m_pressed.reset();
      bringSubviewToFront(&cell);
      cell.setAlpha(0.85);
      return;
    }
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      // During a drag, touches from the reorder control of another cell are ignored.
      if (!m_reorder || m_reorder->cell.get() != &cell) return;
      m_reorder->lastTouch = inWindow;
      reorderMoved(inWindow);
      reorderAutoscroll();
      return;
    case TouchPhase::Ended:
      if (m_reorder && m_reorder->cell.get() == &cell) finishReorder(true);
      return;
    case TouchPhase::Cancelled:
      if (m_reorder && m_reorder->cell.get() == &cell) finishReorder(false);
      return;
  }
}

void TableView::reorderMoved(Point inWindow) {
  Reorder& r = *m_reorder;
  auto keep = weak_from_this().lock();
  const Point p = convertPointFromView(inWindow, nullptr);
  const Rect f = r.cell->frame();
  // The cell stays within the content, however far the finger goes.
  const double y = std::clamp(p.y - r.grabOffset, 0.0, std::max(0.0, r.shown.contentHeight() - f.height()));
  r.cell->setFrame(Rect(f.x(), y, f.width(), f.height()));
  // The middle of the dragged cell picks the place, not the finger, which may hold it near an
  // edge.
  const double center = y + f.height() / 2;

  const int sections = numberOfSections();
  // The rows of a section without the dragged one, which is also the number of its last possible
  // place. A source section of 5 gives 4; another section of 3 gives 3, one past its last row.
  auto finalCount = [&](int s) { return m_geometry->rowCount(s) - (s == r.source.section ? 1 : 0); };
  IndexPath proposed = r.current;
  const int si = r.shown.sectionAt(center);
  if (si >= 0) {
    const auto& sec = r.shown.sections[static_cast<size_t>(si)];
    const double rel = center - sec.rowsTop();
    if (rel < 0) {
      // The cell is over the header of section si. Coming from an earlier section, it becomes the
      // first row of si. Otherwise it goes to the end of the section above. Over the first
      // section's header it can only become the very first row.
      if (si == 0) {
        proposed = {0, 0};
      } else {
        proposed = r.current.section < si ? IndexPath{si, 0} : IndexPath{si - 1, finalCount(si - 1)};
      }
    } else if (rel >= sec.rowsHeight()) {
      // Below the rows, for instance over the footer, the row goes to the end of the section.
      proposed = {si, finalCount(si)};
    } else {
      proposed = {si, sec.rowAt(rel)};
    }
  }
  IndexPath target = proposed;
  if (TableViewDelegate* d = delegate()) target = d->targetIndexPathForMoveFromRowAtIndexPath(*this, r.source, proposed);
  if (!m_reorder) return;  // the delegate ended editing
  // The delegate's answer is cut to places that exist, so the row edits below stay within their
  // lists.
  target.section = std::clamp(target.section, 0, std::max(0, sections - 1));
  target.row = std::clamp(target.row, 0, std::max(0, finalCount(target.section)));
  if (target == r.current) return;
  r.current = target;
  // The arrangement with the row at its new place.
  r.shown = *m_geometry;
  // Each step starts again from m_geometry, so earlier steps of the drag leave no trace. from and
  // to can be the same section.
  auto& from = r.shown.sections[static_cast<size_t>(r.source.section)];
  auto& to = r.shown.sections[static_cast<size_t>(target.section)];
  // With per-row heights every section keeps one height per row.
  const bool perRow = from.heights.size() == static_cast<size_t>(from.rows) && m_perRowHeights;
  // Read before the row is taken out. With heights 10, 20, 30, 40 and a move from 0 to 2, taking
  // out leaves 20, 30, 40 and putting in gives 20, 30, 10, 40.
  const double movedHeight = from.rowHeightAt(r.source.row);
  if (perRow) from.heights.erase(from.heights.begin() + r.source.row);
  from.rows -= 1;
  if (perRow) to.heights.insert(to.heights.begin() + std::min<int>(target.row, static_cast<int>(to.heights.size())), movedHeight);
  to.rows += 1;
  r.shown.layout();
  // The other cells glide to their new places, while the dragged one stays under the finger.
  Animation::begin("reorder");
  Animation::setDuration(kReorderSeconds);
  for (auto& [ip, cell] : m_visible) {
    if (cell != r.cell) placeCell(*cell, shownIndexPath(ip));
  }
  Animation::commit();
  // The shift may have brought rows into view that have no cell yet.
  tile();
}

void TableView::reorderAutoscroll() {
  if (!m_reorder) {
    Scheduler::main().cancelPrevious(this, "reorderAutoscroll");
    return;
  }
  // Distance from the top of the visible part. In a table 460 high, less than 40 scrolls up, more
  // than 420 scrolls down, and anything between stops the timer.
  const double y = convertPointFromView(m_reorder->lastTouch, nullptr).y - bounds().y();
  const double h = bounds().height();
  const double step = y < kAutoscrollEdge ? -kAutoscrollStep : y > h - kAutoscrollEdge ? kAutoscrollStep : 0;
  if (step == 0) {
    Scheduler::main().cancelPrevious(this, "reorderAutoscroll");
    return;
  }
  // Each move of the finger comes through here, so a timer already running is left alone.
  if (!Scheduler::main().isPending(this, "reorderAutoscroll")) {
    Scheduler::main().every(1.0 / 60, this, "reorderAutoscroll", [this] {
      if (!m_reorder) {
        Scheduler::main().cancelPrevious(this, "reorderAutoscroll");
        return;
      }
      // Worked out again on every tick, because a finger held still may send no touches while the
      // content moves.
      const double yy = convertPointFromView(m_reorder->lastTouch, nullptr).y - bounds().y();
      const double hh = bounds().height();
      const double dy = yy < kAutoscrollEdge ? -kAutoscrollStep : yy > hh - kAutoscrollEdge ? kAutoscrollStep : 0;
      const Point min = minimumContentOffset(), max = maximumContentOffset();
      const Point next{contentOffset().x, std::clamp(contentOffset().y + dy, min.y, max.y)};
      // Stops when the finger has left the edge or the scroll range is used up.
      if (dy == 0 || next == contentOffset()) {
        Scheduler::main().cancelPrevious(this, "reorderAutoscroll");
        return;
      }
      setContentOffset(next, false);
      // The content has moved under the finger, so the cell and its landing place are found again
      // from the same window point.
      reorderMoved(m_reorder->lastTouch);
    });
  }
}

void TableView::finishReorder(bool drop) {
  if (!m_reorder) return;
  Scheduler::main().cancelPrevious(this, "reorderAutoscroll");
  auto keep = weak_from_this().lock();
  // Taken out of the member first, so that the placing below uses m_geometry, and a nested call
  // finds no drag to finish.
  std::unique_ptr<Reorder> r = std::move(m_reorder);
  m_reorder.reset();
  r->cell->setAlpha(1);
  const bool moved = drop && r->current != r->source;
  if (moved) {
    // The table shows and counts the rows as after the move; the data
    // source hears of it last, with the table already consistent.
    std::map<IndexPath, std::shared_ptr<TableViewCell>> remapped;
    // Cells, selection and geometry change over to the new numbering together; with one left out,
    // cells would be placed on the wrong rows.
    for (auto& [ip, cell] : m_visible) remapped[afterMove(ip, r->source, r->current)] = cell;
    if (m_selected) m_selected = afterMove(*m_selected, r->source, r->current);
    m_visible = std::move(remapped);
    *m_geometry = r->shown;
  }
  Animation::begin("reorder drop");
  Animation::setDuration(kReorderSeconds);
  // After a drop the cells settle into the new arrangement; after a cancelled drag m_geometry is
  // unchanged, so they glide back.
  for (auto& [ip, cell] : m_visible) placeCell(*cell, ip);
  Animation::commit();
  tile();
  if (moved) {
    if (TableViewDataSource* ds = dataSource()) ds->moveRowAtIndexPath(*this, r->source, r->current);
  }
}

// --- batched updates ---

void TableView::beginUpdates() {
  // Blocks can be nested; the changes are applied by the outermost endUpdates.
  ++m_updateDepth;
  if (!m_pending) m_pending = std::make_unique<detail::TableUpdate>();
}

std::string TableView::endUpdates() {
  // An end without a begin is ignored, as is one whose batch a reload has already thrown away.
  if (m_updateDepth == 0) return {};
  if (--m_updateDepth > 0) return {};
  auto u = std::move(m_pending);
  m_pending.reset();
  if (!u) return {};
  return applyUpdate(std::move(*u));
}

// Outside a block the change is applied at once, and the returned text is empty on success. Inside
// one the answer is always empty, and a failure comes from the outermost endUpdates. The data
// source must have its new contents by the time the batch is applied.
std::string TableView::queueUpdate(const std::function<void(detail::TableUpdate&)>& add) {
  if (!m_pending) m_pending = std::make_unique<detail::TableUpdate>();
  add(*m_pending);
  if (m_updateDepth > 0) return {};
  // Taken out of the member before it is applied, so changes queued by calls made during the
  // update start a batch of their own.
  auto u = std::move(m_pending);
  m_pending.reset();
  return applyUpdate(std::move(*u));
}

std::string TableView::insertSections(const std::vector<int>& sections, TableViewRowAnimation a) {
  return queueUpdate([&](detail::TableUpdate& u) {
    for (int s : sections) {
      u.insertedSections.insert(s);
      u.sectionAnimation[s] = static_cast<int>(a);
    }
  });
}

std::string TableView::deleteSections(const std::vector<int>& sections, TableViewRowAnimation a) {
  return queueUpdate([&](detail::TableUpdate& u) {
    for (int s : sections) {
      u.deletedSections.insert(s);
      u.sectionAnimation[s] = static_cast<int>(a);
    }
  });
}

std::string TableView::reloadSections(const std::vector<int>& sections, TableViewRowAnimation a) {
  return queueUpdate([&](detail::TableUpdate& u) {
    for (int s : sections) {
      u.reloadedSections.insert(s);
      u.sectionAnimation[s] = static_cast<int>(a);
    }
  });
}

// Inserted rows are numbered as after the update: applyUpdate looks them up by the new path of the
// arriving cell.
std::string TableView::insertRowsAtIndexPaths(const std::vector<IndexPath>& rows, TableViewRowAnimation a) {
  return queueUpdate([&](detail::TableUpdate& u) {
    for (const auto& ip : rows) {
      u.insertedRows[ip.section].insert(ip.row);
      u.rowAnimation[ip] = static_cast<int>(a);
    }
  });
}

// Deleted rows are numbered as before the update, since applyUpdate asks about them with the paths
// the cells had until then.
std::string TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& rows, TableViewRowAnimation a) {
  return queueUpdate([&](detail::TableUpdate& u) {
    for (const auto& ip : rows) {
      u.deletedRows[ip.section].insert(ip.row);
      u.rowAnimation[ip] = static_cast<int>(a);
    }
  });
}

std::string TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& rows, TableViewRowAnimation a) {
  return queueUpdate([&](detail::TableUpdate& u) {
    for (const auto& ip : rows) {
      u.reloadedRows[ip.section].insert(ip.row);
      u.rowAnimation[ip] = static_cast<int>(a);
    }
  });
}

// Sets the end state of a leaving view. It has to be called inside an animation block, which turns
// the jump into a slide or a fade.
void TableView::animateOut(const std::shared_ptr<View>& view, int animation, double height) {
  Rect f = view->frame();
  switch (static_cast<TableViewRowAnimation>(animation)) {
    case TableViewRowAnimation::Right:
      view->setFrame(f.offsetBy(f.width(), 0));
      break;
    case TableViewRowAnimation::Left:
      view->setFrame(f.offsetBy(-f.width(), 0));
      break;
    case TableViewRowAnimation::Top:
      view->setFrame(f.offsetBy(0, -height));
      view->setAlpha(0);
      break;
    case TableViewRowAnimation::Bottom:
      view->setFrame(f.offsetBy(0, height));
      view->setAlpha(0);
      break;
    case TableViewRowAnimation::Fade:
    case TableViewRowAnimation::Middle:
    case TableViewRowAnimation::None:
      view->setAlpha(0);
      break;
  }
}

std::string TableView::applyUpdate(detail::TableUpdate u) {
  auto keep = weak_from_this().lock();
  if (m_needsReload) {
    // Nothing shown yet: the first load reads the data as it is now.
    reloadData();
    return {};
  }
  if (u.empty()) return {};
  // A drag uses row numbers that are about to change, so it is put back before the counts are
  // compared.
  finishReorder(false);
  showDeleteConfirmation(nullptr);
  std::vector<int> before;
  for (const auto& s : m_geometry->sections) before.push_back(s.rows);
  detail::TableGeometry g;
  std::vector<int> after;
  m_loading = true;
  readData(g, &after);
  m_loading = false;
  // Nothing of the table has changed yet, because the new data is still in locals. A batch that
  // does not fit the counts can therefore fall back to a reload, and the caller gets the reason.
  const std::string failure = u.validate(before, after);
  if (!failure.empty()) {
    logLine("TableView: " + failure + " The table reloads its data instead.");
    reloadData();
    return failure;
  }

  // The row's own animation comes first, then that of its section, then Fade.
  auto animationOf = [&u](IndexPath ip) {
    if (auto it = u.rowAnimation.find(ip); it != u.rowAnimation.end()) return it->second;
    if (auto it = u.sectionAnimation.find(ip.section); it != u.sectionAnimation.end()) return it->second;
    return static_cast<int>(TableViewRowAnimation::Fade);
  };
  // Survivors keep their cells under their new rows; the rest leave.
  std::map<IndexPath, std::shared_ptr<TableViewCell>> survivors;
  std::map<TableViewCell*, Rect> oldFrames;
  std::vector<std::pair<std::shared_ptr<View>, std::pair<int, double>>> leaving;
  for (auto& [ip, cell] : m_visible) {
    const auto now = u.mapRow(ip);
    // A reloaded row's cell is sent away although the row remains, so that tile asks the data
    // source for a fresh one.
    if (now && !u.isReloaded(ip)) {
      survivors[*now] = cell;
      oldFrames[cell.get()] = cell->frame();
    } else {
      leaving.push_back({cell, {animationOf(ip), cell->frame().height()}});
    }
  }
  std::map<HeaderKey, std::shared_ptr<View>> keptHeaders;
  for (auto& [key, view] : m_headers) {
    const auto now = u.mapSection(key.section);
    if (now && !u.reloadedSections.count(key.section)) {
      keptHeaders[{*now, key.footer}] = view;
    } else {
      const auto a = u.sectionAnimation.count(key.section) ? u.sectionAnimation.at(key.section)
                                                           : static_cast<int>(TableViewRowAnimation::Fade);
      leaving.push_back({view, {a, view->frame().height()}});
    }
  }
  std::map<View*, Rect> oldHeaderFrames;
  for (auto& [key, view] : keptHeaders) oldHeaderFrames[view.get()] = view->frame();
  if (m_selected) {
    const auto now = u.mapRow(*m_selected);
    // The selection follows its row to the new number and is dropped when the row is deleted or
    // reloaded.
    m_selected = now && !u.isReloaded(*m_selected) ? now : std::nullopt;
  }
  m_highlighted.reset();
  m_pressed.reset();
  *m_geometry = std::move(g);
  m_visible = std::move(survivors);
  m_headers = std::move(keptHeaders);
  applyGeometry();

  // Everything at its new place first (new cells appear there), then the
  // survivors are put back and moved there in one animation.
  std::set<TableViewCell*> before_cells;
  // Remembers the cells that were there before tile, so the ones it adds can be told apart below.
  for (auto& [ip, cell] : m_visible) before_cells.insert(cell.get());
  // Leaving cells are no longer in m_visible and not yet in the pool, so tile cannot give them to
  // new rows while they animate out.
  tile();
  bool animates = false;
  for (const auto& [view, how] : leaving) {
    animates = animates || how.first != static_cast<int>(TableViewRowAnimation::None);
  }
  std::vector<std::pair<View*, Rect>> moves;
  std::vector<std::pair<TableViewCell*, int>> arrivals;
  // Three cases: a cell that stays moves from its old frame, an inserted one comes in by its
  // animation, and one that the shift merely brought into view appears in place.
  for (auto& [ip, cell] : m_visible) {
    if (before_cells.count(cell.get())) {
      const Rect to = cell->frame();
      const Rect from = oldFrames[cell.get()];
      if (from != to) {
        cell->setFrame(from);
        moves.emplace_back(cell.get(), to);
      }
    } else if (u.isInserted(ip)) {
      const int a = animationOf(ip);
      if (a == static_cast<int>(TableViewRowAnimation::None)) continue;
      animates = true;
      const Rect to = cell->frame();
      // Puts the cell at its starting point, on the side that animateOut would send a leaving one
      // to; to is where it ends.
      switch (static_cast<TableViewRowAnimation>(a)) {
        case TableViewRowAnimation::Right:
          cell->setFrame(to.offsetBy(to.width(), 0));
          break;
        case TableViewRowAnimation::Left:
          cell->setFrame(to.offsetBy(-to.width(), 0));
          break;
        case TableViewRowAnimation::Top:
          cell->setFrame(to.offsetBy(0, -to.height()));
          cell->setAlpha(0);
          break;
        case TableViewRowAnimation::Bottom:
          cell->setFrame(to.offsetBy(0, to.height()));
          cell->setAlpha(0);
          break;
        case TableViewRowAnimation::Fade:
        case TableViewRowAnimation::Middle:
        case TableViewRowAnimation::None:
          cell->setAlpha(0);
          break;
      }
      moves.emplace_back(cell.get(), to);
      arrivals.emplace_back(cell.get(), a);
    }
  }
  for (auto& [key, view] : m_headers) {
    auto it = oldHeaderFrames.find(view.get());
    // Headers that are new or have not moved need no animation.
    if (it == oldHeaderFrames.end() || it->second == view->frame()) continue;
    moves.emplace_back(view.get(), view->frame());
    view->setFrame(it->second);
  }
  animates = animates || !moves.empty();
  // Captures the leaving views by shared pointer, which keeps them alive until the animation has
  // ended. Cells go to the pool and title views to the spares, with their alpha restored.
  auto finish = [this, leaving]() {
    for (const auto& [view, how] : leaving) {
      if (auto cell = std::dynamic_pointer_cast<TableViewCell>(view)) {
        enqueue(cell);
      } else {
        view->removeFromSuperview();
        view->setAlpha(1);
        if (dynamic_cast<detail::TableTitleView*>(view.get())) m_spareTitleHeaders.push_back(view);
      }
    }
  };
  // With nothing to animate, the leaving views are cleared away at once and not by a completion.
  if (!animates) {
    finish();
    return {};
  }
  // The starting frames were set before this point, so they take effect at once; what follows is
  // animated towards its end state.
  Animation::begin("table update");
  Animation::setDuration(kUpdateSeconds);
  for (const auto& [view, how] : leaving) {
    if (how.first == static_cast<int>(TableViewRowAnimation::None)) {
      // A view without an animation vanishes at once while others still move. The completion shows
      // it again, because by then it may be waiting in the pool for its next use.
      view->setHidden(true);
    } else {
      animateOut(view, how.first, how.second);
    }
  }
  for (const auto& [view, to] : moves) view->setFrame(to);
  for (const auto& [cell, a] : arrivals) cell->setAlpha(1);
  Animation::setCompletion(this, [finish, leaving](const std::string&, bool) {
    finish();
    for (const auto& [view, how] : leaving) view->setHidden(false);
  });
  Animation::commit();
  return {};
}

}  // namespace yarvo::platform::ui
