#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"
#include "server/connection/YVRequestActions.h"

namespace yarvo {

// One routing record of the streaming connection: messages on `channel`
// whose id matches `cmdID` (0 on either side matches any) go to `action`.
// The action holds its target weakly; `target` is the target's identity,
// for removal by target, and is never dereferenced.
struct _notifier_channel_struct {
  std::string channel;
  int32_t cmdID = 0;
  const void* target = nullptr;
  YVMessageAction action;
  // For a reply awaited by its id: told when the reply can no longer come
  // (the client it was asked for is gone). May be empty.
  std::function<void()> lost;
};

// The routing records of one streaming connection and the delivery of
// each incoming message to them. Delivery walks the records that match the
// message as they stood when it arrived, so an action may add or remove
// records freely: what it changes applies from the next message on. A
// record whose target has gone receives nothing and is dropped. Main
// thread only.
class StreamRouter final {
 public:
  // Adds a record; an action whose target is gone is ignored. An id-0
  // record of a target is kept once per channel: adding it again only
  // replaces its action. Records with an id are always added.
  void add(const std::string& channel, int32_t cmdID, YVMessageAction action, std::function<void()> lost = {});
  // Removes the first record with this id.
  void removeForID(int32_t cmdID);
  // Removes every record of the target, on the channel or on all channels.
  void removeForTarget(const void* target, const std::optional<std::string>& channel = std::nullopt);
  void clear() { m_records.clear(); }
  // Removes the records of replies awaited by id on channels that begin
  // with the prefix, and answers their lost hooks, in the order added.
  std::vector<std::function<void()>> takeAwaitedReplies(std::string_view channelPrefix);

  // Delivers one message: every record on the message's channel whose id
  // matches gets it, in the order the records were added. A message on the
  // one-shot reply channel with an id then loses the record of exactly
  // that id. A message without a text "channel" goes nowhere. Answers how
  // many records received it.
  size_t dispatch(const Value& message, std::string_view oneShotChannel);

  size_t size() const { return m_records.size(); }
  const std::vector<std::shared_ptr<_notifier_channel_struct>>& records() const { return m_records; }

 private:
  void eraseFirst(const std::shared_ptr<_notifier_channel_struct>& record);
  void pruneExpired();

  // In the order added.
  std::vector<std::shared_ptr<_notifier_channel_struct>> m_records;
};

}  // namespace yarvo
