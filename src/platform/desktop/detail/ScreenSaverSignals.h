#pragma once

#include <QObject>

#include <functional>

namespace yarvo::platform::desktop::detail {

// Receives the screen saver's ActiveChanged signal from the bus (a slot
// is what the bus connection calls).
class ScreenSaverSignals final : public QObject {
  Q_OBJECT

 public:
  std::function<void(bool)> handler;

 public slots:
  void activeChanged(bool active) {
    if (handler) handler(active);
  }
};

}  // namespace yarvo::platform::desktop::detail
