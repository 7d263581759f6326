#pragma once

// The parts a table cell draws for itself: accessory marks, the editing
// and reorder controls, the delete button and the backgrounds. Private to
// src/platform/ui.

#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/TableViewCell.h"

namespace yarvo::platform::ui::detail {

// The disclosure chevron or the check mark.
class CellAccessoryMark final : public View {
 public:
  explicit CellAccessoryMark(TableViewCellAccessoryType type);
  TableViewCellAccessoryType type() const { return m_type; }
  void drawRect(DrawContext& context, const Rect& rect) override;

 private:
  TableViewCellAccessoryType m_type;
};

// The round red minus (delete) or green plus (insert) on the left of an
// editing row; the minus turns upright while the Delete button shows.
class CellEditingControl final : public Control {
 public:
  CellEditingControl(TableViewCell* cell, TableViewCellEditingStyle style);
  void setStyle(TableViewCellEditingStyle style);
  void setConfirming(bool on);
  void drawRect(DrawContext& context, const Rect& rect) override;
  std::string accessibilityLabel() const override;
  bool isAccessibilityElement() const override { return true; }

 protected:
  void endTracking(const Touch* touch, const Event* event) override;

 private:
  TableViewCell* m_cell;  // the owner; this control is its subview
  TableViewCellEditingStyle m_style;
  bool m_confirming = false;
};

// The grip on the right of a row that can be moved; a drag on it moves
// the row.
class CellReorderControl final : public View {
 public:
  explicit CellReorderControl(TableViewCell* cell);
  void drawRect(DrawContext& context, const Rect& rect) override;
  void touchesBegan(const Touches& touches, const Event& event) override;
  void touchesMoved(const Touches& touches, const Event& event) override;
  void touchesEnded(const Touches& touches, const Event& event) override;
  void touchesCancelled(const Touches& touches, const Event& event) override;
  bool isAccessibilityElement() const override { return true; }
  std::string accessibilityLabel() const override;

 private:
  TableViewCell* m_cell;
};

// The red Delete button that confirms a deletion.
class CellDeleteButton final : public Control {
 public:
  explicit CellDeleteButton(TableViewCell* cell);
  void setTitle(const std::string& title);
  const std::string& title() const { return m_title; }
  Size sizeThatFits(Size size) const override;
  void drawRect(DrawContext& context, const Rect& rect) override;
  std::string accessibilityLabel() const override { return m_title; }
  bool isAccessibilityElement() const override { return true; }

 protected:
  void endTracking(const Touch* touch, const Event* event) override;

 private:
  TableViewCell* m_cell;
  std::string m_title;
};

// A cell's background: a plain fill, or the blue or grey selection
// gradient; in a grouped table the rounded segment of its place in the
// group (with its border and the separator below it).
class CellBackground final : public View {
 public:
  enum class Kind { Fill, BlueSelection, GraySelection };
  enum class Position { None, Single, Top, Middle, Bottom };
  explicit CellBackground(Kind kind);
  void setPosition(Position position);
  void setFill(const Color& color);
  void setLineColor(const Color& color);
  void drawRect(DrawContext& context, const Rect& rect) override;

 private:
  Kind m_kind;
  Position m_position = Position::None;
  Color m_fill = Color::whiteColor();
  Color m_line = Color::white(0.67);
};

}  // namespace yarvo::platform::ui::detail
