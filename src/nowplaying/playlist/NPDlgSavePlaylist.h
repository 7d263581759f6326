#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "server/connection/YVRequestActions.h"

namespace yarvo {

namespace platform::ui {
class BarButtonItem;
class Button;
class Label;
class NavigationBar;
}  // namespace platform::ui

class YVPlayer;

// The "Save Playlist" dialog: saves the current player's playlist on the
// server under a name, shown modally over Now Playing from the Playlist
// page. It proposes the server's name for the playlist (the field's
// placeholder, "Untitled" without one), and before saving looks through
// the saved playlists whose names contain the name, page by page, for one
// of exactly that name (same characters and case): then it asks the user
// to confirm the overwrite (the toggle) or to choose another name. The
// dialog waits for the save's reply and closes once saved; a failed check
// or save shows why and keeps the dialog open. Cancel closes it at any
// time. Names travel as JSON string values.
//
// The view is the "NPDlgSavePlaylist" layout, built in code by loadView:
// the outlets below, the toggle, its labels and the overlay hidden at
// first. Created and owned by its presentation. Main thread only.
class NPDlgSavePlaylist final : public platform::ui::ViewController, public platform::ui::TextFieldDelegate {
 public:
  static constexpr int kMatchesPerPage = 50;
  static constexpr const char* kLayoutName = "NPDlgSavePlaylist";

  // The outlets of the layout.
  struct Outlets {
    std::shared_ptr<platform::ui::NavigationBar> navBar;
    std::shared_ptr<platform::ui::BarButtonItem> cancelButton;
    std::shared_ptr<platform::ui::Label> saveThisLabel;
    std::shared_ptr<platform::ui::Label> confirmOverwriteLabel;
    std::shared_ptr<platform::ui::Label> overwriteExplanationLabel;
    // Selected: the overwrite is confirmed.
    std::shared_ptr<platform::ui::Button> confirmationButton;
    std::shared_ptr<platform::ui::Button> saveButton;
    std::shared_ptr<platform::ui::TextField> playlistName;
    // Covers the dialog below its bar while a check or the save runs.
    std::shared_ptr<platform::ui::View> spinnyOverlay;
  };

  // The dialog of the layout (its view is made when first shown).
  static std::shared_ptr<NPDlgSavePlaylist> loadFromLayout();

  NPDlgSavePlaylist() = default;
  ~NPDlgSavePlaylist() override;

  const Outlets& ui() const { return m_ui; }

  void loadView() override;
  void viewDidLoad() override;
  void dismissMe();
  // The reply to the proposed-name request.
  void playlistNamePlaceholder(const Value& reply, const std::shared_ptr<YVPlayer>& player);
  void doSave();
  void selectConfirm();
  void resignFilenameResponder();
  // A page of the name check.
  void verifySave(const Value& reply, const std::shared_ptr<YVPlayer>& player);
  // A saved playlist has the name: the toggle (unselected), its label and
  // the warning show, and the user decides.
  void showNameTaken();
  // The check or the save failed (the message goes to the log only).
  void saveError(const std::string& message);
  // Sends the save and waits for its reply.
  void doConfirmedSave();
  // The save's reply: the dialog closes.
  void saveDone(const Value& reply, const std::shared_ptr<YVPlayer>& player);

  // The name the dialog saves: the field's text, else its placeholder.
  std::string nameToSave() const;
  bool isChecking() const { return m_checking.has_value(); }

  // The commands, with the name as one string value.
  static Value proposedNameCommand();
  static Value nameCheckCommand(const std::string& name, int start);
  static Value saveCommand(const std::string& name);

  bool textFieldShouldReturn(platform::ui::TextField& field) override;

 private:
  // Asks the page of matches from start on; false when it was not sent.
  bool sendNameCheck(int start);
  void setOverlayShown(bool shown);
  // saveError as a request's error action.
  YVErrorAction errorAction();

  Outlets m_ui;
  // The name check under way: the name and where its page started.
  struct Check {
    std::string name;
    int start = 0;
  };
  std::optional<Check> m_checking;
};

}  // namespace yarvo
