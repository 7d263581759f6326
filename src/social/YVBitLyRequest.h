#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Action.h"
#include "server/connection/YVJSONRPCRequest.h"

namespace yarvo {

// Asks the URL-shortening service for the short form of a long link (a
// GET of its "shorten" call; no music server takes part). The service's
// host, scheme (https unless set), login and API key are settings of the
// services file's "shortener" section (or YARVO_SHORTENER_<KEY>); without
// host, login and key nothing is sent and the error action is told so at
// once. The request URL carries the key: nothing logs it.
//
// Outcomes, each reported once: the action gets the short link and the
// long one; the error action gets "[BIT.LY] Unexpected response '%@'."
// (a reply that is no JSON object, or one without a short link), "[ERR]"
// (a reply with an "error"), the connection texts of the base request, or
// kNotConfigured. A cancelled request or a gone target gets nothing. The
// request keeps itself alive until it ends. Main thread only.
class YVBitLyRequest final : public YVJSONRPCRequest {
 public:
  using ShortLinkAction = platform::Action<const std::string&, const std::string&>;

  static constexpr const char* kSection = "shortener";
  static constexpr const char* kNotConfigured = "[BIT.LY] The URL shortener is not configured.";

  static std::shared_ptr<YVBitLyRequest> requestWithURLString(const std::string& longLink);
  static std::shared_ptr<YVBitLyRequest> initWithURLString(const std::string& longLink);

  // Either may be empty. The target (for cancelGarbage) is the actions'.
  void setTarget(ShortLinkAction action, YVErrorAction errorAction);
  void call() override;

  // The service URL that shortens the link; nothing while the service is
  // not configured.
  static std::optional<std::string> _createShortyURL(const std::string& longLink);
  std::optional<platform::net::HttpRequest> constructRequest() override;

  const std::string& urlString() const { return m_urlString; }
  void setUrlString(std::string link) { m_urlString = std::move(link); }

  static bool isConfigured();

 private:
  explicit YVBitLyRequest(std::string longLink);

  std::optional<std::string> constructBody() override { return std::nullopt; }
  void evaluateReply(const std::string& body) override;
  void forgetTarget() override;
  void reportUnexpected(const std::string& body);

  std::string m_urlString;
  ShortLinkAction m_shortLinkAction;
};

}  // namespace yarvo
