/*
 * Keeps the routing records in one vector and delivers a message in two passes: dispatch first
 * gathers the matching records, then calls their actions. Erasing waits until both passes are
 * over, for the answered one-shot record as well as for expired ones. The gathered shared pointers
 * keep a record alive even if an action removes it from the vector meanwhile.
 */
#include "server/connection/StreamRouter.h"

#include <algorithm>
#include <array>

#include "platform/foundation/ValueAccess.h"

namespace yarvo {

namespace {

using Record = std::shared_ptr<_notifier_channel_struct>;

// The records one message goes to, gathered before any is called. Most
// messages have one receiver, so the first few live on the stack.
class Receivers {
 public:
  void push(const Record& record) {
    if (m_count < m_inline.size()) {
      m_inline[m_count] = record;
    } else {
      m_more.push_back(record);
    }
    ++m_count;
  }
  size_t size() const { return m_count; }
  // Indexes run on across both stores: with four inline slots, receiver 4 is m_more[0].
  const Record& operator[](size_t i) const { return i < m_inline.size() ? m_inline[i] : m_more[i - m_inline.size()]; }

 private:
  std::array<Record, 4> m_inline;
  std::vector<Record> m_more;
  size_t m_count = 0;
};

}  // namespace

void StreamRouter::add(const std::string& channel, int32_t cmdID, YVMessageAction action, std::function<void()> lost) {
  if (!action.isValid()) return;
  const void* target = action.target();
  // Only an id-0 record with a known target can be replaced. The existing record keeps its place
  // in the delivery order and its own lost hook; the one passed in is dropped.
  if (cmdID == 0 && target) {
    for (const auto& record : m_records) {
      if (record->cmdID == 0 && record->target == target && record->channel == channel) {
        record->action = std::move(action);
        return;
      }
    }
  }
  auto record = std::make_shared<_notifier_channel_struct>();
  record->channel = channel;
  record->cmdID = cmdID;
  record->target = target;
  record->action = std::move(action);
  record->lost = std::move(lost);
  m_records.push_back(std::move(record));
}

std::vector<std::function<void()>> StreamRouter::takeAwaitedReplies(std::string_view channelPrefix) {
  std::vector<std::function<void()>> hooks;
  std::erase_if(m_records, [&](const Record& r) {
    if (r->cmdID == 0 || !r->channel.starts_with(channelPrefix)) return false;
    // The hooks are moved out and left for the caller to run, so none of them runs while the
    // vector is being erased from.
    if (r->lost) hooks.push_back(std::move(r->lost));
    return true;
  });
  return hooks;
}

void StreamRouter::removeForID(int32_t cmdID) {
  auto it = std::find_if(m_records.begin(), m_records.end(), [cmdID](const Record& r) { return r->cmdID == cmdID; });
  if (it != m_records.end()) m_records.erase(it);
}

void StreamRouter::removeForTarget(const void* target, const std::optional<std::string>& channel) {
  if (!target) return;
  std::erase_if(m_records, [&](const Record& r) { return r->target == target && (!channel || r->channel == *channel); });
}

void StreamRouter::eraseFirst(const Record& record) {
  // Compares pointers, not contents, so a similar record is not taken for this one. An action may
  // already have removed it; then nothing happens.
  auto it = std::find(m_records.begin(), m_records.end(), record);
  if (it != m_records.end()) m_records.erase(it);
}

void StreamRouter::pruneExpired() {
  std::erase_if(m_records, [](const Record& r) { return !r->action.isValid(); });
}

size_t StreamRouter::dispatch(const Value& message, std::string_view oneShotChannel) {
  if (!message.is_object()) return 0;
  const auto channelIt = message.find("channel");
  if (channelIt == message.end() || !channelIt->is_string()) return 0;
  // A copy: an action may change the message's owner.
  const std::string channel = channelIt->get<std::string>();
  const int32_t id = intForKey(message, "id");

  Receivers receivers;
  bool expired = false;
  for (const auto& record : m_records) {
    if (record->channel != channel) continue;
    // A message with id 7 passes for records with id 0 or 7 but not 8; a message without an id
    // passes for all records on the channel.
    if (id != 0 && record->cmdID != 0 && record->cmdID != id) continue;
    if (!record->action.isValid()) {
      // Only noted here, since erasing would invalidate the iteration over m_records.
      expired = true;
      continue;
    }
    receivers.push(record);
  }
  Record oneShot;
  for (size_t i = 0; i < receivers.size(); ++i) {
    const Record& record = receivers[i];
    record->action(message);
    // Keeps the first record with exactly this id; an id-0 listener on the same channel stays
    // registered.
    if (!oneShot && id != 0 && record->cmdID == id && channel == oneShotChannel) oneShot = record;
  }
  if (oneShot) eraseFirst(oneShot);
  if (expired) pruneExpired();
  return receivers.size();
}

}  // namespace yarvo
