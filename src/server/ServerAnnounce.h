#pragma once

#include "platform/foundation/NotificationCenter.h"

namespace yarvo {

// The handlers of server events, one per bit (YVServerEvents.h). Every
// handler is optional; a registrant overrides the handler of each bit it
// registers for (YVServer::registerServerNotifier). Called on the posting
// thread, which is the main thread for every server event.
class ServerAnnounce {
 public:
  virtual ~ServerAnnounce() = default;

  virtual void notifyPlayersCheckNumber(const platform::Notification&) {}      // 0x20
  virtual void notifyServerChange(const platform::Notification&) {}            // 0x100
  virtual void notifyServerAdded(const platform::Notification&) {}             // 0x200
  virtual void notifyServerRemoved(const platform::Notification&) {}           // 0x400
  virtual void notifyCacheInvalidated(const platform::Notification&) {}        // 0x800
  virtual void notifyServerNameChanged(const platform::Notification&) {}       // 0x1000
  virtual void notifyServerErrorChanged(const platform::Notification&) {}      // 0x2000
  virtual void notifyServerStreamConnected(const platform::Notification&) {}   // 0x4000
};

}  // namespace yarvo
