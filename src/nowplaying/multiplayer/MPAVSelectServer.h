#pragma once

#include <memory>

#include "nowplaying/multiplayer/MPPicker.h"

namespace yarvo {

// The "Music Source" picker of a move: every server (the current one too)
// with its players; a tap on a server's row, or on a row of its block,
// moves the selected players there (waiting players over UDAP). Its server
// rows are a kind of its own, "ServerCellDouble", that shows the server's
// address under its name. Main thread only.
class MPAVSelectServer final : public MPPicker {
 public:
  static constexpr const char* kServerCellDouble = "ServerCellDouble";

  MPAVSelectServer(const Value& selection, NPUIMultiPlayer* multiplayer);

  double serverHeight() const override { return 52; }
  double serverHeaderHeight() const override { return 48; }
  std::shared_ptr<YVServer> server4IndexPath(const YVIndexPath& code) const override;
  std::shared_ptr<YVPlayer> serverPlayer4IndexPath(const YVIndexPath& code) const override;

  std::optional<CellOperations> cellOperations(const std::string& identifier) override;
  std::shared_ptr<Cell> createServerCellDouble(const std::string& identifier, const YVIndexPath& code);
  void configureServerCellDouble(Cell& cell, const YVIndexPath& code);

  int numberOfRowsInSection(platform::ui::TableView& table, int section) override;
  std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                    platform::ui::IndexPath indexPath) override;
  double heightForRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;

 protected:
  std::string headerText() const override;

 private:
  static YVIndexPath codeOf(int row);
};

}  // namespace yarvo
