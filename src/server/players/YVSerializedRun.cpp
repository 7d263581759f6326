/*
 * Sends a list of commands one at a time, each after the reply to the one before. start makes one
 * persistent request, adds the first command and files the run in the table under server key and
 * message id. Each reply looks its run up by that id, moves it on to the next command under a new
 * id, or retires it. The table is what keeps a run alive between replies, so erasing its entry
 * ends the run once the current handler returns.
 */
#include "server/players/YVSerializedRun.h"

#include <map>
#include <string>
#include <utility>

#include "platform/foundation/ValueAccess.h"
#include "server/ModelContext.h"
#include "server/players/YVPlayer.h"
#include "server/players/YVPlayerTransport.h"
#include "server/YVServer.h"

namespace yarvo {

namespace {

struct Run {
  std::shared_ptr<YVPlayerRequest> request;
  std::vector<Value> commands;
  // The position in commands of the message in flight; id is that message's id. Both move on
  // together, and only when the next command was accepted.
  size_t index = 0;
  int32_t id = -1;
  YVResultAction action;
  YVErrorAction error;
  // Only compared by address, never dereferenced.
  const YVPlayer* player = nullptr;
  std::string serverKey;
};

using Key = std::pair<std::string, int32_t>;

// The runs in flight, a part of the model context.
struct SerializedRuns {
  std::map<Key, std::shared_ptr<Run>> runs;
};

std::map<Key, std::shared_ptr<Run>>& table() { return ModelContext::instance().part<SerializedRuns>().runs; }

// A run's request may be the caller of the callback that ends the run, so
// it is silenced now and released on a later turn of the loop.
void retire(const std::shared_ptr<Run>& run) {
  if (!run->request) return;
  run->request->cancel();
  if (ModelContext* context = ModelContext::current()) context->keepUntilLater(std::move(run->request));
  run->request.reset();
}

void handleReply(const std::string& serverKey, YVPlayer& player, const Value& reply) {
  if (!reply.is_object()) return;
  const int32_t id = intForKey(reply, "id");
  auto found = table().find(Key(serverKey, id));
  // Other replies reach this callback too; one whose id is not in flight, or whose run belongs to
  // another player, is ignored.
  if (found == table().end() || found->second->player != &player) return;
  std::shared_ptr<Run> run = found->second;
  table().erase(found);
  run->request->removeCommandWithID(id);
  if (run->index + 1 < run->commands.size()) {
    const int32_t next = run->request->addRequestWithJSONFragment(run->commands[run->index + 1]);
    if (next >= 0) {
      run->index += 1;
      run->id = next;
      // Filed before call(), so that a reply finds its run however early it comes.
      table()[Key(serverKey, next)] = run;
      run->request->call();
    } else {
      retire(run);
    }
  } else {
    retire(run);
  }
  // Comes last, when the table and the request are already settled, so the caller's action may
  // start or drop runs. The local pointer keeps the run alive even if its entry is gone.
  run->action(reply, player.shared_from_this());
}

void handleError(const std::weak_ptr<Run>& weakRun, const std::string& text, YVJSONRPCRequest* request) {
  std::shared_ptr<Run> run = weakRun.lock();
  if (!run) return;
  // The run's current id is the key to erase, as the entry is filed anew for each command.
  table().erase(Key(run->serverKey, run->id));
  retire(run);
  run->error(text, request);
}

}  // namespace

int32_t YVSerializedRun::start(YVPlayer& player, const std::vector<Value>& fragments, YVResultAction action,
                               YVErrorAction error) {
  const auto server = player.server();
  if (!server || fragments.empty()) return -1;
  auto run = std::make_shared<Run>();
  run->commands = fragments;
  run->action = std::move(action);
  run->error = std::move(error);
  run->player = &player;
  run->serverKey = server->urlIdentity();

  YVCometActions actions;
  actions.data = platform::makeAction<const Value&, const std::shared_ptr<YVPlayer>&>(
      &player, [&player, key = run->serverKey](const Value& reply, const std::shared_ptr<YVPlayer>&) {
        handleReply(key, player, reply);
      });
  actions.error = platform::makeAction<const std::string&, YVJSONRPCRequest*>(
      &player, [weakRun = std::weak_ptr<Run>(run)](const std::string& text, YVJSONRPCRequest* request) {
        handleError(weakRun, text, request);
      });
  run->request = YVPlayerTransport::request(server, player.ref(), true, std::move(actions));
  if (!run->request) return -1;
  run->id = run->request->addRequestWithJSONFragment(run->commands.front());
  if (run->id < 0) {
    retire(run);
    return -1;
  }
  table()[Key(run->serverKey, run->id)] = run;
  run->request->call();
  return run->id;
}

void YVSerializedRun::dropRunsOf(const YVPlayer* player) {
  if (!ModelContext::current()) return;
  for (auto it = table().begin(); it != table().end();) {
    if (it->second->player == player) {
      retire(it->second);
      it = table().erase(it);
    } else {
      ++it;
    }
  }
}

size_t YVSerializedRun::count() { return table().size(); }

}  // namespace yarvo
