#pragma once

// A recording stand-in for the Bayeux transport of the player model: every
// request, message and post is kept, and a test answers messages, pushes
// subscriptions, acknowledges and fails requests by hand.

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "server/players/YVPlayer.h"
#include "server/players/YVPlayerTransport.h"
#include "server/YVServer.h"
#include "support/model/ModelTestContext.h"

namespace yarvo::test {

struct FakeMessage {
  int kind = 0;
  Value fragment;
  std::optional<std::string> channel;
  int32_t id = 0;
};

class FakePlayerTransport;

class FakePlayerRequest final : public YVPlayerRequest {
 public:
  FakePlayerRequest(FakePlayerTransport& owner, std::shared_ptr<YVServer> server, YVPlayerRef player,
                    bool persistent, YVCometActions actions)
      : m_owner(owner), server(std::move(server)), player(std::move(player)), persistent(persistent),
        actions(std::move(actions)) {}

  int32_t addCommand(int kind, const Value& fragment, const std::optional<std::string>& channel) override;
  void removeCommandWithID(int32_t id) override {
    std::erase_if(messages, [id](const FakeMessage& m) { return m.id == id; });
  }
  std::vector<int32_t> IDs() const override {
    std::vector<int32_t> ids;
    for (const auto& m : messages) ids.push_back(m.id);
    return ids;
  }
  void call() override;
  void cancel() override { cancelled = true; }

  bool hasMessage(int32_t id) const {
    return std::any_of(messages.begin(), messages.end(), [id](const FakeMessage& m) { return m.id == id; });
  }

  FakePlayerTransport& m_owner;
  std::shared_ptr<YVServer> server;
  YVPlayerRef player;
  bool persistent = false;
  YVCometActions actions;
  std::vector<FakeMessage> messages;  // the messages the next call posts
  bool cancelled = false;
};

// One POST: the request and the messages it carried.
struct FakePost {
  std::shared_ptr<FakePlayerRequest> request;
  std::vector<FakeMessage> messages;
};

class FakePlayerTransport final : public YVPlayerTransport, public std::enable_shared_from_this<FakePlayerTransport> {
 public:
  // Servers whose stream counts as not subscribed: no request is made.
  std::set<const YVServer*> unsubscribed;
  std::vector<std::shared_ptr<FakePlayerRequest>> requests;
  std::vector<FakePost> posts;
  std::vector<std::pair<const YVServer*, const void*>> cancelledTargets;
  int32_t nextId = 1;

  // A new fake, given to a new model context for the running test.
  static std::shared_ptr<FakePlayerTransport> inFreshContext() {
    auto fake = std::make_shared<FakePlayerTransport>();
    remakeModelContext([&](ModelContext::Options& options) { options.playerTransport = fake; });
    return fake;
  }

  std::shared_ptr<YVPlayerRequest> makeRequest(const std::shared_ptr<YVServer>& server, const YVPlayerRef& player,
                                               bool persistent, YVCometActions actions) override {
    if (!server || unsubscribed.count(server.get())) return nullptr;
    auto request = std::make_shared<FakePlayerRequest>(*this, server, player, persistent, std::move(actions));
    requests.push_back(request);
    return request;
  }
  void cancelTarget(const std::shared_ptr<YVServer>& server, const void* target) override {
    cancelledTargets.emplace_back(server.get(), target);
  }

  void record(const std::shared_ptr<FakePlayerRequest>& request) { posts.push_back({request, request->messages}); }

  // Every command posted, in order, as JSON text (one entry per message).
  std::vector<std::string> sentCommands() const {
    std::vector<std::string> out;
    for (const auto& post : posts) {
      for (const auto& m : post.messages) {
        if (m.kind == YVPlayerRequest::kRequest) out.push_back(toJsonText(m.fragment));
      }
    }
    return out;
  }
  // The commands posted to one server.
  std::vector<std::string> sentCommandsTo(const YVServer* server) const {
    std::vector<std::string> out;
    for (const auto& post : posts) {
      if (post.request->server.get() != server) continue;
      for (const auto& m : post.messages) {
        if (m.kind == YVPlayerRequest::kRequest) out.push_back(toJsonText(m.fragment));
      }
    }
    return out;
  }
  // The commands of each post.
  std::vector<std::vector<std::string>> postedGroups() const {
    std::vector<std::vector<std::string>> out;
    for (const auto& post : posts) {
      std::vector<std::string> group;
      for (const auto& m : post.messages) group.push_back(toJsonText(m.fragment));
      out.push_back(group);
    }
    return out;
  }
  void clear() { posts.clear(); }

  // The request that holds the message of the id.
  std::shared_ptr<FakePlayerRequest> requestOf(int32_t id) const {
    for (const auto& request : requests) {
      if (request->hasMessage(id)) return request;
    }
    return nullptr;
  }
  // The last posted message that carried this command text.
  std::optional<FakeMessage> lastMessage(const std::string& commandText) const {
    for (auto post = posts.rbegin(); post != posts.rend(); ++post) {
      for (const auto& m : post->messages) {
        if (toJsonText(m.fragment) == commandText) return m;
      }
    }
    return std::nullopt;
  }

  // The server's reply to a message: its data action gets
  // {"id": id, "data": data}.
  void reply(int32_t id, const Value& data) {
    const auto request = requestOf(id);
    if (!request || request->cancelled) return;
    Value message = {{"channel", "/slim/request"}, {"id", id}, {"data", data}};
    request->actions.data(message, request->player.player.lock());
  }
  // A push on the latest live subscription of the channel for the player.
  bool push(const std::string& channel, const std::string& playerID, const Value& data) {
    for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
      const auto& request = *it;
      if (request->cancelled || request->player.playerID != playerID) continue;
      for (const auto& m : request->messages) {
        if (m.kind == YVPlayerRequest::kSubscribe && m.channel == channel) {
          Value message = {{"channel", channel}, {"id", m.id}, {"data", data}};
          request->actions.data(message, request->player.player.lock());
          return true;
        }
      }
    }
    return false;
  }
  // The request of the message fails with the text.
  void fail(int32_t id, const std::string& text) {
    const auto request = requestOf(id);
    if (request && !request->cancelled) request->actions.error(text, nullptr);
  }
  // The server acknowledges the request of the message.
  void acknowledge(int32_t id) {
    const auto request = requestOf(id);
    if (request && !request->cancelled) {
      request->actions.feedback(Value{{"successful", true}, {"id", id}}, request->player.player.lock());
    }
  }
};

inline int32_t FakePlayerRequest::addCommand(int kind, const Value& fragment,
                                             const std::optional<std::string>& channel) {
  if (!fragment.is_array() && !fragment.is_object()) return -1;
  const int32_t id = m_owner.nextId++;
  messages.push_back(FakeMessage{kind, fragment, channel, id});
  return id;
}

inline void FakePlayerRequest::call() {
  for (const auto& request : m_owner.requests) {
    if (request.get() == this) {
      m_owner.record(request);
      return;
    }
  }
}

}  // namespace yarvo::test
