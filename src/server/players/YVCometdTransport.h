#pragma once

#include "server/players/YVPlayerTransport.h"

namespace yarvo {

// The player model's requests as Bayeux requests (YVCometdRequest) over the
// server's streaming connection; the transport in use unless another is
// installed. Main thread only.
class YVCometdTransport final : public YVPlayerTransport {
 public:
  std::shared_ptr<YVPlayerRequest> makeRequest(const std::shared_ptr<YVServer>& server, const YVPlayerRef& player,
                                               bool persistent, YVCometActions actions) override;
  int32_t sendCommand(const std::shared_ptr<YVServer>& server, const Value& fragment, const YVPlayerRef& player,
                      YVCometActions actions) override;
  void cancelTarget(const std::shared_ptr<YVServer>& server, const void* target) override;
};

}  // namespace yarvo
