/*
 * Both switches are looked up in the app-state store at each call and kept nowhere here, so a
 * changed value shows at the next read.
 */
#include "browse/YVBrowseSettings.h"

#include "platform/foundation/ValueAccess.h"
#include "server/appstate/YVAppState.h"

namespace yarvo {

bool YVBrowseSettings::isOn(const char* key) {
  const Value value = YVAppState::getAppStateForKey(Value(key));
  return boolOf(&value);
}

bool YVBrowseSettings::inhibitPushout() {
  return int32Of(YVAppState::getAppStateForKey(Value("inhibitPushout"))) != 0;
}

}  // namespace yarvo
