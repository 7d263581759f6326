/*
 * Builds one table row out of parts that mostly come into being on first use: labels and an image
 * inside a content view, backgrounds behind it, and editing, reorder, delete and accessory views
 * around it. Setters store state and ask for layout; layoutSubviews then turns that state into
 * frames, moving a left and a right edge inwards and giving the content view what lies between
 * them. Selection and highlight both end in applyHighlight, which decides from the two flags and
 * the selection style whether the row is lit. The cell changes no data itself: taps and drags go
 * to the table through a weak reference and are dropped when there is no table.
 */
#include "platform/ui/TableViewCell.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/detail/TableCellParts.h"

namespace yarvo::platform::ui {

namespace {

// Used at both ends of the content, between image and text, and to the right of an accessory mark
// or the delete button.
constexpr double kMargin = 10;
constexpr double kValue2Column = 67;
constexpr double kSelectionFadeSeconds = 0.3;

// Converts by number, so GroupPosition and CellBackground::Position must keep the same order; a
// value inserted in only one of them would make rows draw the wrong segment.
detail::CellBackground::Position toPart(int position) {
  return static_cast<detail::CellBackground::Position>(position);
}

}  // namespace

// The 320 by 44 size is only a start: layoutSubviews derives the content view's frame from
// whatever bounds the cell has by then.
TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(Rect(0, 0, 320, TableView::kDefaultRowHeight)),
      m_style(style),
      m_reuseIdentifier(std::move(reuseIdentifier)),
      m_contentView(std::make_shared<View>(Rect(0, 0, 320, TableView::kDefaultRowHeight))) {
  View::setBackgroundColor(m_cellColor);
  addSubview(m_contentView);
}

TableViewCell::~TableViewCell() = default;

// Null before attachToTable and after the table is gone, so callers test the result. The raw
// pointer does not keep the table alive and should not be stored. The cast holds because
// attachToTable takes nothing but a TableView.
TableView* TableViewCell::tableView() const {
  auto t = m_table.lock();
  return static_cast<TableView*>(t.get());
}

// The weak reference avoids an ownership cycle, as the table holds its cells by shared pointer. A
// table that is not itself owned by a shared pointer yields an empty reference, and tableView()
// then answers null.
void TableViewCell::attachToTable(TableView* table) {
  m_table = table ? table->weak_from_this() : std::weak_ptr<View>();
}

// --- labels and image ---

Label* TableViewCell::textLabel() {
  // The label is made on the first call, so a cell that shows no title has none. Layout and the
  // accessibility text therefore test m_textLabel for null instead of calling this.
  if (!m_textLabel) {
    m_textLabel = std::make_shared<Label>();
    double size = 20;
    switch (m_style) {
      case TableViewCellStyle::Default:
        size = 20;
        break;
      case TableViewCellStyle::Value1:
        size = 17;
        break;
      case TableViewCellStyle::Value2:
        size = 12;
        break;
      case TableViewCellStyle::Subtitle:
        size = 18;
        break;
    }
    m_textLabel->setFont(Font::boldSystemFont(size));
    if (m_style == TableViewCellStyle::Value2) {
      m_textLabel->setTextColor(Color::rgb(0.32, 0.4, 0.57));
      m_textLabel->setTextAlignment(TextAlignment::Right);
    }
    m_textLabel->setHighlightedTextColor(Color::whiteColor());
    // applyHighlight reaches only the labels that exist when it runs, so one first asked for while
    // the row is selected has to pick up the state here.
    m_textLabel->setHighlighted(m_highlighted || m_selected);
    m_contentView->addSubview(m_textLabel);
    setNeedsLayout();
  }
  return m_textLabel.get();
}

// Null for the Default style, which has no second text; callers that work with several styles must
// check.
Label* TableViewCell::detailTextLabel() {
  if (m_style == TableViewCellStyle::Default) return nullptr;
  if (!m_detailLabel) {
    m_detailLabel = std::make_shared<Label>();
    switch (m_style) {
      case TableViewCellStyle::Value1:
        m_detailLabel->setFont(Font::systemFont(17));
        m_detailLabel->setTextColor(Color::rgb(0.22, 0.33, 0.53));
        m_detailLabel->setTextAlignment(TextAlignment::Right);
        break;
      case TableViewCellStyle::Value2:
        m_detailLabel->setFont(Font::boldSystemFont(15));
        break;
      case TableViewCellStyle::Subtitle:
      case TableViewCellStyle::Default:
        m_detailLabel->setFont(Font::systemFont(14));
        m_detailLabel->setTextColor(Color::white(0.5));
        break;
    }
    m_detailLabel->setHighlightedTextColor(Color::whiteColor());
    m_detailLabel->setHighlighted(m_highlighted || m_selected);
    m_contentView->addSubview(m_detailLabel);
    setNeedsLayout();
  }
  return m_detailLabel.get();
}

// Null for Value2, whose layout has no place for an image. The view goes in at index 0 so that the
// labels stay in front of it.
ImageView* TableViewCell::imageView() {
  if (m_style == TableViewCellStyle::Value2) return nullptr;
  if (!m_imageView) {
    m_imageView = std::make_shared<ImageView>();
    m_imageView->setContentMode(ContentMode::Center);
    m_contentView->insertSubview(m_imageView, 0);
    setNeedsLayout();
  }
  return m_imageView.get();
}

// --- backgrounds ---

void TableViewCell::setBackgroundView(std::shared_ptr<View> view) {
  if (m_backgroundView) m_backgroundView->removeFromSuperview();
  m_backgroundView = std::move(view);
  if (m_backgroundView) {
    insertSubview(m_backgroundView, 0);
    // The group segment is hidden, not dropped, so that taking the custom background away again
    // can simply show it.
    if (m_groupBackground) m_groupBackground->setHidden(true);
  } else if (m_groupBackground) {
    m_groupBackground->setHidden(false);
  }
  setNeedsLayout();
}

void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
  if (m_selectedBackgroundView) m_selectedBackgroundView->removeFromSuperview();
  m_selectedBackgroundView = std::move(view);
  // From here the view belongs to the caller: setGroupPosition will not cast it and
  // setSelectionStyle will not discard it. After a null view, applyHighlight makes a built-in one
  // as soon as the row is lit.
  m_ownSelectedBackground = false;
  applyHighlight(false);
}

