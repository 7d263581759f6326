#pragma once

// Where the sections and rows of a table lie, in content coordinates.
// Rows of a section are of one height, or (with per-row heights) each of
// its own, kept as running sums; a position is found by arithmetic or by
// binary search, so a table of any length answers in constant or
// logarithmic time. Private to src/platform/ui.

#include <optional>
#include <vector>

#include "platform/ui/IndexPath.h"

namespace yarvo::platform::ui::detail {

struct SectionGeometry {
  int rows = 0;
  double headerHeight = 0;
  double footerHeight = 0;
  double rowHeight = 44;
  // With per-row heights: the height of each row; empty otherwise.
  std::vector<double> heights;
  // Running sums of heights (size rows + 1), made by TableGeometry::layout.
  std::vector<double> offsets;
  double top = 0;  // of the header

  double rowsTop() const { return top + headerHeight; }
  double rowsHeight() const;
  double rowY(int row) const;  // relative to rowsTop
  double rowHeightAt(int row) const;
  double footerTop() const { return rowsTop() + rowsHeight(); }
  double bottom() const { return footerTop() + footerHeight; }
  // The row whose span holds y (relative to rowsTop), clamped to the rows.
  int rowAt(double y) const;
};

class TableGeometry {
 public:
  double tableHeaderHeight = 0;
  double tableFooterHeight = 0;
  std::vector<SectionGeometry> sections;

  // Places the sections one below the other after the table header.
  void layout();
  double contentHeight() const;
  int rowCount(int section) const;
  int totalRows() const;
  bool isValid(IndexPath ip) const;
  // Vertical span of a row, header, footer or section.
  double rowTop(IndexPath ip) const;
  double rowHeight(IndexPath ip) const;
  // The section whose span holds y (clamped to the sections); -1 without
  // sections.
  int sectionAt(double y) const;
  // The row at y, or nothing in a header, a footer or outside the rows.
  std::optional<IndexPath> rowAt(double y) const;
  // The first row that ends below y (rows only), or nothing.
  std::optional<IndexPath> firstRowEndingBelow(double y) const;
  // The row after ip, or nothing at the end.
  std::optional<IndexPath> next(IndexPath ip) const;
};

}  // namespace yarvo::platform::ui::detail
