/*
 * Answers what kind of device and system this is; the model follows the main screen's kind, the
 * version is a fixed text, and the yes-or-no queries are worked out from those two.
 */
#include "platform/ui/Device.h"

#include <QString>
#include <QSysInfo>

#include "platform/foundation/Text.h"
#include "platform/ui/Screen.h"

namespace yarvo::platform::ui {

std::string Device::model() { return Screen::main().deviceKind() == DeviceKind::Tablet ? "Tablet" : "Phone"; }

// isOS4 and isMinVersion both compare against this text, so changing it changes their answers.
std::string Device::systemVersion() { return "4.3"; }

std::string Device::systemName() {
  return (QSysInfo::prettyProductName() + QStringLiteral(", ") + QSysInfo::kernelType() + QLatin1Char(' ') +
          QSysInfo::kernelVersion())
      .toStdString();
}

bool Device::isPad() {
  // With position 0, rfind can match only at the start, which makes this a prefix test.
  static const bool answer = model().rfind("Tablet", 0) == 0;
  return answer;
}

bool Device::isPhone() {
  static const bool answer = model().rfind("Phone", 0) == 0;
  return answer;
}

bool Device::isOS4() {
  static const bool answer = compareVersionTexts(systemVersion(), "4") >= 0;
  return answer;
}

bool Device::isMinVersion(const std::string& version) { return compareVersionTexts(systemVersion(), version) >= 0; }

}  // namespace yarvo::platform::ui