// m_cellColor keeps the wanted colour even while the view's own colour is clear, so
// setGroupPosition can restore it when the row leaves a group.
void TableViewCell::setBackgroundColor(const Color& color) {
  m_cellColor = color;
  // In a grouped table the colour fills the rounded segment, not the
  // whole row.
  View::setBackgroundColor(m_groupPosition == GroupPosition::None ? color : Color::clear());
  if (m_groupBackground) m_groupBackground->setFill(color);
}

void TableViewCell::setGroupPosition(GroupPosition position) {
  // A repeated call with nothing to change ends here. A grouped position without a segment goes
  // on, so that the segment gets made.
  if (position == m_groupPosition && (position == GroupPosition::None || m_groupBackground)) return;
  m_groupPosition = position;
  if (position == GroupPosition::None) {
    if (m_groupBackground) m_groupBackground->removeFromSuperview();
    m_groupBackground.reset();
  } else {
    if (!m_groupBackground) {
      m_groupBackground = std::make_shared<detail::CellBackground>(detail::CellBackground::Kind::Fill);
      insertSubview(m_groupBackground, 0);
    }
    m_groupBackground->setPosition(toPart(static_cast<int>(position)));
    m_groupBackground->setFill(m_cellColor);
    m_groupBackground->setHidden(m_backgroundView != nullptr);
  }
  // The cast relies on m_ownSelectedBackground being set only in ensureSelectedBackground, which
  // stores a CellBackground.
  if (m_ownSelectedBackground) {
    static_cast<detail::CellBackground*>(m_selectedBackgroundView.get())
        ->setPosition(toPart(static_cast<int>(position)));
  }
  // Both setters read m_groupPosition, so they run again once it has changed: the colour moves
  // between view and segment, and the separator between its own view and the segment's line.
  setBackgroundColor(m_cellColor);
  // A grouped row draws its separator with its segment.
  setSeparator(m_separatorStyle, m_separatorColor);
}

