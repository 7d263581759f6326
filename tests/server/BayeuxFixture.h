#pragma once

// What the Bayeux tests share: a fake music server with a registered
// server pointing at it, and a target that records the messages, feedback
// and errors its actions receive.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Action.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/Trackable.h"
#include "platform/foundation/ValueAccess.h"
#include "server/connection/YVCometdRequest.h"
#include "server/connection/YVNotificationStream.h"
#include "server/YVServer.h"
#include "support/FakeBayeuxEndpoint.h"
#include "support/FakeMusicServer.h"
#include "support/model/ModelTestContext.h"

namespace yarvo::test {

struct MessageRecorder : platform::Trackable {
  std::vector<Value> messages;
  std::vector<Value> feedback;
  std::vector<std::string> errors;
  std::vector<bool> errorHadRequest;

  YVMessageAction messageAction() {
    return platform::makeAction<const Value&>(this, [this](const Value& m) { messages.push_back(m); });
  }
  // The shape of a loader's data action: the page and the player.
  YVResultAction pageAction() {
    return platform::makeAction<const Value&, const std::shared_ptr<YVPlayer>&>(
        this, [this](const Value& m, const std::shared_ptr<YVPlayer>&) { messages.push_back(m); });
  }
  YVResultAction feedbackAction() {
    return platform::makeAction<const Value&, const std::shared_ptr<YVPlayer>&>(
        this, [this](const Value& ack, const std::shared_ptr<YVPlayer>&) { feedback.push_back(ack); });
  }
  YVErrorAction errorAction() {
    return platform::makeAction<const std::string&, YVJSONRPCRequest*>(
        this, [this](const std::string& text, YVJSONRPCRequest* request) {
          errors.push_back(text);
          errorHadRequest.push_back(request != nullptr);
        });
  }
  bool waitForMessages(size_t n, double seconds = 5) {
    return platform::runloop::runUntil([&] { return messages.size() >= n; }, seconds);
  }
};

// A fake server and the client's server object for it, whose streaming
// connection opens as the server is registered (the test programs keep
// streams closed otherwise: the first fixture of a test makes the test's
// model context afresh with open streams). The server is the first
// registered, so it is current.
struct BayeuxFixture {
  FakeMusicServer fake;
  std::shared_ptr<YVServer> server;

  explicit BayeuxFixture(bool connect = true) {
    if (!ModelContext::instance().options().streamsOpenWhenCreated)
      remakeModelContext([](ModelContext::Options& options) { options.streamsOpenWhenCreated = true; });
    script([](const Value&, const std::string&) -> std::optional<Value> { return Value::object(); });
    if (connect) start();
  }
  // Answers commands by the script; the server status subscription gets no
  // data, so the status refresh of a new connection (plug-in texts,
  // capability queries) stays out of the messages these tests count.
  void script(FakeBayeuxEndpoint::Script answer) {
    fake.bayeux().onRequest([answer](const Value& request, const std::string& channel) -> std::optional<Value> {
      if (request.is_array() && request.size() == 2 && request[1].is_array() && !request[1].empty() &&
          request[1][0] == "serverstatus")
        return std::nullopt;
      return answer(request, channel);
    });
  }
  void start() { server = YVServer::initWithURLString(fake.baseURL()); }
  YVNotificationStream& stream() { return *server->notificationStream(); }
  bool waitForState(StreamState state, double seconds = 5) {
    return platform::runloop::runUntil([&] { return stream().state() == state; }, seconds);
  }
  bool waitSubscribed(double seconds = 5) { return waitForState(YVNotificationStream::kSubscribed, seconds); }
  // Until the server has posted this many messages of its own.
  bool waitForPosted(size_t n, double seconds = 5) {
    return platform::runloop::runUntil([&] { return fake.bayeux().posted().size() >= n; }, seconds);
  }
  // The posted messages on a channel.
  std::vector<Value> postedOn(const std::string& channel) const {
    std::vector<Value> out;
    for (const auto& m : const_cast<FakeMusicServer&>(fake).bayeux().posted()) {
      if (stringForKey(m, "channel") == channel) out.push_back(m);
    }
    return out;
  }
};

// The words of a posted message's command.
inline Value commandOf(const Value& message) {
  const Value* data = dictionaryForKey(message, "data");
  const Value* request = data ? arrayForKey(*data, "request") : nullptr;
  return request && request->size() == 2 ? (*request)[1] : Value();
}

}  // namespace yarvo::test
