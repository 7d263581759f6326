#pragma once

#include <memory>
#include <string>

#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

namespace yarvo::platform::ui {

class Button;
class ImageView;
class Label;
class TableView;

namespace detail {
class CellAccessoryMark;
class CellDeleteButton;
class CellEditingControl;
class CellBackground;
class CellReorderControl;
}  // namespace detail

// The label layouts of a cell: a text (and image) on the left; a text on
// the left and a detail in blue on the right (Value1); a small blue text
// right-aligned in a narrow column and a detail beside it (Value2); a text
// above a grey detail (Subtitle).
enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellSelectionStyle { None, Blue, Gray };
enum class TableViewCellAccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark };
enum class TableViewCellEditingStyle { None, Delete, Insert };
enum class TableViewCellSeparatorStyle { None, SingleLine, SingleLineEtched };

// One row of a table. A cell is made for a reuse identifier and handed to
// the table by its data source; the table shows it while its row is
// visible and keeps it for reuse by identifier afterwards
// (TableView::dequeueReusableCellWithIdentifier), calling prepareForReuse
// before handing it out again.
//
// While the table shows its section index, the content view and the
// accessory end left of it (the backgrounds run under it).
//
// From back to front a cell shows its background view, its selected
// background view (while highlighted or selected, unless the selection
// style is None), its content view, its accessory and, while editing, the
// editing control on the left and the reorder control or the delete
// confirmation on the right. The content view holds the text label, the
// detail label and the image view of its style (made on first use) and
// whatever views the owner adds (found again by tag). It does not clip:
// views at negative x show in the room that the editing indentation makes.
//
// Highlighting and selection light the labels and image views inside the
// content view. An accessibility element whose label is the text and
// detail unless set (a row holding controls lets the reader reach them
// instead). Main thread.
class TableViewCell : public View {
 public:
  static constexpr double kEditingIndentation = 32;
  static constexpr double kReorderControlWidth = 38;

  explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default, std::string reuseIdentifier = {});
  ~TableViewCell() override;

  TableViewCellStyle cellStyle() const { return m_style; }
  const std::string& reuseIdentifier() const { return m_reuseIdentifier; }
  // The table showing the cell (or keeping it for reuse); null otherwise.
  TableView* tableView() const;

  View* contentView() const { return m_contentView.get(); }
  Label* textLabel();
  // Null for the default style.
  Label* detailTextLabel();
  // Null for the Value2 style.
  ImageView* imageView();

  View* backgroundView() const { return m_backgroundView.get(); }
  void setBackgroundView(std::shared_ptr<View> view);
  View* selectedBackgroundView() const { return m_selectedBackgroundView.get(); }
  void setSelectedBackgroundView(std::shared_ptr<View> view);
  void setBackgroundColor(const Color& color) override;

  TableViewCellSelectionStyle selectionStyle() const { return m_selectionStyle; }
  void setSelectionStyle(TableViewCellSelectionStyle style);
  bool isSelected() const { return m_selected; }
  virtual void setSelected(bool selected, bool animated = false);
  bool isHighlighted() const { return m_highlighted; }
  virtual void setHighlighted(bool highlighted, bool animated = false);

  TableViewCellAccessoryType accessoryType() const { return m_accessoryType; }
  void setAccessoryType(TableViewCellAccessoryType type);
  // A view of the owner's in place of the accessory type.
  View* accessoryView() const { return m_accessoryView.get(); }
  void setAccessoryView(std::shared_ptr<View> view);
  // The accessory while editing.
  TableViewCellAccessoryType editingAccessoryType() const { return m_editingAccessoryType; }
  void setEditingAccessoryType(TableViewCellAccessoryType type);
  View* editingAccessoryView() const { return m_editingAccessoryView.get(); }
  void setEditingAccessoryView(std::shared_ptr<View> view);

  bool isEditing() const { return m_editing; }
  // The table sets it for rows that can be edited; animated, the content
  // slides to its new place.
  virtual void setEditing(bool editing, bool animated = false);
  // The control shown on the left while editing (set by the table from
  // its delegate).
  TableViewCellEditingStyle editingStyle() const { return m_editingStyle; }
  bool showsReorderControl() const { return m_showsReorderControl; }
  void setShowsReorderControl(bool on);
  bool shouldIndentWhileEditing() const { return m_shouldIndentWhileEditing; }
  void setShouldIndentWhileEditing(bool on);
  // Whether the Delete button shows on the right (after a tap on the
  // delete control).
  bool showingDeleteConfirmation() const { return m_showingDeleteConfirmation; }

  // The labels and the image move right by level x width.
  int indentationLevel() const { return m_indentationLevel; }
  void setIndentationLevel(int level);
  double indentationWidth() const { return m_indentationWidth; }
  void setIndentationWidth(double width);

  // Back to a plain state before reuse: not selected, not highlighted, no
  // delete confirmation. Subclasses reset their own content.
  virtual void prepareForReuse();

  // Where the controls are now (tests and hit checks): the editing
  // control, the reorder control and the accessory; null when not shown.
  View* editingControlView() const;
  View* reorderControlView() const;
  View* shownAccessoryView() const;

  void layoutSubviews() override;
  // One element, unless the content or the accessory holds controls of
  // their own.
  bool isAccessibilityElement() const override;
  std::string accessibilityLabel() const override;
  uint64_t accessibilityTraits() const override;

 private:
  friend class TableView;
  friend class detail::CellEditingControl;
  friend class detail::CellReorderControl;
  friend class detail::CellDeleteButton;

  enum class GroupPosition { None, Single, Top, Middle, Bottom };
  // What the table sets when it shows the cell.
  void attachToTable(TableView* table);
  void setGroupPosition(GroupPosition position);
  void setSeparator(TableViewCellSeparatorStyle style, const Color& color);
  void setEditingConfiguration(TableViewCellEditingStyle style, bool reorderable);
  // The room the table's section index takes at the right edge.
  void setIndexRoom(double width);
  void setShowingDeleteConfirmation(bool on, bool animated);
  void accessoryButtonTapped();
  void editingControlTapped();
  void deleteConfirmed();
  void reorderTouch(TouchPhase phase, Point inWindow);

  void applyHighlight(bool animated);
  void lightContent(View& view, bool on);
  void updateAccessory();
  std::shared_ptr<View> accessoryFor(TableViewCellAccessoryType type, std::shared_ptr<View>& cache);
  void ensureSelectedBackground();

  TableViewCellStyle m_style;
  std::string m_reuseIdentifier;
  std::weak_ptr<View> m_table;
  std::shared_ptr<View> m_contentView;
  std::shared_ptr<Label> m_textLabel;
  std::shared_ptr<Label> m_detailLabel;
  std::shared_ptr<ImageView> m_imageView;
  std::shared_ptr<View> m_backgroundView;
  std::shared_ptr<View> m_selectedBackgroundView;
  bool m_ownSelectedBackground = false;
  std::shared_ptr<detail::CellBackground> m_groupBackground;
  std::shared_ptr<View> m_separatorView;
  Color m_cellColor = Color::whiteColor();
  GroupPosition m_groupPosition = GroupPosition::None;
  TableViewCellSeparatorStyle m_separatorStyle = TableViewCellSeparatorStyle::None;
  Color m_separatorColor = Color::white(0.88);

  TableViewCellSelectionStyle m_selectionStyle = TableViewCellSelectionStyle::Blue;
  bool m_selected = false;
  bool m_highlighted = false;

  TableViewCellAccessoryType m_accessoryType = TableViewCellAccessoryType::None;
  TableViewCellAccessoryType m_editingAccessoryType = TableViewCellAccessoryType::None;
  std::shared_ptr<View> m_accessoryView;
  std::shared_ptr<View> m_editingAccessoryView;
  // The views made for the accessory types; the one shown now.
  std::shared_ptr<View> m_typeAccessory;
  std::shared_ptr<View> m_typeEditingAccessory;
  View* m_shownAccessory = nullptr;

  bool m_editing = false;
  TableViewCellEditingStyle m_editingStyle = TableViewCellEditingStyle::None;
  bool m_reorderable = false;
  bool m_showsReorderControl = false;
  bool m_shouldIndentWhileEditing = true;
  bool m_showingDeleteConfirmation = false;
  std::shared_ptr<detail::CellEditingControl> m_editingControl;
  std::shared_ptr<detail::CellReorderControl> m_reorderControl;
  std::shared_ptr<detail::CellDeleteButton> m_deleteButton;

  int m_indentationLevel = 0;
  double m_indentationWidth = 10;
  double m_indexRoom = 0;
};

}  // namespace yarvo::platform::ui