// A plain row gets a separator view of its own. In a group that view is hidden and the colour goes
// to the segment as its line colour, clear when the style is None.
void TableViewCell::setSeparator(TableViewCellSeparatorStyle style, const Color& color) {
  m_separatorStyle = style;
  m_separatorColor = color;
  const bool shown = style != TableViewCellSeparatorStyle::None && m_groupPosition == GroupPosition::None;
  if (shown && !m_separatorView) {
    m_separatorView = std::make_shared<View>();
    // Keeps the line from taking touches meant for the row.
    m_separatorView->setUserInteractionEnabled(false);
    addSubview(m_separatorView);
  }
  if (m_separatorView) {
    m_separatorView->setHidden(!shown);
    m_separatorView->setBackgroundColor(color);
  }
  if (m_groupBackground) m_groupBackground->setLineColor(style == TableViewCellSeparatorStyle::None ? Color::clear() : color);
  setNeedsLayout();
}

// --- selection ---

void TableViewCell::setSelectionStyle(TableViewCellSelectionStyle style) {
  if (style == m_selectionStyle) return;
  m_selectionStyle = style;
  // The kind of a built-in background is fixed when it is made, so a new style needs a new one;
  // applyHighlight creates it if the row is lit now. A background set by the caller stays.
  if (m_ownSelectedBackground) {
    m_selectedBackgroundView->removeFromSuperview();
    m_selectedBackgroundView.reset();
    m_ownSelectedBackground = false;
  }
  applyHighlight(false);
}

void TableViewCell::setSelected(bool selected, bool animated) {
  if (selected == m_selected) return;
  m_selected = selected;
  applyHighlight(animated);
}

void TableViewCell::setHighlighted(bool highlighted, bool animated) {
  if (highlighted == m_highlighted) return;
  m_highlighted = highlighted;
  applyHighlight(animated);
}

// Does nothing when a background exists, whoever supplied it, or when the style is None. Styles
// other than None and Gray get the blue one.
void TableViewCell::ensureSelectedBackground() {
  if (m_selectedBackgroundView || m_selectionStyle == TableViewCellSelectionStyle::None) return;
  auto bg = std::make_shared<detail::CellBackground>(m_selectionStyle == TableViewCellSelectionStyle::Gray
                                                         ? detail::CellBackground::Kind::GraySelection
                                                         : detail::CellBackground::Kind::BlueSelection);
  bg->setPosition(toPart(static_cast<int>(m_groupPosition)));
  m_selectedBackgroundView = bg;
  m_ownSelectedBackground = true;
}

// Goes down the whole tree, so labels and images that the app nested in its own containers light
// up too. The view passed in is not changed, only what is below it.
void TableViewCell::lightContent(View& view, bool on) {
  for (const auto& sub : view.subviews()) {
    if (auto* label = dynamic_cast<Label*>(sub.get())) label->setHighlighted(on);
    if (auto* image = dynamic_cast<ImageView*>(sub.get())) image->setHighlighted(on);
    lightContent(*sub, on);
  }
}

void TableViewCell::applyHighlight(bool animated) {
  // Either flag is enough. If a touch highlights a row, the row is then selected and the highlight
  // is lifted, lit stays true throughout and the background does not flicker.
  const bool lit = (m_highlighted || m_selected) && m_selectionStyle != TableViewCellSelectionStyle::None;
  if (lit) ensureSelectedBackground();
  if (View* sel = m_selectedBackgroundView.get()) {
    if (sel->superview() != this) {
      // The selection must cover the normal background yet stay behind the content. A custom
      // background takes precedence over the group segment as the view to sit above; with neither,
      // index 0 puts it at the bottom.
      View* below = m_backgroundView ? m_backgroundView.get() : m_groupBackground.get();
      if (below && below->superview() == this) {
        insertSubviewAbove(m_selectedBackgroundView, below);
      } else {
        insertSubview(m_selectedBackgroundView, 0);
      }
      sel->setFrame(bounds());
      sel->setAutoresizingMask(Autoresize::FlexibleSize);
    }
    if (lit) {
      sel->setHidden(false);
      // An earlier fade leaves the alpha at 0, so showing the view again takes more than clearing
      // the hidden flag.
      sel->setAlpha(1);
    } else if (animated && !sel->isHidden()) {
      Animation::animate(kSelectionFadeSeconds, 0, AnimationCurve::EaseInOut, [sel] { sel->setAlpha(0); }, this,
                         [this](bool) {
                           // The row may have been lit again during the fade, so the state is read
                           // afresh at the end; hiding unconditionally would remove the background
                           // of a selected row.
                           const bool stillLit = (m_highlighted || m_selected) &&
                                                 m_selectionStyle != TableViewCellSelectionStyle::None;
                           if (!stillLit && m_selectedBackgroundView) m_selectedBackgroundView->setHidden(true);
                         });
    } else {
      sel->setHidden(true);
    }
  }
  lightContent(*m_contentView, lit);
  setNeedsDisplay();
}

