/*
 * Shows and edits one server's name, Wake-on-LAN settings and library rescan. loadView makes the
 * views and connects the actions, viewDidLoad fills them from the server, and accepted edits go
 * back to the server and are stored at once. From viewWillAppear to viewWillDisappear the screen
 * watches the keyboard and polls the scanner: _getScannerStatus asks and schedules the next step,
 * and _popScannerInfo turns an answer into the progress views and m_scanRunning. The rescan button
 * reads that flag to choose between starting and aborting.
 */
#include "settings/ui/screens/YVServerConfig.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "browse/ui/BrowseSeams.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Localized.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "server/discovery/WakeOnLan.h"
#include "server/appstate/YVAppState.h"
#include "server/connection/YVCometdRequest.h"
#include "server/YVServer.h"
#include "settings/ui/screens/SettingsPages.h"
#include "shell/ScreenRegistry.h"

namespace yarvo {

using namespace platform::ui;

namespace {

// Two independent bits of the server's useWOL() value. 0x110 means on but only on demand; 0x10
// alone keeps the on-demand choice while Wake-on-LAN is off.
constexpr uint32_t kWOLEnabled = 0x100;
constexpr uint32_t kWOLOnDemand = 0x10;
// Names the waiting poll for the scheduler, so that a new one replaces it instead of running
// beside it.
constexpr const char* kPollOperation = "_getScannerStatus";

std::string global(const char* token, const char* text) { return YVAppState::globalDictString(token, text); }

// "%@: %@" of a caption and a value.
std::string captioned(const std::string& caption, const std::string& value) {
  return fillPlaceholders("%@: %@", {caption, value});
}

// The cast is needed because isxdigit is undefined for negative values, which a plain char outside
// ASCII can have.
bool isHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Empty parts are kept and the result has at least one part: "a,,b" gives "a", "" and "b", and an
// empty text gives one empty part. isMACText relies on this to refuse doubled or trailing colons.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

YVServerConfig::YVServerConfig(std::shared_ptr<YVServer> server) : m_server(std::move(server)) {}

std::shared_ptr<YVServerConfig> YVServerConfig::initWithNibName(std::shared_ptr<YVServer> server) {
  // The methods below use m_server without a null test, so no screen is made here without a
  // server.
  if (!server) return nullptr;
  return std::make_shared<YVServerConfig>(std::move(server));
}

// The waiting poll and the keyboard observers hold this object as a plain pointer, so both have to
// be gone before it is.
YVServerConfig::~YVServerConfig() {
  _stopScannerStatus();
  platform::NotificationCenter::defaultCenter().removeObserver(this);
}

// Null when no field is being edited and also when the edited field no longer exists, since it is
// held weakly.
TextField* YVServerConfig::currentEdit() const { return dynamic_cast<TextField*>(m_currentEdit.lock().get()); }

// --- colours ---

Color YVServerConfig::bvBackgroundColor() const {
  // The three colours follow the same test and belong together: white and light grey text on the
  // dark ground in Now Playing, black and dark grey on the light ground elsewhere.
  return settings::isInNowPlayingPage(*this) ? Color::rgb255(23, 59, 102) : settings::lightBackground();
}

Color YVServerConfig::bvTextColor() const {
  return settings::isInNowPlayingPage(*this) ? Color::whiteColor() : Color::black();
}

Color YVServerConfig::bvLightTextColor() const {
  return settings::isInNowPlayingPage(*this) ? Color::lightGray() : Color::darkGray();
}

// --- view life ---

void YVServerConfig::loadView() {
  const Rect app = Screen::main().applicationFrame();
  m_views = YVServerConfigLayout::make(app.width(), app.height());
  auto root = std::make_shared<View>(Rect(0, 0, app.width(), app.height()));
  root->setAutoresizingMask(Autoresize::FlexibleSize);
  root->addSubview(m_views.scrollView);
  setView(root);

  YVServerConfigLayout& v = m_views;
  // A touch on the ground beside the fields ends the editing.
  v.mainView->addTarget(ControlAction::make(this, "hitBackground", &YVServerConfig::hitBackground),
                        ControlEvent::TouchDown);
  for (TextField* field : {v.serverName.get(), v.MAC.get(), v.port.get()}) field->setDelegate(this);
  for (Switch* s : {v.useWOL.get(), v.manualWOL.get()}) {
    s->addTarget(ControlAction::make(this, "doSwitch:", &YVServerConfig::doSwitch), ControlEvent::ValueChanged);
  }
  v.WOLHelp->addTarget(ControlAction::make(this, "showWOLHelp", &YVServerConfig::showWOLHelp),
                       ControlEvent::TouchUpInside);
  v.scannerButton->addTarget(ControlAction::make(this, "scannerStartStop:", &YVServerConfig::scannerStartStop),
                             ControlEvent::TouchUpInside);
  v.scannerHelp->addTarget(ControlAction::make(this, "showScannerHelp", &YVServerConfig::showScannerHelp),
                           ControlEvent::TouchUpInside);
  v.scannerMode->addTarget(ControlAction::make(this, "changeScannerMode:", &YVServerConfig::changeScannerMode),
                           ControlEvent::ValueChanged);
  v.serverInfo->addTarget(ControlAction::make(this, "showServerInfo", &YVServerConfig::showServerInfo),
                          ControlEvent::TouchUpInside);
}

void YVServerConfig::viewDidLoad() {
  ViewController::viewDidLoad();
  YVServerConfigLayout& v = m_views;
  v.scrollView->setContentSize(v.mainView->frame().size);
  // The views get their colours here once. For the dark style the screen must already be in its
  // Now Playing navigation when the view loads; without a navigation controller the test answers
  // false and the light style is taken.
  const Color background = bvBackgroundColor();
  v.mainView->setBackgroundColor(background);
  view()->setBackgroundColor(background);
  setTitle(global("SERVER_SETTINGS", "Server Settings"));

  v.serverName->setText(m_server->name());
  v.serverName->setEnabled(!m_server->hasName());
  v.serverName->setTextColor(bvTextColor());
  if (settings::isInNowPlayingPage(*this)) {
    // Light text needs the dark ground around it.
    v.serverName->setBorderStyle(TextBorderStyle::None);
    v.serverName->setBackgroundColor(Color::clear());
  }
  const auto mac = m_server->MAC();
  v.detectedMAC->setText(captioned(global("MAC_ABBR", "MAC"), mac ? *mac : global("UNKNOWN", "unknown")));
  v.url->setText(captioned(global("URL", "URL"), m_server->urlIdentity()));
  for (Label* light : {v.detectedMAC.get(), v.url.get()}) light->setTextColor(bvLightTextColor());

  v.WOLText->setText(localizedString("Wake-On-LAN"));
  v.WOLHelp->setAccessibilityLabel(localizedString("Wake-On-LAN Help"));
  v.useWOL->setOn((m_server->useWOL() & kWOLEnabled) != 0);
  v.useWOLText->setText(localizedString("Use Wake-On-LAN"));
  v.useWOL->setAccessibilityLabel(localizedString("Use Wake-On-LAN"));
  v.manualWOL->setOn((m_server->useWOL() & kWOLOnDemand) != 0);
  v.manualWOLText->setText(localizedString("Manual Wake-On-LAN"));
  v.manualWOL->setAccessibilityLabel(localizedString("Manual Wake-On-LAN"));

  _setMACText();
  v.MACText->setText(global("MAC_ABBR", "MAC"));
  v.MAC->setAccessibilityLabel(global("MAC_ABBR", "MAC"));
  v.port->setText(std::to_string(m_server->WOLPort()));
  v.portText->setText(global("PORT_ABBR", "Port"));
  v.port->setAccessibilityLabel(global("PORT_ABBR", "Port"));
  updateWOLFields();

  v.scannerLabel->setText(global("SETUP_RESCAN", "Rescan Music Library"));
  v.scannerModeDesc->setText(scannerModeDescription(v.scannerMode->selectedSegmentIndex()));
  v.scannerButton->setTitle(global("SETUP_RESCAN_BUTTON", "Rescan"), ControlState::Normal);
  v.scannerHelp->setAccessibilityLabel(global("HELP", "Help"));
  v.serverInfo->setTitle(global("SERVER_INFO", "Server Information"), ControlState::Normal);
  for (Label* text : {v.serverSettings.get(), v.WOLText.get(), v.useWOLText.get(), v.manualWOLText.get(),
                      v.MACText.get(), v.portText.get(), v.scannerLabel.get(), v.scannerModeDesc.get(),
                      v.scannerElapsed.get(), v.scannerDescription.get()}) {
    text->setTextColor(bvTextColor());
  }
  for (View* scanning : {static_cast<View*>(v.scannerElapsed.get()), static_cast<View*>(v.scannerProgress.get()),
                         static_cast<View*>(v.scannerDescription.get())}) {
    // Hidden until an answer reports a running scan. Going by m_scanRunning keeps them visible if
    // the view is loaded during a scan already known.
    scanning->setHidden(!m_scanRunning);
  }
}

// Goes by the server's flags and not by the switch, so doSwitch has to set the new flags before
// calling it. The on-demand bit plays no part: address and port can be edited whenever Wake-on-LAN
// is on.
void YVServerConfig::updateWOLFields() {
  const bool enabled = (m_server->useWOL() & kWOLEnabled) != 0;
  m_views.MAC->setEnabled(enabled);
  m_views.port->setEnabled(enabled);
}

void YVServerConfig::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  // A second appearance without a disappearance between must not add the observers again, or each
  // keyboard notification would be handled twice.
  if (!m_hasNotifiers) {
    auto& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(this, keyboard::kWillShowNotification, nullptr,
                       [this](const platform::Notification& n) { keyboardWillShow(n); });
    center.addObserver(this, keyboard::kWillHideNotification, nullptr,
                       [this](const platform::Notification& n) { keyboardWillHide(n); });
    m_hasNotifiers = true;
  }
  _getScannerStatus();
}

void YVServerConfig::viewWillDisappear(bool animated) {
  if (m_wolChanged) {
    // A wake without force: only when Wake-on-LAN is on and not only on demand.
    m_wolChanged = false;
    m_server->doWOL(false);
  }
  if (m_hasNotifiers) {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    m_hasNotifiers = false;
  }
  hitBackground();
  _stopScannerStatus();
  ViewController::viewWillDisappear(animated);
}

// --- Wake-on-LAN ---

void YVServerConfig::doSwitch(Control* sender) {
  const uint32_t flags = m_server->useWOL();
  if (sender == m_views.useWOL.get()) {
    // Only the switch's own bit changes. Turning this switch off at 0x110 leaves 0x10, so the
    // manual choice is still there when Wake-on-LAN is turned on again.
    m_server->setUseWOL(m_views.useWOL->isOn() ? (flags | kWOLEnabled) : (flags & ~kWOLEnabled));
    updateWOLFields();
  } else if (sender == m_views.manualWOL.get()) {
    m_server->setUseWOL(m_views.manualWOL->isOn() ? (flags | kWOLOnDemand) : (flags & ~kWOLOnDemand));
  } else {
    return;
  }
  m_server->storeConfigData();
  markWOLChanged();
}

void YVServerConfig::markWOLChanged() { m_wolChanged = true; }

// Takes the text from the server and not from the field. After a refused entry this brings back
// the address the server holds, and after a stored one it shows it in capitals; no address leaves
// the field empty.
void YVServerConfig::_setMACText() {
  const auto mac = m_server->WOLMAC();
  std::string text = mac ? platform::toUpperAscii(*mac) : std::string();
  // A first group written with one digit.
  if (text.size() == 16) text = "0" + text;
  m_views.MAC->setText(text);
}

// Accepts six groups of one or two hexadecimal digits, so "0:1b:2:3:4:ff" passes.
// "00:11:22:33:44:" fails on its empty sixth group, and blanks are not trimmed, so a blank
// anywhere fails too.
bool YVServerConfig::isMACText(const std::string& text) {
  const auto parts = split(text, ':');
  if (parts.size() != 6) return false;
  return std::all_of(parts.begin(), parts.end(), [](const std::string& part) {
    return !part.empty() && part.size() <= 2 && std::all_of(part.begin(), part.end(), isHexDigit);
  });
}

std::optional<int32_t> YVServerConfig::portFromText(const std::string& text) {
  const std::string digits = trimmed(text);
  // At most five plain digits reach stoi, so it can neither throw nor overflow: the largest value
  // is 99999. Signs are refused here, " 9 " counts as 9, and after the range test 65535 is
  // accepted and 65536 is not. Zero is a valid answer, distinct from none.
  if (digits.empty() || digits.size() > 5 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const int32_t port = std::stoi(digits);
  if (port > 65535) return std::nullopt;
  return port;
}

// The message is itself the key given to localizedString, so callers pass the English sentence
// untranslated.
void YVServerConfig::showIllegalInput(const std::string& message) {
  auto alert = std::make_shared<AlertView>(localizedString("Illegal Input"), localizedString(message),
                                           global("CANCEL", "CANCEL"), std::vector<std::string>{});
  alert->show();
}

void YVServerConfig::endEditing(TextField& field) {
  // Return and the end of editing both arrive here by way of textFieldShouldReturn. The test
  // leaves alone a field that has already given up the keyboard.
  if (field.isFirstResponder()) field.resignFirstResponder();
}

bool YVServerConfig::textFieldShouldBeginEditing(TextField& field) {
  m_currentEdit = field.weak_from_this();
  return true;
}

// Leaving a field in another way than Return gets the same checks and storing; the answer of
// textFieldShouldReturn has no use here.
void YVServerConfig::textFieldDidEndEditing(TextField& field) {
  m_currentEdit.reset();
  textFieldShouldReturn(field);
}

bool YVServerConfig::textFieldShouldReturn(TextField& field) {
  // Ending the editing calls out of this method and can come back into it through
  // textFieldDidEndEditing, so the screen is kept alive until the end. This is also why the
  // branches correct or store the text before they call endEditing.
  auto keep = shared_from_this();
  YVServerConfigLayout& v = m_views;
  if (&field == v.MAC.get()) {
    const std::string text = field.text();
    if (text.empty()) {
      // An empty field takes the entered address away; the field then shows whatever address the
      // server answers without one.
      m_server->setWOLMAC(std::nullopt);
      _setMACText();
      m_server->storeConfigData();
      markWOLChanged();
      endEditing(field);
      return false;
    }
    if (!isMACText(text)) {
      showIllegalInput("A MAC address has to contain 6 hexadecimal digits separated by \":\"s");
      // The refused text is replaced at once and the method does not end the editing, so the user
      // can try again; nothing is stored.
      _setMACText();
      return false;
    }
    m_server->setWOLMAC(text);
    _setMACText();
    m_server->storeConfigData();
    endEditing(field);
    markWOLChanged();
    return true;
  }
  if (&field == v.port.get()) {
    const std::string text = field.text();
    std::optional<int32_t> port = text.empty() ? std::optional<int32_t>(kDefaultPort) : portFromText(text);
    if (!port) {
      showIllegalInput("A Port number has to be between 0 and 65535");
      // Emptied before the editing ends: if endEditing leads back into this method, the inner pass
      // reads the empty text as the default port instead of showing the alert a second time.
      field.setText("");
      endEditing(field);
      port = kDefaultPort;
    }
    // Storing only a real change keeps a repeated pass, or a field left as it was, from writing
    // the configuration and marking a wake.
    if (*port != m_server->WOLPort()) {
      m_server->setWOLPort(*port);
      m_server->storeConfigData();
      markWOLChanged();
    }
    endEditing(field);
    // Judged on the text as it was typed, so a refused port answers false although the default
    // port has been taken.
    return text.empty() || portFromText(text).has_value();
  }
  if (&field == v.serverName.get()) {
    const std::string text = field.text();
    // No configured name counts as empty text, so an emptied field stores nothing when none was
    // configured. Otherwise emptying it removes the configured name.
    if (text != m_server->configuredName().value_or("")) {
      m_server->setConfiguredName(text.empty() ? std::nullopt : std::optional<std::string>(text));
      m_server->storeConfigData();
    }
    endEditing(field);
    return true;
  }
  endEditing(field);
  return false;
}

void YVServerConfig::hitBackground() {
  for (TextField* field : {m_views.serverName.get(), m_views.MAC.get(), m_views.port.get()}) {
    // The null test covers a call before loadView has made the fields.
    if (field && field->isFirstResponder()) field->resignFirstResponder();
  }
}

// --- keyboard ---

void YVServerConfig::keyboardWillShow(const platform::Notification& notification) {
  TextField* field = currentEdit();
  // Keyboard notifications are not tied to one screen. Nothing moves unless a field inside this
  // screen's view is the one being edited.
  if (!field || !isViewLoaded() || !field->isDescendantOf(view())) return;
  const keyboard::Info info = keyboard::infoFromUserInfo(notification.userInfo);
  Rect keyboardFrame;
  if (info.frameEnd) {
    keyboardFrame = *info.frameEnd;
  } else {
    // Without an end frame only the keyboard's size is known, so it is placed at the bottom of the
    // screen. Upright with the default size, its top is at 480 - 216 = 264.
    const Rect bounds = info.bounds.value_or(Rect(0, 0, 320, 216));
    const bool landscape = isLandscape(interfaceOrientation());
    const double screenHeight = landscape ? 320 : 480;
    keyboardFrame = Rect(0, screenHeight - bounds.height(), bounds.width(), bounds.height());
  }
  View& main = *m_views.mainView;
  // The null view stands for the window's coordinates, as in UIKit. The keyboard is brought into
  // mainView's coordinates to be compared with the field's frame, which holds only for fields
  // placed directly in mainView.
  const Rect keyboardInMain = main.convertRectFromView(keyboardFrame, nullptr);
  const double fieldBottom = field->frame().maxY() + 2;
  // Moves by just what is covered: a field ending at 298 gives 300 with the margin, and a keyboard
  // top at 264 gives an offset of 36. A field wholly above the keyboard gives 0.
  m_keyboardOffset = keyboardInMain.minY() < fieldBottom ? fieldBottom - keyboardInMain.minY() : 0;
  if (m_keyboardOffset == 0) return;
  const double offset = m_keyboardOffset;
  // The animation gets a weak reference, so it neither keeps the view alive nor touches one that
  // is gone.
  std::weak_ptr<View> life = main.weak_from_this();
  Animation::animate(info.duration.value_or(0.3), 0, AnimationCurve::EaseInOut, [life, offset] {
    if (auto v = life.lock()) {
      Rect frame = v->frame();
      frame.origin.y -= offset;
      v->setFrame(frame);
    }
  });
}

void YVServerConfig::keyboardWillHide(const platform::Notification& notification) {
  if (m_keyboardOffset == 0) return;
  const keyboard::Info info = keyboard::infoFromUserInfo(notification.userInfo);
  const double offset = m_keyboardOffset;
  // Cleared before the animation starts, so a second hide notification does not move the view down
  // again.
  m_keyboardOffset = 0;
  std::weak_ptr<View> life = m_views.mainView->weak_from_this();
  Animation::animate(info.duration.value_or(0.3), 0, AnimationCurve::EaseInOut, [life, offset] {
    if (auto v = life.lock()) {
      Rect frame = v->frame();
      frame.origin.y += offset;
      v->setFrame(frame);
    }
  });
}

// --- help and information ---

void YVServerConfig::pushHelp(const std::string& title, const std::string& text) {
  settings::pushTextPage(*this, title, text, bvBackgroundColor(), bvTextColor());
}

void YVServerConfig::showWOLHelp() {
  pushHelp(localizedString("Wake-On-LAN Help"),
           localizedString("Wake-On-LAN is a feature that can wake up your server from standby.\nIf enabled, Yarvo "
                           "will try to send a WOL-command to the server whenever you start or wake up Yarvo.\nIf you "
                           "enable the 'Manual WOL' option the command will only be sent when you press the 'Power' "
                           "button on the Server.\nTo send the WOL command, Yarvo will need the server's MAC address, "
                           "by default it will try to use one it detects itself.\nYou can also specify a port on the "
                           "server to have the packet sent to, this can be used to wake up a remote server through a "
                           "router."));
}

void YVServerConfig::showScannerHelp() {
  pushHelp(global("SETUP_RESCAN", "Rescan Music Library"),
           global("SETUP_RESCAN_DESC",
                  "Click Rescan to have the Music Server scan through your music library and add new music or update "
                  "songs that have changed."));
}

void YVServerConfig::showServerInfo() {
  ScreenRequest request;
  request.kind = ScreenRequest::Kind::ServerMenu;
  request.title = global("SERVER_INFO", "Server Information");
  request.command = Value{{"cmd", Value::array({"systeminfo", "items"})}, {"params", {{"menu", "1"}}}};
  request.menuId = "settingsInformation";
  request.sortOrder = 0x20000;
  auto menu = ScreenRegistry::makeScreen("BVMenu", request);
  NavigationController* nav = navigationController();
  // The menu is made by name through the registry. Without it or a navigation controller the
  // failure is logged and this screen stays as it is.
  if (!menu || !nav) {
    platform::logLine("No menu screen for the server information");
    return;
  }
  nav->pushViewController(menu, true);
}

// --- rescan ---

std::string YVServerConfig::scannerModeDescription(int mode) {
  switch (mode) {
    case kWipeRescan:
      return global("SETUP_WIPEDB", "Clear library and rescan everything");
    case kPlaylistRescan:
      return global("SETUP_PLAYLISTRESCAN", "Only rescan playlists");
    default:
      return global("SETUP_STANDARDRESCAN", "Look for new and changed music");
  }
}

Value YVServerConfig::scannerModeCommand(int mode) {
  // The cases must match those of scannerModeDescription, or the text under the selector would
  // describe another command than the one sent. A selection outside the two named modes means the
  // standard rescan in both.
  switch (mode) {
    case kWipeRescan:
      return Value::array({"wipecache"});
    case kPlaylistRescan:
      return Value::array({"rescan", "playlists"});
    default:
      return Value::array({"rescan"});
  }
}

void YVServerConfig::changeScannerMode(Control*) {
  m_views.scannerModeDesc->setText(scannerModeDescription(m_views.scannerMode->selectedSegmentIndex()));
}

void YVServerConfig::scannerStartStop(Control*) {
  Value command;
  // The flag tells what the last progress answer said, not what the last press asked for, so a
  // press before the next answer still goes by the older state.
  if (m_scanRunning) {
    command = Value::array({"abortscan"});
  } else {
    const int mode = m_views.scannerMode->selectedSegmentIndex();
    command = scannerModeCommand(mode);
    // Only noted here: triggerFullRescan waits until _popScannerInfo sees the server report a
    // running scan.
    if (mode == kWipeRescan) m_fullRescan = true;
  }
  m_server->requestCMD(command, {}, {}, {});
  // Drops the waiting poll and asks at once, so that progress and button need not wait out the
  // interval.
  _stopScannerStatus();
  _getScannerStatus();
}

void YVServerConfig::schedulePoll() {
  // At most one poll is waiting. A call while one waits starts the interval afresh, which lets
  // both _getScannerStatus and the failure action call this.
  platform::Scheduler::main().performAfterCancellingPrevious(this, kPollOperation, kPollSeconds,
                                                             [this] { _getScannerStatus(); });
}

void YVServerConfig::_getScannerStatus() {
  auto keep = shared_from_this();
  if (m_scannerRequest) {
    // The request is reused from step to step; its previous command is taken out so that progress
    // queries do not pile up in it.
    m_scannerRequest->removeCommandWithID(m_requestID);
  } else {
    m_scannerRequest = YVCometdRequest::initWithServer(m_server, {}, true);
    if (m_scannerRequest) {
      // A failed poll is asked again at the next step, never from inside
      // the failing send, so a refusing server is not asked without pause.
      m_scannerRequest->setTarget(platform::makeAction<const Value&>(this, [this](const Value& m) { _popScannerInfo(m); }),
                                  YVResultAction(),
                                  platform::makeAction<const std::string&, YVJSONRPCRequest*>(
                                      this, [this](const std::string&, YVJSONRPCRequest*) { schedulePoll(); }));
    }
  }
  // The next step is scheduled before anything is sent, so polling goes on even when there is no
  // request or an answer never comes.
  schedulePoll();
  if (!m_scannerRequest) {
    // The server's streaming connection is not up yet: the next step tries again.
    m_requestID = -1;
    return;
  }
  m_requestID = m_scannerRequest->addRequestWithJSONFragment(Value::array({"rescanprogress"}));
  m_scannerRequest->call();
}

void YVServerConfig::_stopScannerStatus() {
  if (m_scannerRequest) {
    m_scannerRequest->cancel();
    m_scannerRequest.reset();
  }
  m_requestID = -1;
  // Without this the waiting step would make a new request and start the polling again. A second
  // call finds nothing left to stop, so the destructor can repeat what viewWillDisappear did.
  platform::Scheduler::main().cancelAll(this);
}

void YVServerConfig::_popScannerInfo(const Value& message) {
  if (!message.is_object()) return;
  const Value* data = dictionaryForKey(message, "data");
  // An answer without data leaves the views and the scan state as they were.
  if (!data) return;
  YVServerConfigLayout& v = m_views;
  const Value* rescan = nonNullObjextForKey(*data, "rescan");
  if (!boolOf(rescan)) {
    v.scannerElapsed->setHidden(true);
    v.scannerProgress->setHidden(true);
    v.scannerDescription->setHidden(true);
    v.scannerButton->setTitle(global("SETUP_RESCAN_BUTTON", "Rescan"), ControlState::Normal);
    m_scanRunning = false;
    return;
  }
  // Cleared after use, so a wipe triggers this once and not at every poll of the same scan. If the
  // first answer still reports no scan, the flag stays set for a later one.
  if (m_fullRescan) {
    m_server->triggerFullRescan();
    m_fullRescan = false;
  }
  v.scannerElapsed->setText(stringForKey(*data, "totaltime").value_or(""));
  // The last of the comma-separated steps is the current one, and its name is also the key of its
  // percentage. With steps "first,second" and "second" at "40", the bar shows 0.4 and the
  // description comes from the token SECOND_PROGRESS.
  const auto steps = split(stringForKey(*data, "steps").value_or(""), ',');
  const std::string step = steps.empty() ? std::string() : trimmed(steps.back());
  double progress = 0;
  if (!step.empty()) {
    if (const Value* value = nonNullObjextForKey(*data, step)) {
      const auto text = descriptionOf(*value);
      // Text that is no number counts as 0, and negative values are raised to 0.
      progress = text ? std::max(0.0, std::atof(text->c_str()) / 100.0) : 0.0;
    }
  }
  v.scannerProgress->setProgress(progress);
  v.scannerDescription->setText(
      step.empty() ? std::string() : global((platform::toUpperAscii(step) + "_PROGRESS").c_str(), ""));
  v.scannerElapsed->setHidden(false);
  v.scannerProgress->setHidden(false);
  v.scannerDescription->setHidden(false);
  v.scannerButton->setTitle(global("ABORT_SCAN", "Abort scan"), ControlState::Normal);
  // Set together with the button's title, so that the next press does what the title says.
  m_scanRunning = true;
}

}  // namespace yarvo
