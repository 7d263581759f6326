#include "server/ModelContext.h"

#include <cstdlib>

#include "platform/foundation/Log.h"
#include "platform/foundation/Scheduler.h"
#include "server/players/YVCometdTransport.h"
#include "server/connection/YVJSONRPCRequest.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"
#include "server/players/YVSyncedPlaylist.h"

namespace yarvo {

namespace {

// The process's context; the one process-wide slot of the model.
std::atomic<ModelContext*> s_instance{nullptr};

}  // namespace

ModelContext& ModelContext::initInstance(std::shared_ptr<ModelShell> shell, Options options) {
  if (!shell) {
    platform::logLine("ModelContext: a context needs a shell; the program must give one");
    std::abort();
  }
  if (s_instance.load()) {
    platform::logLine("ModelContext: a context was made while another existed; the old one is torn down");
    freeInstance();
  }
  auto* context = new ModelContext(std::move(shell), std::move(options));
  s_instance.store(context);
  return *context;
}

void ModelContext::freeInstance() {
  ModelContext* context = s_instance.load();
  if (!context) return;
  // Reachable while its objects go: their clean-ups use the context.
  context->tearDown();
  s_instance.store(nullptr);
  delete context;
}

ModelContext& ModelContext::instance() {
  ModelContext* context = s_instance.load();
  if (!context) {
    platform::logLine("ModelContext: the model was used without a context; the program must make one first");
    std::abort();
  }
  return *context;
}

ModelContext* ModelContext::current() { return s_instance.load(); }

ModelContext::ModelContext(std::shared_ptr<ModelShell> shell, Options options)
    : m_shell(std::move(shell)),
      m_options(std::move(options)),
      m_transport(m_options.playerTransport ? m_options.playerTransport : std::make_shared<YVCometdTransport>()) {}

ModelContext::~ModelContext() = default;

YVPlayerTransport& ModelContext::playerTransport() { return *m_transport; }

double ModelContext::streamReconnectDelay() {
  if (!m_reconnectDelay) m_reconnectDelay = m_doesMultitask ? 7.0 : 12.0;
  return *m_reconnectDelay;
}

void ModelContext::keepUntilLater(std::shared_ptr<const void> object) {
  if (!object || m_tearingDown) return;
  platform::Scheduler::main().performAfter(this, "keepUntilLater", 0, [object = std::move(object)] {});
}

void ModelContext::performAfter(const std::string& operation, double delaySeconds, std::function<void()> work) {
  if (m_tearingDown) return;
  platform::Scheduler::main().performAfter(this, operation, delaySeconds, std::move(work));
}

void ModelContext::tearDown() {
  m_tearingDown = true;
  auto& scheduler = platform::Scheduler::main();
  // The connections close and drop their delayed work first, so nothing
  // reconnects or reports while the objects go.
  for (const auto& server : m_servers.servers())
    if (ServerStream* stream = server->serverStream()) stream->disconnect(true);
  scheduler.cancelAll(this);

  // Players before their groups and servers: a player that goes leaves its
  // group and cancels its requests.
  m_players.clear();
  if (m_syncGroups) {
    auto groups = std::move(*m_syncGroups);
    m_syncGroups->clear();
    groups.clear();
  }
  auto requests = std::move(m_requestHeap);
  m_requestHeap.clear();
  for (const auto& request : requests) request->cancel();
  requests.clear();
  m_servers.clear();

  // Most recent first: a part may use those made before it.
  while (!m_parts.empty()) {
    PartEntry entry = std::move(m_parts.back());
    m_parts.pop_back();
    entry.object.reset();
  }
  scheduler.cancelAll(this);
}

}  // namespace yarvo
