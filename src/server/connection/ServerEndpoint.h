#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Result.h"
#include "platform/foundation/Value.h"
#include "platform/net/HttpCredential.h"
#include "platform/net/URL.h"

namespace yarvo {

// What the streaming connection and the requests need of a server: its
// addresses and identity, the language of requests, the client id its
// stream was given, the credential for its own host and port, and whether
// how request parameters are signed. A value: the server keeps its own up to
// date (YVServer::endpoint()), the transport reads it and never writes
// the server. Main thread only.
struct ServerEndpoint {
  // The normalised base address (scheme http, host and port).
  platform::net::URL baseURL;
  // The JSON-RPC address: "jsonrpc.js" against the base address.
  platform::net::URL url;
  // The two-letter upper-case language of requests; empty until the
  // server has decided it.
  std::string language;
  // From the streaming connection's handshake; empty before (and after a
  // handshake that gave none).
  std::string clientId;
  // Answers authentication challenges of the server's own host and port.
  // Never logged.
  std::optional<platform::net::HttpCredential> credential;
  // Signs request parameters in place; a failure when the request must not
  // be sent (then nothing that needed signing is left in them). Null for a
  // server that signs nothing (the cloud service signs its account
  // parameters).
  using Signer = Result<void> (*)(Value& params);
  Signer signer = nullptr;

  explicit ServerEndpoint(platform::net::URL base)
      : baseURL(std::move(base)), url(baseURL.resolved("jsonrpc.js")) {}

  // The base address as text: the server's key in stored state.
  const std::string& identity() const { return baseURL.absoluteString(); }
  // The Bayeux address: "cometd" against the base address.
  platform::net::URL cometURL() const { return baseURL.resolved("cometd"); }
  Result<void> signParams(Value& params) const { return signer ? signer(params) : Result<void>::success(); }
};

}  // namespace yarvo
