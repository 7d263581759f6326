#pragma once

// A request target for tests: records every outcome a server request
// reports, with the request or player it came with.

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Action.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Trackable.h"
#include "platform/net/Image.h"
#include "server/connection/YVImageLoader.h"
#include "server/connection/YVJSONRPCRequest.h"

namespace yarvo::test {

struct RequestRecorder : platform::Trackable {
  std::vector<Value> results;
  std::vector<std::shared_ptr<YVPlayer>> players;
  std::vector<std::string> errors;
  std::vector<YVJSONRPCRequest*> errorRequests;
  std::vector<std::shared_ptr<const platform::Image>> images;

  YVResultAction resultAction() {
    return platform::makeAction<const Value&, const std::shared_ptr<YVPlayer>&>(
        this, [this](const Value& result, const std::shared_ptr<YVPlayer>& player) {
          results.push_back(result);
          players.push_back(player);
        });
  }
  YVErrorAction errorAction() {
    return platform::makeAction<const std::string&, YVJSONRPCRequest*>(
        this, [this](const std::string& message, YVJSONRPCRequest* request) {
          errors.push_back(message);
          errorRequests.push_back(request);
        });
  }
  YVImageLoader::ImageAction imageAction() {
    return platform::makeAction<const std::shared_ptr<const platform::Image>&>(
        this, [this](const std::shared_ptr<const platform::Image>& image) { images.push_back(image); });
  }

  size_t outcomes() const { return results.size() + errors.size() + images.size(); }
  // Runs the loop until some outcome arrives (at most a few seconds).
  bool waitForOutcome(size_t count = 1) {
    return platform::runloop::runUntil([&] { return outcomes() >= count; }, 10);
  }
};

// Runs the loop until no request is kept alive any more.
inline bool waitForRequestsToEnd() {
  return platform::runloop::runUntil([] { return YVJSONRPCRequest::heapCount() == 0; }, 10);
}

}  // namespace yarvo::test