// --- accessories ---

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
  m_accessoryType = type;
  updateAccessory();
}

void TableViewCell::setAccessoryView(std::shared_ptr<View> view) {
  // The old view leaves before the assignment, because m_shownAccessory is a raw pointer and the
  // assignment may release the last owner. updateAccessory would then compare against, and call, a
  // view that no longer exists.
  if (m_accessoryView && m_accessoryView.get() == m_shownAccessory) {
    m_accessoryView->removeFromSuperview();
    m_shownAccessory = nullptr;
  }
  m_accessoryView = std::move(view);
  updateAccessory();
}

void TableViewCell::setEditingAccessoryType(TableViewCellAccessoryType type) {
  m_editingAccessoryType = type;
  updateAccessory();
}

void TableViewCell::setEditingAccessoryView(std::shared_ptr<View> view) {
  // Same order as in setAccessoryView and for the same reason. A view that is set but not the one
  // shown needs no removal.
  if (m_editingAccessoryView && m_editingAccessoryView.get() == m_shownAccessory) {
    m_editingAccessoryView->removeFromSuperview();
    m_shownAccessory = nullptr;
  }
  m_editingAccessoryView = std::move(view);
  updateAccessory();
}

// The cache is the slot for one mode, normal or editing. A view of the right kind is reused,
// otherwise it is replaced; None leaves the slot alone, so going from a checkmark to None and back
// shows the same mark.
std::shared_ptr<View> TableViewCell::accessoryFor(TableViewCellAccessoryType type, std::shared_ptr<View>& cache) {
  if (type == TableViewCellAccessoryType::None) return nullptr;
  if (type == TableViewCellAccessoryType::DetailDisclosureButton) {
    if (!dynamic_cast<Button*>(cache.get())) {
      auto button = std::make_shared<Button>(Rect(0, 0, 29, 31), ButtonType::DetailDisclosure);
      button->addTarget(ControlAction::make(this, "accessoryButtonTapped", [this](Control*, const Event*) {
                          accessoryButtonTapped();
                        }),
                        ControlEvent::TouchUpInside);
      cache = button;
    }
    return cache;
  }
  auto* mark = dynamic_cast<detail::CellAccessoryMark*>(cache.get());
  if (!mark || mark->type() != type) cache = std::make_shared<detail::CellAccessoryMark>(type);
  return cache;
}

// The mode picks the pair to use, and within it a custom view wins over a type. An editing cell
// does not fall back to its normal accessory, so the mode has to be set before this runs.
void TableViewCell::updateAccessory() {
  std::shared_ptr<View> want;
  if (m_editing) {
    want = m_editingAccessoryView ? m_editingAccessoryView : accessoryFor(m_editingAccessoryType, m_typeEditingAccessory);
  } else {
    want = m_accessoryView ? m_accessoryView : accessoryFor(m_accessoryType, m_typeAccessory);
  }
  // The superview test leaves alone a custom view that the app has meanwhile put somewhere else.
  if (m_shownAccessory && m_shownAccessory != want.get() && m_shownAccessory->superview() == this) {
    m_shownAccessory->removeFromSuperview();
  }
  m_shownAccessory = want.get();
  if (want && want->superview() != this) addSubview(want);
  setNeedsLayout();
}

View* TableViewCell::shownAccessoryView() const { return m_shownAccessory; }

void TableViewCell::accessoryButtonTapped() {
  if (TableView* t = tableView()) t->accessoryTapped(*this);
}

// --- editing ---

void TableViewCell::setEditingConfiguration(TableViewCellEditingStyle style, bool reorderable) {
  m_editingStyle = style;
  m_reorderable = reorderable;
  // An existing control takes the style at once; otherwise layoutSubviews makes one with it, and
  // only while the cell is editing and the style is not None.
  if (m_editingControl) m_editingControl->setStyle(style);
  setNeedsLayout();
}

// Space kept free at the right edge. A room of 30 on a row 320 wide makes layout place the reorder
// control, delete button and accessory leftwards from 290.
void TableViewCell::setIndexRoom(double width) {
  if (width == m_indexRoom) return;
  m_indexRoom = width;
  setNeedsLayout();
}

