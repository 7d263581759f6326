#pragma once

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"

namespace yarvo {

// The views of a server's settings screen (the "YVServerConfig" layout):
// a scroll view holding the page, a control that covers it (a touch on it
// ends editing), the name, address and MAC lines, the Wake-on-LAN
// switches and fields, the rescan controls with their progress, and the
// server information button. Positions and fixed texts are the layout's;
// the screen sets everything that depends on the server. Main thread.
struct YVServerConfigLayout {
  std::shared_ptr<platform::ui::ScrollView> scrollView;
  std::shared_ptr<platform::ui::Control> mainView;

  std::shared_ptr<platform::ui::Label> serverSettings;
  std::shared_ptr<platform::ui::TextField> serverName;
  std::shared_ptr<platform::ui::Label> url;
  std::shared_ptr<platform::ui::Label> detectedMAC;

  std::shared_ptr<platform::ui::Label> WOLText;
  std::shared_ptr<platform::ui::Button> WOLHelp;
  std::shared_ptr<platform::ui::Label> useWOLText;
  std::shared_ptr<platform::ui::Switch> useWOL;
  std::shared_ptr<platform::ui::Label> manualWOLText;
  std::shared_ptr<platform::ui::Switch> manualWOL;
  std::shared_ptr<platform::ui::Label> MACText;
  std::shared_ptr<platform::ui::TextField> MAC;
  std::shared_ptr<platform::ui::Label> portText;
  std::shared_ptr<platform::ui::TextField> port;

  std::shared_ptr<platform::ui::Label> scannerLabel;
  std::shared_ptr<platform::ui::Button> scannerHelp;
  std::shared_ptr<platform::ui::SegmentedControl> scannerMode;
  std::shared_ptr<platform::ui::Label> scannerModeDesc;
  std::shared_ptr<platform::ui::Button> scannerButton;
  std::shared_ptr<platform::ui::ProgressView> scannerProgress;
  std::shared_ptr<platform::ui::Label> scannerElapsed;
  std::shared_ptr<platform::ui::Label> scannerDescription;

  std::shared_ptr<platform::ui::Button> serverInfo;

  // The views in a screen of the width (the application frame's).
  static YVServerConfigLayout make(double width, double height);
};

}  // namespace yarvo
