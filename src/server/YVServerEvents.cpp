// The server events of YVServer: registration of ServerAnnounce targets
// and the posting of the named notifications.
#include "platform/foundation/NotificationCenter.h"
#include "server/ModelContext.h"
#include "server/ServerAnnounce.h"
#include "server/YVNotifierList.h"
#include "server/YVServer.h"
#include "server/YVServerEvents.h"

namespace yarvo {

namespace {

using Handler = void (ServerAnnounce::*)(const platform::Notification&);

// Pairs one event bit with the ServerAnnounce member that answers it.
struct EventHandler {
  uint32_t bit;
  Handler handler;
};

// Registration walks this table, so a bit without an entry here gets no observer, even when it has
// a name in kEvents.
constexpr EventHandler kHandlers[] = {
    {YVServerEvents::kPlayersCheckNumberBit, &ServerAnnounce::notifyPlayersCheckNumber},
    {YVServerEvents::kCurrentServerChangedBit, &ServerAnnounce::notifyServerChange},
    {YVServerEvents::kServerAddedBit, &ServerAnnounce::notifyServerAdded},
    {YVServerEvents::kServerRemovedBit, &ServerAnnounce::notifyServerRemoved},
    {YVServerEvents::kInvalidCacheBit, &ServerAnnounce::notifyCacheInvalidated},
    {YVServerEvents::kServerNameChangedBit, &ServerAnnounce::notifyServerNameChanged},
    {YVServerEvents::kErrorStateBit, &ServerAnnounce::notifyServerErrorChanged},
    {YVServerEvents::kStreamConnectedBit, &ServerAnnounce::notifyServerStreamConnected},
};

// The bits each target registered, so that a bit registered twice is
// observed once; held by the model context. Delivery goes through the
// notification center; this list only keeps the masks. Main thread only.
YVNotifierList<const platform::Trackable>& registrations() {
  return ModelContext::instance().serverEventRegistrations();
}

// A missing server gives a null value, so a payload built with this still carries its key when
// there is no old or new server.
Value identityOf(const std::shared_ptr<YVServer>& server) { return server ? Value(server->urlIdentity()) : Value(); }

}  // namespace

// Adds one observer for each requested bit that life has not yet registered, then records the
// mask. The mask is looked up by life, not by target, and unregisterNotifiersForTarget must be
// given that same life pointer. With 0x100 known and a mask of 0x300, only 0x200 gets a new
// observer, while named becomes 0x300.
void YVServer::registerServerNotifier(const platform::Trackable* life, ServerAnnounce* target, uint32_t mask) {
  if (!life || !target) return;
  auto& list = registrations();
  // Read before the loop, so the test for known bits sees the state from before this call.
  const uint32_t known = list.maskFor(life);
  auto& center = platform::NotificationCenter::defaultCenter();
  uint32_t named = 0;
  for (const EventHandler& event : kHandlers) {
    if (!(mask & event.bit)) continue;
    // Collected before the known test, so bits already observed are part of the recorded mask too,
    // while bits without a handler are left out.
    named |= event.bit;
    if (known & event.bit) continue;
    const Handler handler = event.handler;
    // The null object asks for the event from whichever server posts it.
    center.addObserver(life, YVServerEvents::nameOf(event.bit), nullptr,
                       [target, handler](const platform::Notification& n) { (target->*handler)(n); });
  }
  list.registerNotifier(life, named);
}

// Removes the observers as well as the mask; if the mask stayed behind, a later registration would
// take its bits as known and add no observer. The context is fetched with current(), which may be
// null, so the observers go even when there is no context.
void YVServer::unregisterNotifiersForTarget(const platform::Trackable* target) {
  if (!target) return;
  platform::NotificationCenter::defaultCenter().removeObserver(target);
  if (ModelContext* context = ModelContext::current()) context->serverEventRegistrations().unregisterTarget(target);
}

uint32_t YVServer::registeredServerEvents(const platform::Trackable* target) { return registrations().maskFor(target); }

// Posts with this server as the object, in the order of kServerPostOrder and not of the bit
// values: 0x4020 posts the stream event before the player count. Bits outside that list, such as
// 0x100, post nothing here.
void YVServer::launchNotifications(uint32_t bits) {
  auto& center = platform::NotificationCenter::defaultCenter();
  for (uint32_t bit : YVServerEvents::kServerPostOrder)
    if (bits & bit) center.post(YVServerEvents::nameOf(bit), this);
}

// Handles the two events that carry a payload; other bits are ignored. The old server is the
// object and may be null, so observers find both identities in the payload.
void YVServer::launchNotifications(uint32_t bits, const std::shared_ptr<YVServer>& oldServer,
                                   const std::shared_ptr<YVServer>& newServer) {
  auto& center = platform::NotificationCenter::defaultCenter();
  if (bits & YVServerEvents::kCurrentServerChangedBit) {
    center.post(YVServerEvents::kCurrentServerChanged, oldServer.get(),
                Value{{"oldServer", identityOf(oldServer)},
                      {"newServer", identityOf(newServer)},
                      {"notificationName", YVServerEvents::kCurrentServerChanged}});
  }
  if (bits & YVServerEvents::kErrorStateBit) {
    center.post(YVServerEvents::kErrorState, oldServer.get(),
                Value{{"errorState", errorState()}, {"notificationName", YVServerEvents::kErrorState}});
  }
}

}  // namespace yarvo
