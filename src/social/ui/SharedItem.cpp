#include "social/ui/SharedItem.h"

#include "platform/foundation/ValueAccess.h"
#include "shell/ScreenRequest.h"

namespace yarvo {

Value sharedItem(const ScreenRequest& request) {
  if (request.command.is_object()) return request.command;
  if (const Value* data = dictionaryForKey(request.item, "modalData")) return *data;
  return request.item.is_object() ? request.item : Value::object();
}

}  // namespace yarvo
