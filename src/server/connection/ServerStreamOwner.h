#pragma once

#include <string>

#include "platform/net/AuthChallenge.h"
#include "platform/net/HttpCredential.h"
#include "server/connection/ServerEndpoint.h"

namespace yarvo {

// The owner of a streaming connection (the server, YVServer): what the
// stream reads of it, and the events the stream reports to it. The stream
// writes no state of its owner or of the application: the owner acts on
// the events. Called on the main thread, from inside the stream's own
// handling; an owner must not destroy the stream from an event.
class ServerStreamOwner {
 public:
  // The device as the handshake names it.
  struct DeviceIdentity {
    std::string mac;   // lower-case hex pairs joined by ":"
    std::string uuid;  // without "-"
  };

  virtual ~ServerStreamOwner() = default;

  // --- what the stream reads ---
  // The server's endpoint as it stands (its language decided).
  virtual const ServerEndpoint& streamEndpoint() = 0;
  virtual DeviceIdentity streamDeviceIdentity() = 0;

  // --- what the stream reports ---
  // A new connection starts: nothing is subscribed until it reports so.
  virtual void streamWillOpen() = 0;
  // Its socket pair is open.
  virtual void streamOpened() = 0;
  // The handshake succeeded; the client id it gave (empty for none).
  virtual void streamHandshook(const std::string& clientId) = 0;
  // The server no longer knows the client id: there is none until the
  // next handshake reports one.
  virtual void streamClientForgotten() = 0;
  // The client's channels are subscribed: requests can be made.
  virtual void streamSubscribed() = 0;
  // The "Server" field of a reply head (empty when it had none).
  virtual void streamSawServerHeader(const std::string& field) = 0;
  // The server demands authentication for the protection space: reported
  // at each search for a credential, every few seconds until one is found.
  virtual void streamAuthenticationDemanded(const platform::net::ProtectionSpace& space) = 0;
  // The stream took the store's credential for the space (found while the
  // owner's endpoint held none it could use).
  virtual void streamFoundStoredCredential(const platform::net::HttpCredential& credential) = 0;
};

}  // namespace yarvo
