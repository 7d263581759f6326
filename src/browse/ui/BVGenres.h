#pragma once

#include <memory>
#include <optional>
#include <string>

#include "browse/ui/BVBase.h"
#include "shell/YVMasterTableScreen.h"

namespace yarvo {

// The Genres screen of the main menu: every genre of the server from the
// genres master (loaded 29 s after the screen exists unless something asks
// for it earlier); a tap opens the genre's artists. Main thread only.
class BVGenres final : public BVBase, public YVMasterTableScreen {
 public:
  static constexpr double kMasterDelaySeconds = 29;
  static constexpr double kReleaseDelaySeconds = 0.1;

  // A null title reads "Genres".
  static std::shared_ptr<BVGenres> initWithRootTitle(const std::optional<std::string>& title, const Value& command);

  void initMasterTable() override;
  void viewWillAppear(bool animated) override;
  void notifyServerChange(const platform::Notification& notification) override;

  std::string cellIdentifier() const override { return "ArtistCell"; }
  std::optional<std::string> getElementForIndexPath(platform::ui::IndexPath indexPath) const override;
  std::optional<std::string> itemName4IndexPath(platform::ui::IndexPath indexPath) const override;
  std::shared_ptr<platform::ui::TableViewCell> tableviewCellWithReuseIdentifier(const std::string& identifier) override;
  void configureCell(platform::ui::TableViewCell& cell, platform::ui::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;

 private:
  BVGenres() : BVBase(platform::ui::TableViewStyle::Plain) {}
  static void armMasterTimer();
};

}  // namespace yarvo
