/*
 * Runs the dialog's exchange with the player: it fetches a proposed name, checks whether the
 * chosen name is taken and sends the save. doSave starts a check held in m_checking, and
 * verifySave then asks for the next page, stops at showNameTaken or goes on to doConfirmedSave.
 * With the confirmation toggle selected, doSave goes straight to doConfirmedSave. Failures of the
 * check or the save end in saveError, which drops the check and uncovers the dialog; saveDone
 * closes it. The outlets come from loadView, so it has to run before viewDidLoad and the save
 * steps.
 */
#include "nowplaying/playlist/NPDlgSavePlaylist.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localized.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "server/appstate/YVAppState.h"
#include "server/players/YVPlayer.h"

namespace yarvo {

using namespace platform::ui;

namespace {

std::string text(const char* token, const char* fallback) { return YVAppState::globalDictString(token, fallback); }

std::string renameWarning() {
  return text("RENAME_WARNING",
              "The name you chose is already taken. Please choose another name for your playlist, or check 'confirm "
              "overwrite' to replace your existing playlist.");
}

}  // namespace

std::shared_ptr<NPDlgSavePlaylist> NPDlgSavePlaylist::loadFromLayout() { return std::make_shared<NPDlgSavePlaylist>(); }

NPDlgSavePlaylist::~NPDlgSavePlaylist() {
  // The field was given a plain pointer to the dialog as its delegate and is shared, so it could
  // outlive the dialog. It is null when the view was never loaded.
  if (m_ui.playlistName) m_ui.playlistName->clearDelegate();
}

Value NPDlgSavePlaylist::proposedNameCommand() { return Value::array({"playlist", "name", "?"}); }

// For the name "Jazz" and start 50 this gives ["playlists", 50, 50, "search:Jazz"], the second
// page of matches.
Value NPDlgSavePlaylist::nameCheckCommand(const std::string& name, int start) {
  return Value::array({"playlists", start, kMatchesPerPage, "search:" + name});
}

Value NPDlgSavePlaylist::saveCommand(const std::string& name) { return Value::array({"playlist", "save", name}); }

void NPDlgSavePlaylist::viewDidLoad() {
  navigationItem()->setTitle(text("SAVE_PLAYLIST", "Save Playlist"));
  m_ui.navBar->setTintColor(Color::rgb255(23, 59, 102));
  m_ui.navBar->setTranslucent(true);
  view()->setBackgroundColor(Color::rgb255(36, 93, 160));

  m_ui.saveThisLabel->setText(text("SAVE_THIS_PLAYLIST_AS", "Save this playlist as:"));
  m_ui.confirmOverwriteLabel->setText(text("CONFIRM_OVERWRITE", "Confirm Overwrite"));
  m_ui.overwriteExplanationLabel->setText(renameWarning());

  m_ui.saveButton->setTitle(text("SAVE", "Save"), ControlState::Normal);
  m_ui.saveButton->setBackgroundImage(Image::named("bottombargray.png").stretchableImage(14, 22), ControlState::Normal);
  m_ui.saveButton->setBackgroundImage(Image::named("bottombardarkgray_pressed.png").stretchableImage(12, 22),
                                      ControlState::Highlighted);

  m_ui.playlistName->setPlaceholder(text("UNTITLED", "Untitled"));

  if (const auto player = YVPlayer::currentPlayer()) {
    // With an empty error action a failed request changes nothing here: the placeholder set above
    // stays.
    player->requestCMD(proposedNameCommand(), platform::makeAction(this, &NPDlgSavePlaylist::playlistNamePlaceholder),
                       YVErrorAction());
  }
}

void NPDlgSavePlaylist::dismissMe() { dismissModalViewControllerAnimated(true); }

void NPDlgSavePlaylist::playlistNamePlaceholder(const Value& reply, const std::shared_ptr<YVPlayer>&) {
  const Value* data = dictionaryForKey(reply, "data");
  const Value* name = data ? nonNullObjextForKey(*data, "_name") : nullptr;
  // An empty name would save a playlist without one.
  if (name && name->is_string() && !name->get_ref<const std::string&>().empty()) {
    m_ui.playlistName->setPlaceholder(name->get<std::string>());
  }
}

std::string NPDlgSavePlaylist::nameToSave() const {
  const std::string& typed = m_ui.playlistName->text();
  return typed.empty() ? m_ui.playlistName->placeholder() : typed;
}

void NPDlgSavePlaylist::resignFilenameResponder() {
  if (m_ui.playlistName && m_ui.playlistName->isFirstResponder()) m_ui.playlistName->resignFirstResponder();
}

bool NPDlgSavePlaylist::textFieldShouldReturn(TextField& field) {
  field.resignFirstResponder();
  // Return only ends the editing; it does not start a save.
  return false;
}

void NPDlgSavePlaylist::selectConfirm() { m_ui.confirmationButton->setSelected(!m_ui.confirmationButton->isSelected()); }

void NPDlgSavePlaylist::setOverlayShown(bool shown) { m_ui.spinnyOverlay->setHidden(!shown); }

void NPDlgSavePlaylist::doSave() {
  resignFilenameResponder();
  // A selected toggle means the user accepts replacing a playlist, so no name check is made.
  if (m_ui.confirmationButton->isSelected()) {
    doConfirmedSave();
    return;
  }
  // Set before sending, since sendNameCheck takes the name from here and refuses to send without
  // it. The name is kept for the whole check, so each page is compared with the same string.
  m_checking = Check{nameToSave(), 0};
  if (!sendNameCheck(0)) {
    saveError("[CONN] The name check could not be sent.");
    return;
  }
  setOverlayShown(true);
}

bool NPDlgSavePlaylist::sendNameCheck(int start) {
  const auto player = YVPlayer::currentPlayer();
  if (!player || !m_checking) return false;
  m_checking->start = start;
  return player->requestCMD(nameCheckCommand(m_checking->name, start),
                            platform::makeAction(this, &NPDlgSavePlaylist::verifySave),
                            errorAction()) >= 0;
}

void NPDlgSavePlaylist::verifySave(const Value& reply, const std::shared_ptr<YVPlayer>&) {
  // Once a check has ended there is no name left to compare, so a late reply is dropped.
  if (!m_checking) return;
  const Value* data = nonNullObjextForKey(reply, "data");
  if (!data) {
    saveError("[LIST] The name check brought no answer.");
    return;
  }
  const int32_t count = intForKey(*data, "count");
  if (count != 0) {
    if (const Value* loop = arrayForKey(*data, "playlists_loop")) {
      for (const Value& entry : *loop) {
        // The search also brings names that merely contain the wanted one, so "Jazz 2" does not
        // count as "Jazz".
        if (stringForKey(entry, "playlist") != m_checking->name) continue;
        showNameTaken();
        return;
      }
    }
    // More matches than this page: the next page may hold the name.
    const int next = m_checking->start + kMatchesPerPage;
    // With 120 matches the pages start at 0, 50 and 100; after the third, next is 150 and the name
    // counts as free.
    if (next < count) {
      if (!sendNameCheck(next)) saveError("[CONN] The name check could not be sent.");
      return;
    }
  }
  // The overlay is left up, so the dialog stays covered from the check into the save.
  m_checking.reset();
  doConfirmedSave();
}

void NPDlgSavePlaylist::showNameTaken() {
  m_checking.reset();
  setOverlayShown(false);
  // Unselected, so that the next Save checks the name again unless the user turns the toggle on.
  m_ui.confirmationButton->setSelected(false);
  m_ui.confirmationButton->setHidden(false);
  m_ui.confirmOverwriteLabel->setHidden(false);
  // saveError writes its own text into this same label, so the warning has to be put back.
  m_ui.overwriteExplanationLabel->setText(renameWarning());
  m_ui.overwriteExplanationLabel->setHidden(false);
}

YVErrorAction NPDlgSavePlaylist::errorAction() {
  return platform::makeAction<const std::string&, YVJSONRPCRequest*>(
      this, [this](const std::string& message, YVJSONRPCRequest*) { saveError(message); });
}

void NPDlgSavePlaylist::saveError(const std::string& message) {
  platform::logLine("Save playlist: " + message);
  m_checking.reset();
  m_ui.confirmationButton->setHidden(true);
  m_ui.confirmOverwriteLabel->setHidden(true);
  m_ui.overwriteExplanationLabel->setText(
      localizedString("Can't save playlist. Please check the filename and make sure you have correctly configured the "
                      "playlist folder on your server."));
  m_ui.overwriteExplanationLabel->setHidden(false);
  setOverlayShown(false);
}

void NPDlgSavePlaylist::doConfirmedSave() {
  const auto player = YVPlayer::currentPlayer();
  // The command is the same for a new name and for a confirmed overwrite. Without a player the id
  // is -1, which is handled like a request that was not sent.
  const int32_t id = player ? player->requestCMD(saveCommand(nameToSave()),
                                                 platform::makeAction(this, &NPDlgSavePlaylist::saveDone),
                                                 errorAction())
                            : -1;
  if (id < 0) {
    saveError("[CONN] The save could not be sent.");
    return;
  }
  setOverlayShown(true);
}

void NPDlgSavePlaylist::saveDone(const Value& reply, const std::shared_ptr<YVPlayer>&) {
  // Only a reply with a "data" dictionary counts as saved; otherwise the dialog stays open with
  // the error text.
  if (!dictionaryForKey(reply, "data")) {
    saveError("[LIST] The save brought no answer.");
    return;
  }
  setOverlayShown(false);
  dismissMe();
}

}  // namespace yarvo
