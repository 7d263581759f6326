#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Action.h"
#include "platform/foundation/Value.h"

namespace yarvo {

class YVJSONRPCRequest;
class YVPlayer;

// The callbacks of a server request, bound weakly to their target.
// Result: the reply's "result" (null when absent) and the request's player
// (null for a server command or a player that is gone).
using YVResultAction = platform::Action<const Value&, const std::shared_ptr<YVPlayer>&>;
// Failure: the error text and the request (null where a kind of request
// reports the text alone). The request lives for the call only.
using YVErrorAction = platform::Action<const std::string&, YVJSONRPCRequest*>;
// A whole Bayeux message (a dictionary with "channel", "id" and "data"), as
// the streaming connection delivers it.
using YVMessageAction = platform::Action<const Value&>;

}  // namespace yarvo
