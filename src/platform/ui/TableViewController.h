#pragma once

#include <memory>

#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace yarvo::platform::ui {

// A screen whose view is a table of which it is the data source and the
// delegate. The table is read when it first appears; each appearance
// deselects the selected row (animated) unless told not to, and the
// editing state of the screen is the table's. Subclasses answer the data
// source and delegate calls (the defaults show no rows). Main thread.
class TableViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
 public:
  explicit TableViewController(TableViewStyle style = TableViewStyle::Plain);
  ~TableViewController() override;

  TableViewStyle tableViewStyle() const { return m_style; }
  // The root view as a table (made on first use).
  TableView* tableView();
  // A table of the subclass's own becomes the root view; the controller
  // becomes its data source and delegate.
  void setTableView(std::shared_ptr<TableView> table);
  bool clearsSelectionOnViewWillAppear() const { return m_clearsSelection; }
  void setClearsSelectionOnViewWillAppear(bool on) { m_clearsSelection = on; }

  void loadView() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void setEditing(bool editing, bool animated) override;

  int numberOfRowsInSection(TableView& table, int section) override;
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, IndexPath indexPath) override;

 private:
  TableViewStyle m_style;
  bool m_clearsSelection = true;
};

}  // namespace yarvo::platform::ui
