/*
 * Keeps no state: a request to monitor is simply dropped.
 */
#include "platform/ui/ProximitySensor.h"

namespace yarvo::platform::ui {

bool ProximitySensor::isMonitoringEnabled() { return false; }

void ProximitySensor::setMonitoringEnabled(bool) {}

}  // namespace yarvo::platform::ui
