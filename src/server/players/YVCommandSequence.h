#pragma once

#include <vector>

#include "platform/foundation/Value.h"
#include "server/connection/YVRequestActions.h"

namespace yarvo {

// One open command sequence: the commands collected since it was opened and
// the callbacks its replies go to.
struct _CommandInternal {
  YVResultAction action;
  YVErrorAction errorAction;
  bool serialized = false;
  std::vector<Value> cmds;
};

// The stack of a player's open sequences; commands go into the innermost
// (last) one. Main thread only.
class YVCommandSequenceStack {
 public:
  void open(_CommandInternal sequence) { m_open.push_back(std::move(sequence)); }
  // The innermost open sequence, or null.
  _CommandInternal* innermost() { return m_open.empty() ? nullptr : &m_open.back(); }
  // Takes the innermost sequence off the stack; call only when one is open.
  _CommandInternal close() {
    _CommandInternal last = std::move(m_open.back());
    m_open.pop_back();
    return last;
  }
  size_t depth() const { return m_open.size(); }
  void clear() { m_open.clear(); }

 private:
  std::vector<_CommandInternal> m_open;
};

}  // namespace yarvo
