#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Action.h"
#include "platform/foundation/Value.h"

namespace yarvo {

// The paged loader a list model owns: it asks the current server for a
// list command page by page and hands every page message to its data
// action. Main thread only.
class YVListLoader {
 public:
  // The whole page message (its "data" holds the count and the items).
  using DataAction = platform::Action<const Value&>;
  // A failure text: a malformed page ("[LIST] ..."), a connection or an
  // acknowledgement failure.
  using ErrorAction = platform::Action<const std::string&>;
  // Makes a loader for the current server and the current player; null
  // when none can be made.
  using Factory = std::function<std::unique_ptr<YVListLoader>()>;

  virtual ~YVListLoader() = default;

  // {"cmd": [words], "params": {key: value}}; null parameter values are
  // not sent.
  virtual void setMenuCommand(const Value& command) = 0;
  // Items in the first page and in each further page; -1 as the further
  // size asks for one page only.
  virtual void setStartIncrement(int32_t first, int32_t further) = 0;
  virtual void setCountKey(const std::string& countKey, const std::string& loopKey) = 0;
  virtual void setTarget(DataAction data, ErrorAction error) = 0;
  // Asks for the first page, from the then current server.
  virtual void startLoading() = 0;
  // Nothing is asked or delivered afterwards until startLoading.
  virtual void cancel() = 0;
  // A request of the loader is in flight.
  virtual bool busy() const = 0;

  // A loader for a list model: made by the factory the model context was
  // given as a parameter (tests give theirs), else a YVCometdListLoader
  // over the current server's streaming connection.
  static std::unique_ptr<YVListLoader> make();
};

}  // namespace yarvo
