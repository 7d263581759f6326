#pragma once

#include <memory>
#include <vector>

#include "nowplaying/multiplayer/MPPicker.h"

namespace yarvo {

namespace platform::ui {
class BarButtonItem;
}

// The "Music Source" picker of a server change: the players of every
// server that has players (the current one too), checked as the page's
// selection was, in edit mode from the start. Done moves the checked
// players to the chosen server, makes it current, lets moved group
// members re-join their masters there and makes the tapped player
// current. Main thread only.
class MPAVSelectPlayers final : public MPPicker {
 public:
  MPAVSelectPlayers(const Value& selection, NPUIMultiPlayer* multiplayer, const std::shared_ptr<YVServer>& server,
                    const std::shared_ptr<YVPlayer>& player);

  const std::vector<std::shared_ptr<YVServer>>& servers() const { return m_servers; }
  std::shared_ptr<YVServer> targetServer() const { return m_targetServer.lock(); }
  const std::shared_ptr<YVPlayer>& targetPlayer() const { return m_targetPlayer; }
  platform::ui::BarButtonItem* barSelect() const { return m_barSelect.get(); }
  platform::ui::BarButtonItem* barUnselect() const { return m_barUnselect.get(); }

  void loadView() override;
  double serverHeight() const override { return 37; }
  double serverHeaderHeight() const override { return 37; }
  std::shared_ptr<YVServer> server4IndexPath(const YVIndexPath& code) const override;
  std::shared_ptr<YVPlayer> serverPlayer4IndexPath(const YVIndexPath& code) const override;
  void configureServerCell(Cell& cell, const YVIndexPath& code) override;
  bool isChecked(const std::string& playerID) const override;
  bool setCheckedState(bool checked, const std::string& playerID) override;
  void checkToolbarItems() override;
  bool playerCellAtIndexPath(platform::ui::IndexPath indexPath) const;

  int numberOfRowsInSection(platform::ui::TableView& table, int section) override;
  std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                    platform::ui::IndexPath indexPath) override;
  double heightForRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;
  bool canEditRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;
  bool shouldIndentWhileEditingRowAtIndexPath(platform::ui::TableView& table,
                                              platform::ui::IndexPath indexPath) override;
  platform::ui::TableViewCellEditingStyle editingStyleForRowAtIndexPath(platform::ui::TableView& table,
                                                                        platform::ui::IndexPath indexPath) override;
  std::optional<platform::ui::IndexPath> willSelectRowAtIndexPath(platform::ui::TableView& table,
                                                                  platform::ui::IndexPath indexPath) override;

  // Done.
  void dismissDone();

 protected:
  std::string headerText() const override;

 private:
  YVIndexPath codeOf(int row) const;

  std::vector<std::shared_ptr<YVServer>> m_servers;
  std::weak_ptr<YVServer> m_targetServer;
  std::shared_ptr<YVPlayer> m_targetPlayer;
  std::shared_ptr<platform::ui::BarButtonItem> m_barSelect;
  std::shared_ptr<platform::ui::BarButtonItem> m_barUnselect;
};

}  // namespace yarvo
