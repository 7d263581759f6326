/*
 * Places sections and rows from their heights and answers which row or section lies at a position.
 * layout must run after any change to the sections or the table header height, because the queries
 * read the tops and running sums it stores. Lookups by position first find the section by its top,
 * then hand the distance from its first row to SectionGeometry. Sections without per-row heights
 * keep no sums and are computed by multiplication and division.
 */
#include "platform/ui/detail/TableGeometry.h"

#include <algorithm>
#include <cmath>

namespace yarvo::platform::ui::detail {

double SectionGeometry::rowsHeight() const {
  if (!offsets.empty()) return offsets.back();
  return rows * rowHeight;
}

double SectionGeometry::rowY(int row) const {
  if (!offsets.empty()) return offsets[static_cast<size_t>(std::clamp(row, 0, rows))];
  return row * rowHeight;
}

double SectionGeometry::rowHeightAt(int row) const {
  if (!heights.empty()) return heights[static_cast<size_t>(std::clamp(row, 0, rows - 1))];
  return rowHeight;
}

// The search finds the first sum greater than y, and the row before it holds y, so a shared edge
// belongs to the lower row. Heights 30, 50, 40 give sums 0, 30, 80, 120: y 30 is row 1, and y 120
// is clamped to row 2.
int SectionGeometry::rowAt(double y) const {
  if (rows <= 0) return 0;
  if (!offsets.empty()) {
    auto it = std::upper_bound(offsets.begin(), offsets.end(), y);
    const int r = static_cast<int>(it - offsets.begin()) - 1;
    return std::clamp(r, 0, rows - 1);
  }
  if (rowHeight <= 0) return 0;
  return std::clamp(static_cast<int>(std::floor(y / rowHeight)), 0, rows - 1);
}

void TableGeometry::layout() {
  double y = tableHeaderHeight;
  for (auto& s : sections) {
    s.top = y;
    if (!s.heights.empty()) {
      s.offsets.assign(static_cast<size_t>(s.rows) + 1, 0);
      for (int r = 0; r < s.rows; ++r) {
        const double h = r < static_cast<int>(s.heights.size()) ? s.heights[static_cast<size_t>(r)] : s.rowHeight;
        s.offsets[static_cast<size_t>(r) + 1] = s.offsets[static_cast<size_t>(r)] + h;
      }
    } else {
      // Old sums must go, since the other methods prefer them to rowHeight whenever they exist.
      s.offsets.clear();
    }
    // bottom reads the sums, so they have to be complete by now.
    y = s.bottom();
  }
}

double TableGeometry::contentHeight() const {
  const double end = sections.empty() ? tableHeaderHeight : sections.back().bottom();
  return end + tableFooterHeight;
}

// An unknown section counts as having no rows, which lets isValid reject it without a check of its
// own.
int TableGeometry::rowCount(int section) const {
  if (section < 0 || section >= static_cast<int>(sections.size())) return 0;
  return sections[static_cast<size_t>(section)].rows;
}

int TableGeometry::totalRows() const {
  int n = 0;
  for (const auto& s : sections) n += s.rows;
  return n;
}

bool TableGeometry::isValid(IndexPath ip) const { return ip.row >= 0 && ip.row < rowCount(ip.section); }

// Does no range check on the section; pass only a path that isValid accepts.
double TableGeometry::rowTop(IndexPath ip) const {
  const auto& s = sections[static_cast<size_t>(ip.section)];
  return s.rowsTop() + s.rowY(ip.row);
}

double TableGeometry::rowHeight(IndexPath ip) const {
  return sections[static_cast<size_t>(ip.section)].rowHeightAt(ip.row);
}

// Relies on the tops being in ascending order, as layout leaves them. If several sections share a
// top because some have no height, the last of them wins.
int TableGeometry::sectionAt(double y) const {
  if (sections.empty()) return -1;
  auto it = std::upper_bound(sections.begin(), sections.end(), y,
                             [](double v, const SectionGeometry& s) { return v < s.top; });
  const int i = static_cast<int>(it - sections.begin()) - 1;
  return std::clamp(i, 0, static_cast<int>(sections.size()) - 1);
}

std::optional<IndexPath> TableGeometry::rowAt(double y) const {
  const int si = sectionAt(y);
  if (si < 0) return std::nullopt;
  const auto& s = sections[static_cast<size_t>(si)];
  const double rel = y - s.rowsTop();
  // sectionAt clamps, so a position in the table header or below the last section still gets here
  // and is turned away by this test.
  if (rel < 0 || rel >= s.rowsHeight() || s.rows == 0) return std::nullopt;
  return IndexPath{si, s.rowAt(rel)};
}

std::optional<IndexPath> TableGeometry::firstRowEndingBelow(double y) const {
  int si = std::max(0, sectionAt(y));
  for (; si < static_cast<int>(sections.size()); ++si) {
    const auto& s = sections[static_cast<size_t>(si)];
    // Skips sections whose rows are all at or above y, even if y lies in their footer.
    if (s.rows == 0 || s.footerTop() <= y) continue;
    const double rel = y - s.rowsTop();
    if (rel < 0) return IndexPath{si, 0};
    int r = s.rowAt(rel);
    // A row ending exactly at y does not count; if it was the last one, the search goes on in the
    // next section.
    if (s.rowY(r) + s.rowHeightAt(r) <= rel) ++r;
    if (r < s.rows) return IndexPath{si, r};
  }
  return std::nullopt;
}

std::optional<IndexPath> TableGeometry::next(IndexPath ip) const {
  if (ip.row + 1 < rowCount(ip.section)) return IndexPath{ip.section, ip.row + 1};
  for (int si = ip.section + 1; si < static_cast<int>(sections.size()); ++si) {
    if (sections[static_cast<size_t>(si)].rows > 0) return IndexPath{si, 0};
  }
  return std::nullopt;
}

}  // namespace yarvo::platform::ui::detail
