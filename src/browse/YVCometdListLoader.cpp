/*
 * Passes the calls of the list models' loader interface on to one YVCometdLoader, which is made in
 * the constructor and kept until the destructor. Only setTarget does more than forward: it wraps
 * the list's two callbacks in the action types the loader takes.
 */
#include "browse/YVCometdListLoader.h"

#include "server/connection/YVCometdLoader.h"
#include "server/YVServer.h"

namespace yarvo {

YVCometdListLoader::YVCometdListLoader()
    : m_loader(YVCometdLoader::initWithServer(YVServer::currentServer(), YVPlayerRef{})) {}

// The loader is shared, so dropping this reference alone need not end it; cancelling does not
// depend on who else holds it.
YVCometdListLoader::~YVCometdListLoader() { m_loader->cancel(); }

void YVCometdListLoader::setMenuCommand(const Value& command) { m_loader->setMenuCommand(command); }

void YVCometdListLoader::setStartIncrement(int32_t first, int32_t further) {
  m_loader->setStartIncrement(first, further);
}

void YVCometdListLoader::setCountKey(const std::string& countKey, const std::string& loopKey) {
  m_loader->setCountKey(countKey, loopKey);
}

// The player and the request that come with a result or an error are dropped here; the list gets
// only the message or the error text.
void YVCometdListLoader::setTarget(DataAction data, ErrorAction error) {
  // The actions stay bound to the list's life: once it is gone they do
  // nothing, whatever the loader still holds.
  m_loader->setTarget(
      YVResultAction::unbound([data](const Value& message, const std::shared_ptr<YVPlayer>&) { data(message); }),
      YVErrorAction::unbound([error](const std::string& text, YVJSONRPCRequest*) { error(text); }));
}

void YVCometdListLoader::startLoading() { m_loader->startLoading(); }

void YVCometdListLoader::cancel() { m_loader->cancel(); }

bool YVCometdListLoader::busy() const { return m_loader->busy(); }

}  // namespace yarvo