void TableViewCell::setShowsReorderControl(bool on) {
  m_showsReorderControl = on;
  setNeedsLayout();
}

void TableViewCell::setShouldIndentWhileEditing(bool on) {
  m_shouldIndentWhileEditing = on;
  setNeedsLayout();
}

void TableViewCell::setIndentationLevel(int level) {
  // Negative levels count as 0, so text does not move left of its margin. Level 2 with a width of
  // 10 moves it from 10 to 30.
  m_indentationLevel = std::max(0, level);
  setNeedsLayout();
}

void TableViewCell::setIndentationWidth(double width) {
  m_indentationWidth = std::max(0.0, width);
  setNeedsLayout();
}

void TableViewCell::setEditing(bool editing, bool animated) {
  if (editing == m_editing) return;
  m_editing = editing;
  // Without this the delete button would still be showing when editing is next turned on.
  if (!editing) m_showingDeleteConfirmation = false;
  updateAccessory();
  if (animated && window()) {
    layoutIfNeeded();
    Animation::begin("cell editing");
    Animation::setDuration(0.3);
    layoutSubviews();
    Animation::commit();
  } else {
    setNeedsLayout();
  }
}

void TableViewCell::setShowingDeleteConfirmation(bool on, bool animated) {
  if (on == m_showingDeleteConfirmation) return;
  m_showingDeleteConfirmation = on;
  if (animated && window()) {
    Animation::begin("delete confirmation");
    Animation::setDuration(0.2);
    // Called directly because the frames have to change between begin and commit; a layout merely
    // requested would come later, outside the animation.
    layoutSubviews();
    Animation::commit();
  } else {
    setNeedsLayout();
  }
}

// Insert commits on the first tap. Delete takes two steps: the tap asks the table for the
// confirmation and deleteConfirmed commits. The table is asked because it keeps track of a single
// confirming cell; a tap while the confirmation shows passes null instead of this cell.
void TableViewCell::editingControlTapped() {
  TableView* t = tableView();
  if (!t) return;
  if (m_editingStyle == TableViewCellEditingStyle::Insert) {
    t->commitEditing(*this, TableViewCellEditingStyle::Insert);
  } else if (m_editingStyle == TableViewCellEditingStyle::Delete) {
    t->showDeleteConfirmation(m_showingDeleteConfirmation ? nullptr : this);
  }
}

void TableViewCell::deleteConfirmed() {
  if (TableView* t = tableView()) t->commitEditing(*this, TableViewCellEditingStyle::Delete);
}

// The point is in window coordinates, which stay meaningful while the cell itself moves under the
// finger.
void TableViewCell::reorderTouch(TouchPhase phase, Point inWindow) {
  if (TableView* t = tableView()) t->reorderTouch(*this, phase, inWindow);
}

// Layout puts this control away by alpha and position, not by the hidden flag, so alpha has to be
// tested too. The reorder control below is put away by its hidden flag.
View* TableViewCell::editingControlView() const {
  return m_editingControl && !m_editingControl->isHidden() && m_editingControl->alpha() > 0 ? m_editingControl.get()
                                                                                              : nullptr;
}

View* TableViewCell::reorderControlView() const {
  return m_reorderControl && !m_reorderControl->isHidden() ? m_reorderControl.get() : nullptr;
}

// The flags are cleared directly so that one unanimated applyHighlight covers them both. Texts,
// image and accessory stay as the last row left them, so the code that fills the cell must set
// each of them every time.
void TableViewCell::prepareForReuse() {
  m_highlighted = false;
  m_selected = false;
  m_showingDeleteConfirmation = false;
  applyHighlight(false);
  setNeedsLayout();
}

// --- layout ---

