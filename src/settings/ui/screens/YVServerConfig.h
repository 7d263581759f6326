#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Color.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "settings/ui/screens/YVServerConfigLayout.h"

namespace yarvo {

class YVCometdRequest;
class YVServer;

namespace platform::ui {
class Control;
}

// The settings screen of one local server (the "YVServerConfig" layout,
// made for the server by the server itself): its name (editable only when
// the server reported none), its address and detected MAC, Wake-on-LAN (on,
// only on demand, the MAC and port to wake), the library rescan in its
// three modes with the running scan's progress, and the server's
// information menu. While shown it asks the server for the scan's progress
// every 10 s, one poll pending at a time; leaving after a Wake-on-LAN change
// wakes the server. Main thread only.
class YVServerConfig final : public platform::ui::ViewController, public platform::ui::TextFieldDelegate {
 public:
  static constexpr double kPollSeconds = 10;
  static constexpr int32_t kDefaultPort = 3483;
  enum ScannerMode { kStandardRescan = 0, kWipeRescan = 1, kPlaylistRescan = 2 };

  // initWithNibName:bundle:forServer:
  explicit YVServerConfig(std::shared_ptr<YVServer> server);
  static std::shared_ptr<YVServerConfig> initWithNibName(std::shared_ptr<YVServer> server);
  ~YVServerConfig() override;

  const std::shared_ptr<YVServer>& server() const { return m_server; }
  YVServerConfigLayout& outlets() { return m_views; }
  bool wolChanged() const { return m_wolChanged; }
  bool scanRunning() const { return m_scanRunning; }
  bool fullRescan() const { return m_fullRescan; }
  int32_t requestID() const { return m_requestID; }
  double keyboardOffset() const { return m_keyboardOffset; }
  platform::ui::TextField* currentEdit() const;

  // --- colours (dark inside one of Now Playing's pages) ---
  platform::ui::Color bvBackgroundColor() const;
  platform::ui::Color bvTextColor() const;
  platform::ui::Color bvLightTextColor() const;

  // --- actions ---
  void doSwitch(platform::ui::Control* sender);
  void showWOLHelp();
  void showServerInfo();
  void changeScannerMode(platform::ui::Control* sender);
  void scannerStartStop(platform::ui::Control* sender);
  void showScannerHelp();
  void hitBackground();

  // --- text fields ---
  bool textFieldShouldBeginEditing(platform::ui::TextField& field) override;
  void textFieldDidEndEditing(platform::ui::TextField& field) override;
  bool textFieldShouldReturn(platform::ui::TextField& field) override;

  // --- keyboard ---
  void keyboardWillShow(const platform::Notification& notification);
  void keyboardWillHide(const platform::Notification& notification);

  // --- scan progress ---
  void _getScannerStatus();
  void _stopScannerStatus();
  void _popScannerInfo(const Value& message);
  // The wake MAC in the MAC field, in upper case.
  void _setMACText();

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // The description of a rescan mode; the command it sends.
  static std::string scannerModeDescription(int mode);
  static Value scannerModeCommand(int mode);
  // Six parts of one or two hexadecimal digits, separated by ":".
  static bool isMACText(const std::string& text);
  // A port number 0 to 65535 written in decimal digits; none for anything
  // else.
  static std::optional<int32_t> portFromText(const std::string& text);

 private:
  void showIllegalInput(const std::string& message);
  void endEditing(platform::ui::TextField& field);
  void markWOLChanged();
  void schedulePoll();
  void pushHelp(const std::string& title, const std::string& text);
  void updateWOLFields();

  std::shared_ptr<YVServer> m_server;
  YVServerConfigLayout m_views;
  bool m_wolChanged = false;
  bool m_hasNotifiers = false;
  std::weak_ptr<platform::ui::View> m_currentEdit;
  double m_keyboardOffset = 0;
  bool m_scanRunning = false;
  std::shared_ptr<YVCometdRequest> m_scannerRequest;
  int32_t m_requestID = -1;
  bool m_fullRescan = false;
};

}  // namespace yarvo
