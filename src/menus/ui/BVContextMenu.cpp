/*
 * Builds context menu screens from several kinds of source and shows the list's own title in a
 * header above the rows. Each factory follows the same path: make the screen, give it title and
 * sort order through setUpContextMenu, make a list that reports back through menuListAction, and
 * hand that list over with setMyList. make maps a request to one of the factories and then applies
 * the extras. The header is filled by showListTitle, called both when the view loads and when the
 * list announces new content, because either can come first.
 */
#include "menus/ui/BVContextMenu.h"

#include "browse/YVSortCodes.h"
#include "browse/ui/BVTableView.h"
#include "browse/ui/BrowseSeams.h"
#include "menus/YVContextMenu.h"
#include "menus/YVMenu.h"
#include "menus/ui/MenuCellRegistry.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"
#include "settings/BVSPartyModeBase.h"

namespace yarvo {

using namespace platform::ui;

namespace {

constexpr size_t kCommandCapacity = 100;
constexpr double kHeaderMargin = 10;
// The label's 300 and a margin of 10 on both sides make up the header's 320.
constexpr double kHeaderWidth = 300;
constexpr double kHeaderViewWidth = 320;
constexpr double kHeaderViewHeight = 20;
constexpr double kHeaderMaxHeight = 2000;

// Used for the table and for the label's background, so the header text sits on the same colour as
// the table around it.
Color tableGround() { return Color::rgb255(36, 93, 160); }

}  // namespace

BVContextMenu::BVContextMenu() : BVMenu(TableViewStyle::Grouped) {}

void BVContextMenu::setUpContextMenu(const std::string& title, const Value& windowFields, int32_t sortOrder) {
  setUpWithTitle(title, windowFields);
  navigationItem()->setTitle(title);
  // 0 stands for no order given and becomes the server's order, so a caller can leave it out.
  setSortOrder(sortOrder != 0 ? sortOrder : SortOrderServer);
  m_isRoot = true;
}

// --- making ---

std::shared_ptr<BVContextMenu> BVContextMenu::initWithTitle(const std::string& title, const std::string& itemTitle,
                                                            const Value& command, const Value& windowFields,
                                                            const Value& context) {
  std::shared_ptr<BVContextMenu> menu(new BVContextMenu());
  menu->setUpContextMenu(title, windowFields, SortOrderServer);
  menu->startCommandList(command, itemTitle, context);
  return menu;
}

void BVContextMenu::startCommandList(const Value& command, const std::optional<std::string>& itemTitle,
                                     const Value& context) {
  m_cmd = command;
  // A context that is no dictionary is ignored and leaves the screen's menu context untouched.
  if (context.is_object()) setMenuContext(context);
  auto list = YVContextMenu::initWithCommand(command, sortOrder(), menuListAction(), kCommandCapacity);
  // Without an item title the list keeps whatever title it has or gets itself. The title is set
  // before setMyList takes the list over.
  if (itemTitle) list->setTitle(*itemTitle);
  setMyList(std::move(list));
}

std::shared_ptr<BVContextMenu> BVContextMenu::initWithTitle(const std::string& title, const std::string& itemTitle,
                                                            const Value& command, const Value& windowFields) {
  return initWithTitle(title, itemTitle, command, windowFields, Value());
}

std::shared_ptr<BVContextMenu> BVContextMenu::initMenuWithTitle(const std::string& title, const std::string& itemType,
                                                                const Value& item) {
  // The item's own fields become the request's parameters, and "menu" is written last, so it
  // replaces a "menu" the item may carry. Type "track" with {"track_id": 5} asks "contextmenu"
  // with track_id 5 and menu "track".
  Value params = item.is_object() ? item : Value::object();
  params["menu"] = itemType;
  const Value command{{"cmd", Value::array({"contextmenu"})}, {"params", std::move(params)}};
  std::shared_ptr<BVContextMenu> menu(new BVContextMenu());
  menu->setUpContextMenu(title, Value(), SortOrderServer);
  menu->startCommandList(command, std::nullopt, Value());
  return menu;
}

std::shared_ptr<BVContextMenu> BVContextMenu::initLegacyMenuWithTitle(const std::string& title,
                                                                      const std::string& itemTitle, const Value& item) {
  std::shared_ptr<BVContextMenu> menu(new BVContextMenu());
  menu->setUpContextMenu(title, Value(), SortOrderServer);
  auto list = YVContextMenu::legacyMenuWithTitle(itemTitle, item, menu->sortOrder(), menu->menuListAction());
  // Here the list works out the command from the item, and the screen copies it. This must come
  // before the move below, which empties the pointer.
  menu->m_cmd = list->cmd();
  menu->setMyList(std::move(list));
  return menu;
}

std::shared_ptr<BVContextMenu> BVContextMenu::initLegacyMenuWithTitle(const std::string& title,
                                                                      const std::string& itemTitle,
                                                                      const Value& action, const Value& item) {
  std::shared_ptr<BVContextMenu> menu(new BVContextMenu());
  menu->setUpContextMenu(title, Value(), SortOrderServer);
  // In this overload the caller brings the command, so the screen keeps that one; the item is
  // passed to the list separately.
  menu->m_cmd = action;
  auto list = YVContextMenu::init4LegacyMenuWithCommand(action, menu->sortOrder(), menu->menuListAction());
  list->setMenuItem(item);
  list->setTitle(itemTitle);
  menu->setMyList(std::move(list));
  return menu;
}

std::shared_ptr<BVContextMenu> BVContextMenu::initGeneratedMenuWithTitle(const std::string& title,
                                                                         const std::string& itemTitle,
                                                                         const Value& item) {
  std::shared_ptr<BVContextMenu> menu(new BVContextMenu());
  menu->setUpContextMenu(title, Value(), SortOrderServer);
  // The rows come from the item and not from a command given here, so m_cmd is left as it is.
  menu->setMyList(
      YVContextMenu::initGeneratedMenuWithTitle(itemTitle, item, menu->sortOrder(), menu->menuListAction()));
  return menu;
}

std::shared_ptr<BVContextMenu> BVContextMenu::initGeneratedMenuWithTitleAndMenu(const std::string& title,
                                                                                const std::string& itemTitle,
                                                                                const Value& entries) {
  std::shared_ptr<BVContextMenu> menu(new BVContextMenu());
  menu->setUpContextMenu(title, Value(), SortOrderServer);
  // As with the menu generated from an item, m_cmd is not set; the entries are supplied
  // ready-made.
  menu->setMyList(
      YVContextMenu::initGeneratedMenuWithTitleAndMenu(itemTitle, entries, menu->sortOrder(), menu->menuListAction()));
  return menu;
}

std::shared_ptr<BVContextMenu> BVContextMenu::initWithTitle(const std::string& title, const Value& data,
                                                            int32_t sortOrder) {
  const Value* rows = arrayForKey(data, "item_loop");
  // Without the row array there is nothing to show, and the caller gets null in place of a screen.
  if (!rows) return nullptr;
  const Value* window = dictionaryForKey(data, "window");
  std::shared_ptr<BVContextMenu> menu(new BVContextMenu());
  // The screen's title is set up empty and the given title goes to the list instead, from where
  // showListTitle puts it in the header.
  menu->setUpContextMenu(std::string(), window ? *window : Value(), sortOrder);
  menu->setListTitle(std::string());
  // The rows are already here, so their number serves as the capacity.
  auto list = YVMenu::initWithData(data, menu->sortOrder(), menu->menuListAction(), rows->size());
  list->setTitle(title);
  menu->setMyList(std::move(list));
  return menu;
}

std::shared_ptr<ViewController> BVContextMenu::make(const browse::ContextMenuRequest& request) {
  using Kind = browse::ContextMenuRequest::Kind;
  std::shared_ptr<BVContextMenu> menu;
  switch (request.kind) {
    case Kind::Typed:
      menu = initMenuWithTitle(request.title, request.itemType, request.item);
      break;
    case Kind::Legacy:
      menu = initLegacyMenuWithTitle(request.title, request.itemTitle, request.item);
      break;
    case Kind::Generated:
      menu = initGeneratedMenuWithTitle(request.title, request.itemTitle, request.item);
      break;
    case Kind::Command:
      menu = initWithTitle(request.title, request.itemTitle, request.command, request.windowFields, request.context);
      break;
    case Kind::LegacyAction:
      // The command goes in as the action, which picks the overload with four arguments.
      menu = initLegacyMenuWithTitle(request.title, request.itemTitle, request.command, request.item);
      break;
    case Kind::Data:
      // For this kind, request.item is the whole reply with its "item_loop", not a single row.
      menu = initWithTitle(request.title, request.item, request.sortOrder);
      break;
    case Kind::Entries:
      menu = initGeneratedMenuWithTitleAndMenu(request.title, request.itemTitle, request.entries);
      break;
  }
  // A Data request without rows ends here, before the custom items and the modal flag would touch
  // the menu.
  if (!menu) return nullptr;
  if (request.customItems.is_array() && !request.customItems.empty()) menu->addCustomItems(request.customItems);
  if (request.modal) menu->setIsModal(true);
  return menu;
}

// --- answers ---

bool BVContextMenu::didShowSplashHelp(bool) { return true; }

bool BVContextMenu::cancelItemplay(const Value& row) const {
  // Both must agree: while party mode does not block playing, nothing is cancelled and the base is
  // not even asked.
  return BVSPartyModeBase::blockPlay() && BVMenu::cancelItemplay(row);
}

std::string BVContextMenu::findCellIdentifierForIndexPath(IndexPath indexPath) {
  std::string identifier = BVMenu::findCellIdentifierForIndexPath(indexPath);
  // Picture cells are swapped for the base cell; every other identifier passes through unchanged.
  return identifier == "SBCellImage" ? MenuCellRegistry::kBaseCell : identifier;
}

// This and the next three colours make light rows with dark text, set against the blue table
// ground.
Color BVContextMenu::bvBackgroundColor() const { return Color::whiteColor(); }

Color BVContextMenu::bvTextColor() const { return Color::black(); }

Color BVContextMenu::bvLightTextColor() const { return Color::darkGray(); }

Color BVContextMenu::bvSeparatorColor() const { return Color::rgb255(204, 232, 238, 0.8); }

std::string BVContextMenu::titleForHeaderInSection(TableView&, int) { return {}; }

// --- life ---

void BVContextMenu::loadView() {
  // Every row answers its own height.
  BVTableView& table = loadTable(TableViewStyle::Grouped, tableGround(), true);
  // The label starts with no height and grows in showListTitle. Until then the header is 20 high
  // and empty.
  auto label = std::make_shared<Label>(Rect(kHeaderMargin, kHeaderMargin, kHeaderWidth, 0));
  label->setFont(Font::boldSystemFont(kHeaderFontSize));
  label->setTextColor(Color::whiteColor());
  label->setShadowColor(Color::darkGray());
  label->setShadowOffset(Size(1, 1));
  label->setBackgroundColor(tableGround());
  label->setNumberOfLines(0);
  label->setLineBreakMode(LineBreakMode::WordWrap);
  auto header = std::make_shared<View>(Rect(0, 0, kHeaderViewWidth, kHeaderViewHeight));
  header->addSubview(label);
  // These pointers own nothing: the header view holds the label, and the table holds the header.
  m_tableTitle = label.get();
  m_tableTitleView = header.get();
  table.setTableHeaderView(header);
  // The factories hand over the list before the view exists, and a title announced by then could
  // not be drawn, so it is caught up here.
  showListTitle();
}

void BVContextMenu::showListTitle() {
  const auto* menu = dynamic_cast<const YVMenu*>(myList().get());
  // The label exists only once the view is loaded. A list title equal to the screen's own is left
  // out of the header, so the same words don't appear twice.
  if (!isViewLoaded() || !menu || !menu->title() || menu->title()->empty() || *menu->title() == title()) return;
  const std::string& text = *menu->title();
  // Repeated announcements with the same title stop here and don't rebuild the header.
  if (m_tableTitle->text() == text) return;
  setBackTitle(text);
  const double h = Font::boldSystemFont(kHeaderFontSize)
                       .sizeOfText(text, Size(kHeaderWidth, kHeaderMaxHeight), LineBreakMode::WordWrap)
                       .height;
  m_tableTitle->setText(text);
  // For a measured height of 40 the label is 49 high and ends at 59 in a container of 60.
  m_tableTitle->setFrame(Rect(kHeaderMargin, kHeaderMargin, kHeaderWidth, h + 9));
  // A new container, so that the table lays out the new height.
  auto header = std::make_shared<View>(Rect(kHeaderMargin, kHeaderMargin, kHeaderViewWidth, h + 20));
  // The label is reused and must join the new container before the table drops the old one, which
  // would otherwise take the label with it and leave m_tableTitle dangling.
  header->addSubview(m_tableTitle->shared_from_this());
  m_tableTitleView = header.get();
  tableView()->setTableHeaderView(header);
}

void BVContextMenu::announceListNew(YVBaseList& list) {
  // Commands noted as active belong to the previous content, so they are cleared before the new
  // list is announced.
  m_activeCmds.clear();
  showListTitle();
  setPlayModeButton(nullptr);
  // The call names BVBase directly, so an override of this method in BVMenu would not run for a
  // context menu.
  BVBase::announceListNew(list);
}

}  // namespace yarvo