void TableViewCell::layoutSubviews() {
  const Rect b = bounds();
  const bool separator = m_separatorView && !m_separatorView->isHidden();
  // The separator takes the lowest point: a row 44 high leaves 43 for content and controls, with
  // the line at y 43. The backgrounds still fill the full bounds.
  const double h = std::max(0.0, b.height() - (separator ? 1 : 0));
  if (separator) m_separatorView->setFrame(Rect(0, b.height() - 1, b.width(), 1));
  if (m_separatorView && separator) bringSubviewToFront(m_separatorView.get());
  if (m_backgroundView) m_backgroundView->setFrame(b);
  if (m_groupBackground) m_groupBackground->setFrame(b);
  if (m_selectedBackgroundView) m_selectedBackgroundView->setFrame(b);

  // Left: the editing control and the room it makes.
  const bool editingControl = m_editing && m_editingStyle != TableViewCellEditingStyle::None;
  if (editingControl && !m_editingControl) {
    m_editingControl = std::make_shared<detail::CellEditingControl>(this, m_editingStyle);
    m_editingControl->setAlpha(0);
  }
  // Once made, the control stays a subview. When not needed it waits just outside the left edge,
  // fully transparent.
  if (m_editingControl) {
    if (m_editingControl->superview() != this) addSubview(m_editingControl);
    m_editingControl->setStyle(m_editingStyle);
    m_editingControl->setConfirming(m_showingDeleteConfirmation);
    m_editingControl->setFrame(Rect(editingControl ? 0 : -kEditingIndentation, 0, kEditingIndentation, h));
    m_editingControl->setAlpha(editingControl ? 1 : 0);
  }
  // Depends on the mode and not on the control, so a row with editing style None still lines up
  // with its neighbours unless indenting is turned off.
  const double left = m_editing && m_shouldIndentWhileEditing ? kEditingIndentation : 0;

  // Right: the reorder control, the delete button or the accessory.
  double right = b.maxX() - m_indexRoom;
  const bool reorder = m_editing && m_showsReorderControl && m_reorderable;
  if (reorder && !m_reorderControl) m_reorderControl = std::make_shared<detail::CellReorderControl>(this);
  if (m_reorderControl) {
    if (m_reorderControl->superview() != this) addSubview(m_reorderControl);
    m_reorderControl->setHidden(!reorder);
    // Placed before the right edge moves, and even when hidden; only a shown control takes room
    // from the parts that follow.
    m_reorderControl->setFrame(Rect(right - kReorderControlWidth, 0, kReorderControlWidth, h));
    if (reorder) right -= kReorderControlWidth;
  }
  if (m_showingDeleteConfirmation && !m_deleteButton) m_deleteButton = std::make_shared<detail::CellDeleteButton>(this);
  if (m_deleteButton) {
    if (m_deleteButton->superview() != this) addSubview(m_deleteButton);
    // The title comes before sizeThatFits because the width depends on it. A cell that the table
    // does not count as in view has no index path, and its button keeps the title it had.
    if (m_showingDeleteConfirmation) {
      if (TableView* t = tableView()) {
        if (auto ip = t->indexPathForCell(this)) m_deleteButton->setTitle(t->deleteConfirmationTitle(*ip));
      }
    }
    const Size s = m_deleteButton->sizeThatFits({});
    m_deleteButton->setHidden(!m_showingDeleteConfirmation);
    m_deleteButton->setFrame(Rect(right - kMargin - s.width, (h - s.height) / 2, s.width, s.height));
    if (m_showingDeleteConfirmation) right = m_deleteButton->frame().x() - 5;
  }
  if (m_shownAccessory) {
    // The delete button takes the accessory's place, so the accessory is hidden and the right edge
    // stays at the button.
    m_shownAccessory->setHidden(m_showingDeleteConfirmation);
    const Size s = m_shownAccessory->frame().size;
    const bool mark = dynamic_cast<detail::CellAccessoryMark*>(m_shownAccessory) != nullptr;
    // A disclosure button of 29 by 31 on a plain row 320 wide and 44 high, with separator, lands
    // at x 286 (320 - 5 - 29) and y 6, and the content view ends at 286.
    const double x = right - (mark ? kMargin : 5) - s.width;
    m_shownAccessory->setFrame(Rect(x, std::floor((h - s.height) / 2), s.width, s.height));
    if (!m_showingDeleteConfirmation) right = x;
  }
  m_contentView->setFrame(Rect(left, 0, std::max(0.0, right - left), h));

  // The labels of the style, inside the content view.
  const Rect cb = m_contentView->bounds();
  // Indentation acts inside the content view, so the controls around it do not move.
  const double indent = m_indentationLevel * m_indentationWidth;
  double x = kMargin + indent;
  if (m_imageView) {
    const Image& img = m_imageView->image();
    if (img) {
      const Size s = img.size();
      // An image as tall as the row sits flush with the edge; a smaller one gets the margin. With
      // a content height of 43 and no indentation, a 29 by 29 image goes to x 10, y 7, and the
      // text starts at 49.
      m_imageView->setFrame(Rect(indent + (s.height >= cb.height() ? 0 : kMargin), std::floor((cb.height() - s.height) / 2),
                                 s.width, s.height));
      x = m_imageView->frame().maxX() + kMargin;
    } else {
      m_imageView->setFrame(Rect(indent, 0, 0, 0));
    }
  }
  const double width = std::max(0.0, cb.maxX() - kMargin - x);
  switch (m_style) {
    case TableViewCellStyle::Default:
      if (m_textLabel) m_textLabel->setFrame(Rect(x, 0, width, cb.height()));
      break;
    case TableViewCellStyle::Subtitle: {
      const double th = m_textLabel ? m_textLabel->font().lineHeight() : 0;
      // An empty detail text counts as no line, which centres the title alone. With line heights
      // of 22 and 18 in 43 points, the title starts at y 1 and the detail at 23.
      const bool hasDetail = m_detailLabel && !m_detailLabel->text().empty();
      const double dh = hasDetail ? m_detailLabel->font().lineHeight() : 0;
      const double top = std::floor((cb.height() - th - dh) / 2);
      if (m_textLabel) m_textLabel->setFrame(Rect(x, top, width, th));
      if (m_detailLabel) m_detailLabel->setFrame(Rect(x, top + th, width, dh));
      break;
    }
    case TableViewCellStyle::Value1: {
      double dw = 0;
      if (m_detailLabel) {
        // The detail is served first, up to the full width, and the title gets the rest less a gap
        // of 5. In a content view 320 wide, a detail of 80 starts at 230 and the title runs from
        // 10 to 225.
        dw = std::min(width, m_detailLabel->font().sizeOfText(m_detailLabel->text()).width);
        m_detailLabel->setFrame(Rect(cb.maxX() - kMargin - dw, 0, dw, cb.height()));
      }
      if (m_textLabel) m_textLabel->setFrame(Rect(x, 0, std::max(0.0, width - dw - (dw > 0 ? 5 : 0)), cb.height()));
      break;
    }
    case TableViewCellStyle::Value2: {
      // Fixed columns, so that details line up from row to row whatever the title's length.
      // Without indentation the title takes 10 to 77 and the detail starts at 83.
      const double textX = kMargin + indent;
      if (m_textLabel) m_textLabel->setFrame(Rect(textX, 0, kValue2Column, cb.height()));
      const double detailX = textX + kValue2Column + 6;
      if (m_detailLabel) {
        m_detailLabel->setFrame(Rect(detailX, 0, std::max(0.0, cb.maxX() - kMargin - detailX), cb.height()));
      }
      break;
    }
  }
}

