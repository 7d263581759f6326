#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browse/ui/BVBaseDelegate.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "server/YVIndexPath.h"

namespace yarvo {

class BVTableView;
class NPUISmallMPVolumeSlider;
class YVPlayer;
class YVServer;

namespace platform::ui {
class Control;
class Label;
class Toolbar;
}  // namespace platform::ui

// Tags by which the rows and headers of the multi-player tables find their
// views again.
namespace MPTag {
inline constexpr int kVolumeSlider = -10;
inline constexpr int kPower = -11;  // the Wake-on-LAN button in a server row
inline constexpr int kName = -12;
inline constexpr int kBackground = -13;
inline constexpr int kCheck = -14;
inline constexpr int kHeaderButton = -15;
inline constexpr int kStepPanel = -16;
inline constexpr int kAlarm = -17;
inline constexpr int kSleep = -18;
inline constexpr int kLouder = -19;
inline constexpr int kSofter = -20;
inline constexpr int kHeaderWol = -21;
}  // namespace MPTag

// The reuse identifiers of the row kinds.
namespace MPCell {
inline constexpr const char* kEmpty = "EmptyCell";
inline constexpr const char* kServer = "ServerCell";
inline constexpr const char* kServerPlayer = "ServerPlayerCell";
inline constexpr const char* kPlayer = "PlayerCell";
inline constexpr const char* kSyncedList = "SyncedListCell";
inline constexpr const char* kUnconPlayer = "UnconPlayerCell";
}  // namespace MPCell

// The table screen behind the Multi Player page and its pickers: its table
// and the view around it, the checked players (player id to a boolean),
// and the row kinds, each with an operation that makes its cell and one
// that fills it from a row code (the table by reuse identifier that
// subclasses extend). The subclass decides which rows exist: it maps each
// table row to a row code and asks for the cell by identifier.
//
// One system volume control exists in the process; it takes the slider's
// place in the row of the device's own built-in player and moves with that
// row. Main thread only.
class MPBase : public platform::ui::ViewController,
               public platform::ui::TableViewDataSource,
               public platform::ui::TableViewDelegate,
               public BVBaseDelegate {
 public:
  using Cell = platform::ui::TableViewCell;
  // A row kind's operations ("create<id>:atIndexPath:",
  // "configure<id>:atIndexPath:").
  struct CellOperations {
    std::function<std::shared_ptr<Cell>(const std::string& identifier, const YVIndexPath& code)> create;
    std::function<void(Cell& cell, const YVIndexPath& code)> configure;
  };

  static constexpr double kCapLeft = 150;
  static constexpr double kPlayerTopCap = 30;

  ~MPBase() override;

  void loadView() override;
  BVTableView* tableView() const { return m_tableView; }
  platform::ui::Toolbar* toolBar() const { return m_toolBar.get(); }

  // --- what subclasses answer ---
  virtual platform::ui::Color cellBackgroundColor() const;
  virtual bool supportsServerConfig() const { return false; }
  virtual double serverHeight() const = 0;
  virtual double serverHeaderHeight() const = 0;
  // The model objects of row codes; none by default.
  virtual std::shared_ptr<YVServer> server4IndexPath(const YVIndexPath& code) const;
  virtual std::shared_ptr<YVPlayer> serverPlayer4IndexPath(const YVIndexPath& code) const;
  virtual std::shared_ptr<YVPlayer> listPlayer4IndexPath(const YVIndexPath& code) const;
  virtual std::shared_ptr<YVPlayer> unconPlayer4IndexPath(const YVIndexPath& code) const;

  // --- selection ---
  static const platform::ui::Image& checkedImage();
  static const platform::ui::Image& unCheckedImage();
  virtual bool isChecked(const std::string& playerID) const;
  // Stores nothing here; answers the state stored.
  virtual bool setCheckedState(bool checked, const std::string& playerID);
  // Null until first cleared or set.
  const Value& getAllSelections() const { return m_selections; }
  void clearSelections();
  virtual void checkToolbarItems() {}
  virtual void doSelectAll(platform::ui::Control* sender);
  virtual void doUnselectAll(platform::ui::Control* sender);

  // --- rows ---
  // Reloads the table; every reload is counted, so that work scheduled
  // against the rows the table showed can tell they were built anew.
  void reloadTableData();
  uint64_t reloadCount() const { return m_reloadCount; }
  // Section 0: the sync groups' codes; section 1: the index path itself
  // (unconnected players); section 2: the other servers' codes; else none.
  std::optional<YVIndexPath> playerIndexForTableIndex(platform::ui::IndexPath indexPath) const;
  // Fills the cell through the operation named after its identifier.
  void configureCell(Cell& cell, platform::ui::IndexPath indexPath);
  // A cell of the identifier for the code: dequeued, else made by the
  // kind's create operation (a plain cell for a kind without one), then
  // filled by its configure operation.
  std::shared_ptr<Cell> cellWithIdentifier(platform::ui::TableView& table, const std::string& identifier,
                                           const YVIndexPath& code);
  // The kind's operations; none for an unknown identifier.
  virtual std::optional<CellOperations> cellOperations(const std::string& identifier);

  virtual std::shared_ptr<Cell> createEmptyCell(const std::string& identifier, const YVIndexPath& code);
  virtual void configureEmptyCell(Cell& cell, const YVIndexPath& code);
  virtual std::shared_ptr<Cell> createServerCell(const std::string& identifier, const YVIndexPath& code);
  virtual void configureServerCell(Cell& cell, const YVIndexPath& code);
  virtual std::shared_ptr<Cell> createServerPlayerCell(const std::string& identifier, const YVIndexPath& code);
  virtual void configureServerPlayerCell(Cell& cell, const YVIndexPath& code);
  virtual std::shared_ptr<Cell> createPlayerCell(const std::string& identifier, const YVIndexPath& code);
  virtual void configurePlayerCell(Cell& cell, const YVIndexPath& code);
  virtual std::shared_ptr<Cell> createSyncedListCell(const std::string& identifier, const YVIndexPath& code);
  virtual void configureSyncedListCell(Cell& cell, const YVIndexPath& code);
  virtual std::shared_ptr<Cell> createUnconPlayerCell(const std::string& identifier, const YVIndexPath& code);
  virtual void configureUnconPlayerCell(Cell& cell, const YVIndexPath& code);

  // --- the rows' actions (the page has them; the base does nothing) ---
  // Whether the Wake-on-LAN button of server rows and the play button of
  // group titles show.
  virtual bool answersSelectWol() const { return false; }
  virtual void doSelectWol(platform::ui::Control* sender) { (void)sender; }
  virtual bool answersPlayPause() const { return false; }
  virtual void doPlayPause(platform::ui::Control* sender) { (void)sender; }
  virtual void doPower(platform::ui::Control* sender) { (void)sender; }
  virtual void doVolume(platform::ui::Control* sender) { (void)sender; }
  virtual void cancelVolume(platform::ui::Control* sender) { (void)sender; }
  virtual void doMute(platform::ui::Control* sender) { (void)sender; }
  virtual void doVolumeUp(platform::ui::Control* sender) { (void)sender; }
  virtual void doVolumeDown(platform::ui::Control* sender) { (void)sender; }
  virtual void _doMPVolume(platform::ui::Control* sender) { (void)sender; }

  // --- the shared system volume control ---
  // Null until a row of the device's own player was filled (and for good
  // where the control cannot be used).
  static NPUISmallMPVolumeSlider* systemVolumeControl();
  static bool systemVolumeUnusable();

  // The application's localized text of an English text.
  static std::string localized(const std::string& english);
  // The format with each "%@" replaced by the next text, in order.
  static std::string formatted(const std::string& format, const std::vector<std::string>& texts);
  // The spoken label of a group title from its shown text and the main
  // player's mode: nothing playing for three characters or fewer.
  static std::string groupTitleAccessibility(const std::string& shown, const std::string& mode);

 protected:
  MPBase() = default;
  // A title text: white bold 14 point with the shadow below (0, -1).
  static void styleLabel(platform::ui::Label& label, const platform::ui::Color& shadow, bool bold = true);
  // The stretchable background image of a name (loaded once).
  static platform::ui::Image backgroundImage(const std::string& name, int topCap);
  // A cell of the kind with its background view and tag -13 image view.
  std::shared_ptr<Cell> makeCell(const std::string& identifier, const platform::ui::Image& background,
                                 platform::ui::TableViewCellStyle style = platform::ui::TableViewCellStyle::Default);
  // The check image view of a player row.
  static void addCheckImage(Cell& cell);
  // The check, selection, indentation and hint of a player row.
  void applyCheck(Cell& cell, const YVPlayer& player, bool indent);
  bool editing() const;

  Value m_selections;
  std::shared_ptr<platform::ui::Toolbar> m_toolBar;

 private:
  void placeSystemVolumeControl(Cell& cell, const YVPlayer& player, bool editing);
  BVTableView* m_tableView = nullptr;  // owned by the view
  uint64_t m_reloadCount = 0;
};

}  // namespace yarvo
