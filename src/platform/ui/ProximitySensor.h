#pragma once

namespace yarvo::platform::ui {

// The proximity sensor that turns the screen off near the face. A desktop
// has none: monitoring can be asked for but never comes on, which is how
// screens find out that there is no sensor. Main thread.
class ProximitySensor {
 public:
  static bool isMonitoringEnabled();
  static void setMonitoringEnabled(bool enabled);

  ProximitySensor() = delete;
};

}  // namespace yarvo::platform::ui