namespace {
// A hidden view is skipped with everything below it. A control that is no accessibility element
// does not count itself, but its subviews are still searched.
bool holdsControlElement(const View& view) {
  for (const auto& sub : view.subviews()) {
    if (sub->isHidden()) continue;
    if (dynamic_cast<const Control*>(sub.get()) && sub->isAccessibilityElement()) return true;
    if (holdsControlElement(*sub)) return true;
  }
  return false;
}
}  // namespace

bool TableViewCell::isAccessibilityElement() const {
  // A row of text is one element; a row with controls of its own lets the
  // reader reach each of them (and its labels) instead.
  if (holdsControlElement(*m_contentView)) return false;
  // A custom accessory that is a control also splits the row, but only while it is the one shown.
  // The built-in disclosure button lives in another field and does not count here.
  return !dynamic_cast<const Control*>(m_accessoryView.get()) || m_accessoryView.get() != m_shownAccessory;
}

std::string TableViewCell::accessibilityLabel() const {
  // A label set explicitly wins. Otherwise the texts are joined, "Sound" and "On" giving "Sound,
  // On", and a detail without a title gets no comma. The members are read directly because
  // textLabel() would create a missing label.
  const std::string set = View::accessibilityLabel();
  if (!set.empty()) return set;
  std::string out = m_textLabel ? m_textLabel->text() : std::string();
  if (m_detailLabel && !m_detailLabel->text().empty()) out += (out.empty() ? "" : ", ") + m_detailLabel->text();
  return out;
}

uint64_t TableViewCell::accessibilityTraits() const {
  uint64_t t = View::accessibilityTraits();
  if (m_selected) t |= AccessibilityTrait::Selected;
  return t;
}

}  // namespace yarvo::platform::ui
