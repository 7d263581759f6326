/*
 * Builds the table, handles selection in bulk and turns an identifier and a row code into a filled
 * cell. cellWithIdentifier looks up the pair of operations of the kind, makes a cell only if none
 * can be reused, and then fills it either way. The fill operations fetch their model objects
 * mostly through the lookup methods that subclasses override, and player rows show their check
 * through applyCheck. The system volume control is shared by all instances:
 * placeSystemVolumeControl moves it between cells, and the destructor detaches the dying object
 * from it.
 */
#include "nowplaying/multiplayer/MPBase.h"

#include "browse/ui/BVTableView.h"
#include "nowplaying/NPUIMPSlider.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localized.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toolbar.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"
#include "server/players/YVSyncedPlaylist.h"

namespace yarvo {

using namespace platform::ui;

namespace {

// The one system volume control of the process and whether it can be used.
struct SharedVolume {
  std::shared_ptr<NPUISmallMPVolumeSlider> control;
  bool unusable = false;
};
// The function-local static is created on first use and then lives until the process ends, so it
// outlasts the tables that borrow the control.
SharedVolume& sharedVolume() {
  static SharedVolume shared;
  return shared;
}

constexpr const char* kMPVolumeAction = "_doMPVolume:";

}  // namespace

MPBase::~MPBase() {
  // The control outlives this object and may still hold it as a target, so the target is removed
  // under the same action name it was added with. Without this, a later volume change would call
  // into a destroyed object.
  SharedVolume& shared = sharedVolume();
  if (shared.control && shared.control->slider()) shared.control->slider()->removeTarget(this, kMPVolumeAction);
}

void MPBase::loadView() {
  auto root = std::make_shared<View>(Rect(0, 0, 320, 416));
  auto table = std::make_shared<BVTableView>(root->bounds());
  table->setAutoresizingMask(Autoresize::FlexibleSize);
  table->setDelegate(this);
  table->setDataSource(this);
  table->setBackgroundColor(Color::clear());
  table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
  table->setCanCancelContentTouches(false);
  table->setDelaysContentTouches(true);
  table->setUsesPerRowHeights(true);
  // The raw pointer stays valid because the root view keeps the table, and setView below keeps the
  // root.
  m_tableView = table.get();
  root->addSubview(table);
  setView(root);
}

Color MPBase::cellBackgroundColor() const { return Color::rgb255(117, 163, 217); }

std::shared_ptr<YVServer> MPBase::server4IndexPath(const YVIndexPath&) const { return nullptr; }
std::shared_ptr<YVPlayer> MPBase::serverPlayer4IndexPath(const YVIndexPath&) const { return nullptr; }
std::shared_ptr<YVPlayer> MPBase::listPlayer4IndexPath(const YVIndexPath&) const { return nullptr; }
std::shared_ptr<YVPlayer> MPBase::unconPlayer4IndexPath(const YVIndexPath&) const { return nullptr; }

// ------------------------------------------------------------- selection

const Image& MPBase::checkedImage() {
  static const Image image = Image::named("redChecked.png");
  return image;
}

const Image& MPBase::unCheckedImage() {
  static const Image image = Image::named("unchecked.png");
  return image;
}

bool MPBase::isChecked(const std::string&) const { return false; }

// The base keeps no checks, so the answer is false even when true was asked for; a subclass with a
// selection overrides this together with isChecked.
bool MPBase::setCheckedState(bool, const std::string&) { return false; }

// The result is an empty object, not null, so after the first call getAllSelections can no longer
// be told apart by null from a table that was never touched.
void MPBase::clearSelections() { m_selections = Value::object(); }

void MPBase::doSelectAll(Control*) {
  // Each player goes through the virtual setCheckedState, so a subclass can refuse or record it in
  // its own way. The rows and the toolbar are refreshed once, after the whole loop.
  for (const auto& player : YVPlayer::allPlayers()) setCheckedState(true, player->playerID());
  reloadTableData();
  checkToolbarItems();
}

void MPBase::doUnselectAll(Control*) {
  clearSelections();
  reloadTableData();
  checkToolbarItems();
}

void MPBase::reloadTableData() {
  if (!m_tableView) return;
  // Counted before the reload, so that callbacks the table makes while it reloads already see the
  // new number. Before loadView nothing is reloaded and nothing is counted.
  ++m_reloadCount;
  m_tableView->reloadData();
}

// ------------------------------------------------------------------ rows

std::optional<YVIndexPath> MPBase::playerIndexForTableIndex(IndexPath indexPath) const {
  switch (indexPath.section) {
    case 0:
      return YVSyncedPlaylist::indexPath4Row(indexPath.row);
    case 1:
      return YVIndexPath{indexPath.section, indexPath.row};
    case 2:
      return YVServer::indexPath4Row(indexPath.row);
    default:
      return std::nullopt;
  }
}

std::optional<MPBase::CellOperations> MPBase::cellOperations(const std::string& identifier) {
  using Create = std::shared_ptr<Cell> (MPBase::*)(const std::string&, const YVIndexPath&);
  using Configure = void (MPBase::*)(Cell&, const YVIndexPath&);
  // The map is shared by all instances and therefore holds member pointers without an object.
  // Calling them through this still dispatches virtually, so a subclass that overrides a create or
  // configure method needs no entry of its own.
  static const std::map<std::string, std::pair<Create, Configure>> kinds = {
      {MPCell::kEmpty, {&MPBase::createEmptyCell, &MPBase::configureEmptyCell}},
      {MPCell::kServer, {&MPBase::createServerCell, &MPBase::configureServerCell}},
      {MPCell::kServerPlayer, {&MPBase::createServerPlayerCell, &MPBase::configureServerPlayerCell}},
      {MPCell::kPlayer, {&MPBase::createPlayerCell, &MPBase::configurePlayerCell}},
      {MPCell::kSyncedList, {&MPBase::createSyncedListCell, &MPBase::configureSyncedListCell}},
      {MPCell::kUnconPlayer, {&MPBase::createUnconPlayerCell, &MPBase::configureUnconPlayerCell}},
  };
  const auto it = kinds.find(identifier);
  if (it == kinds.end()) return std::nullopt;
  const auto [create, configure] = it->second;
  CellOperations ops;
  ops.create = [this, create](const std::string& id, const YVIndexPath& code) { return (this->*create)(id, code); };
  ops.configure = [this, configure](Cell& cell, const YVIndexPath& code) { (this->*configure)(cell, code); };
  return ops;
}

void MPBase::configureCell(Cell& cell, IndexPath indexPath) {
  const auto code = playerIndexForTableIndex(indexPath);
  if (!code) return;
  // The kind comes from the cell itself, not from the code, so the cell must already be of the
  // kind that suits the row. A row without a code or a kind without operations leaves the cell as
  // it was.
  const auto ops = cellOperations(cell.reuseIdentifier());
  if (ops && ops->configure) ops->configure(cell, *code);
}

std::shared_ptr<MPBase::Cell> MPBase::cellWithIdentifier(TableView& table, const std::string& identifier,
                                                         const YVIndexPath& code) {
  const auto ops = cellOperations(identifier);
  std::shared_ptr<Cell> cell = table.dequeueReusableCellWithIdentifier(identifier);
  if (!cell) {
    cell = ops && ops->create ? ops->create(identifier, code)
                              : std::make_shared<Cell>(TableViewCellStyle::Default, identifier);
  }
  // Reused and new cells take the same path here, so a configure operation must set every property
  // that can differ between rows, or the values of the previous row stay visible.
  if (ops && ops->configure) ops->configure(*cell, code);
  return cell;
}

std::string MPBase::localized(const std::string& english) { return localizedString(english); }

std::string MPBase::formatted(const std::string& format, const std::vector<std::string>& texts) {
  std::string out;
  size_t from = 0;
  for (const std::string& t : texts) {
    // The search continues behind the placeholder just replaced, so a "%@" inside an inserted text
    // is not expanded. For "Paused... %@" and "Song" the placeholder is found at 10, the rest
    // starts at 12, and the result is "Paused... Song". Surplus texts are dropped and surplus
    // placeholders stay in the output.
    const size_t at = format.find("%@", from);
    if (at == std::string::npos) break;
    out += format.substr(from, at - from) + t;
    from = at + 2;
  }
  return out + format.substr(from);
}

bool MPBase::editing() const { return m_tableView && m_tableView->isEditing(); }

// ------------------------------------------------------ shared volume view

NPUISmallMPVolumeSlider* MPBase::systemVolumeControl() { return sharedVolume().control.get(); }

bool MPBase::systemVolumeUnusable() { return sharedVolume().unusable; }

void MPBase::placeSystemVolumeControl(Cell& cell, const YVPlayer& player, bool isEditing) {
  SharedVolume& shared = sharedVolume();
  View* slider = cell.contentView()->viewWithTag(MPTag::kVolumeSlider);
  const bool own = player.isMyself() && !shared.unusable;
  // The control is made lazily, when the first row of the device's own player is filled.
  if (own && !shared.control) {
    shared.control = std::make_shared<NPUISmallMPVolumeSlider>(Rect(60, 33, 210, 22));
    // A control without its inner slider cannot follow the system volume:
    // the rows keep their own sliders for good.
    if (!shared.control->slider()) {
      shared.control.reset();
      shared.unusable = true;
    }
  }
  NPUISmallMPVolumeSlider* control = shared.control.get();
  if (own && control) {
    // A view sits in one parent at a time, so the control leaves its old cell before it enters
    // this one. The shared pointer keeps it alive in between.
    if (control->superview() != cell.contentView()) {
      control->removeFromSuperview();
      cell.contentView()->addSubview(shared.control);
    }
    control->visualize(0, &player == YVPlayer::currentPlayer().get());
    // The row's own slider occupies the same frame and has to give way to the control.
    if (slider) slider->setHidden(true);
    control->setHidden(isEditing);
    control->slider()->addTarget(ControlAction::make(this, kMPVolumeAction, &MPBase::_doMPVolume),
                                 ControlEvent::ValueChanged);
    return;
  }
  // A reused cell of the device's own row hands the control back.
  if (control && control->superview() == cell.contentView()) control->removeFromSuperview();
}

// -------------------------------------------------------- cell building

void MPBase::styleLabel(Label& label, const Color& shadow, bool bold) {
  static const Font boldFont = Font::boldSystemFont(14);
  static const Font plainFont = Font::systemFont(14);
  label.setFont(bold ? boldFont : plainFont);
  label.setTextColor(Color::whiteColor());
  label.setShadowColor(shadow);
  label.setShadowOffset({0, -1});
}

Image MPBase::backgroundImage(const std::string& name, int topCap) {
  static std::map<std::pair<std::string, int>, Image> loaded;
  // The top cap is part of the key because one image is used with different caps, such as the
  // server header with 0 and with 22. An image that cannot be loaded is stored as a null image, so
  // it is not looked up again on later calls.
  auto [it, added] = loaded.try_emplace({name, topCap});
  if (added) {
    const Image image = Image::named(name);
    if (!image.isNull()) it->second = image.stretchableImage(static_cast<int>(kCapLeft), topCap);
  }
  return it->second;
}

std::shared_ptr<MPBase::Cell> MPBase::makeCell(const std::string& identifier, const Image& background,
                                               TableViewCellStyle style) {
  auto cell = std::make_shared<Cell>(style, identifier);
  const Color color = cellBackgroundColor();
  cell->setOpaque(true);
  cell->setBackgroundColor(color);
  auto backdrop = std::make_shared<View>(Rect(0, 0, 320, 44));
  backdrop->setBackgroundColor(color);
  auto image = std::make_shared<ImageView>(backdrop->bounds());
  image->setImage(background);
  // Fill operations find the image view by this tag within the background view.
  image->setTag(MPTag::kBackground);
  image->setAutoresizingMask(Autoresize::FlexibleSize);
  backdrop->addSubview(image);
  cell->setBackgroundView(backdrop);
  return cell;
}

void MPBase::addCheckImage(Cell& cell) {
  // Player rows can be dragged where the table lets them move.
  cell.setShowsReorderControl(true);
  const Size size = unCheckedImage().size();
  // The check is centred for a row 53 points high; an image 23 points high would start at y 15. It
  // begins 20 points left of the content's edge.
  auto check = std::make_shared<ImageView>(Rect(-20, (53 - size.height) / 2, size.width, size.height));
  check->setImage(unCheckedImage());
  check->setTag(MPTag::kCheck);
  cell.contentView()->addSubview(check);
}

void MPBase::applyCheck(Cell& cell, const YVPlayer& player, bool indent) {
  const bool isEditing = editing();
  if (indent) cell.setIndentationLevel(isEditing ? 2 : 1);
  const bool checked = isChecked(player.playerID());
  if (auto* check = dynamic_cast<ImageView*>(cell.contentView()->viewWithTag(MPTag::kCheck))) {
    check->setImage(checked ? checkedImage() : unCheckedImage());
    // The check is kept in place and only made transparent outside editing, so switching modes
    // needs no change to the view tree.
    check->setAlpha(isEditing ? 1 : 0);
  }
  cell.setSelected(checked);
  // The qualified call bypasses any override in the cell class. Only the Selected bit is changed
  // and the other traits are kept.
  const uint64_t traits = cell.View::accessibilityTraits();
  cell.setAccessibilityTraits(checked ? traits | AccessibilityTrait::Selected : traits & ~AccessibilityTrait::Selected);
}

}  // namespace yarvo
