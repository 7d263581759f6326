#pragma once

#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/Font.h"
#include "platform/ui/View.h"

namespace yarvo {

// The drawn content of one row of Now Playing's playlist (41 points high):
// the track number right-aligned in the first 25 points, the title and the
// artist from x = 45, and a marker when the row is the current track. Not
// an accessibility element: its table cell is.
class NPSmallPlaylistCellContent : public platform::ui::View {
 public:
  static constexpr double kRowHeight = 41;

  explicit NPSmallPlaylistCellContent(const platform::ui::Rect& frame = {});

  const Value& dataset() const { return m_dataset; }
  // The track record ("title", "artist").
  void setDataset(const Value& dataset);
  bool current() const { return m_current; }
  void setCurrent(bool current);
  int row() const { return m_row; }
  // The 0-based playlist index; row + 1 is drawn.
  void setRow(int row);

  // The font the number is drawn with: bold 14, or bold 12 when the
  // number is wider than 25 points at 14.
  static platform::ui::Font numberFont(const std::string& number);

  void drawRect(platform::ui::DrawContext& context, const platform::ui::Rect& rect) override;

 private:
  Value m_dataset;
  bool m_current = false;
  int m_row = 0;
};

}  // namespace yarvo
