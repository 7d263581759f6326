/*
 * Reopens the current server's stream if it has one, then sends the server-change notification
 * whether or not it did.
 */
#include "social/RefreshHomeMenu.h"

#include "server/YVServer.h"
#include "server/connection/ServerStream.h"

namespace yarvo {

void refreshHomeMenu() {
  auto server = YVServer::currentServer();
  if (server && server->serverStream()) server->serverStream()->createStream(false);
  YVServer::launchNotifications(256, server, server);
}

}  // namespace yarvo
