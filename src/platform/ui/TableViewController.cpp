/*
 * Connects a screen to its table. loadView makes a table with the application frame and the chosen
 * style, and setTableView registers the controller with it before making it the root view. The
 * appearance and editing overrides call the base class first and then act on the table, doing no
 * table work when the root view is not one.
 */
#include "platform/ui/TableViewController.h"

namespace yarvo::platform::ui {

TableViewController::TableViewController(TableViewStyle style) : m_style(style) {}

TableViewController::~TableViewController() {
  // The table may outlive its screen (someone keeps the view); it must
  // not call into a screen that is going.
  if (isViewLoaded()) {
    // The isViewLoaded test comes first because asking for the view makes it on first use.
    if (auto* t = dynamic_cast<TableView*>(view())) t->clearDelegate();
  }
}

TableView* TableViewController::tableView() { return dynamic_cast<TableView*>(view()); }

void TableViewController::setTableView(std::shared_ptr<TableView> table) {
  if (table) {
    table->setDataSource(this);
    table->setDelegate(this);
  }
  // A null table skips the registration. The move comes last because the calls above still use the
  // pointer.
  setView(std::move(table));
}

void TableViewController::loadView() {
  auto table = std::make_shared<TableView>(Screen::main().applicationFrame(), m_style);
  table->setAutoresizingMask(Autoresize::FlexibleSize);
  setTableView(table);
}

void TableViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  TableView* t = tableView();
  if (!t) return;
  if (m_clearsSelection) {
    if (auto selected = t->indexPathForSelectedRow()) t->deselectRowAtIndexPath(*selected, animated);
  }
}

void TableViewController::viewDidAppear(bool animated) {
  ViewController::viewDidAppear(animated);
  if (TableView* t = tableView()) t->flashScrollIndicators();
}

void TableViewController::setEditing(bool editing, bool animated) {
  ViewController::setEditing(editing, animated);
  if (TableView* t = tableView()) t->setEditing(editing, animated);
}

int TableViewController::numberOfRowsInSection(TableView&, int) { return 0; }

std::shared_ptr<TableViewCell> TableViewController::cellForRowAtIndexPath(TableView&, IndexPath) {
  return std::make_shared<TableViewCell>();
}

}  // namespace yarvo::platform::ui
