/*
 * Each call presets an answer that stands unless the action runs and overwrites it, so a vanished
 * target yields NO or null.
 */
#include "player/dormant/YVSPOpcodeFunction.h"

namespace yarvo {

bool YVSPOpcodeFunction::execute(const Value& object) const {
  Value answer = false;
  if (!m_selector(object, Value(), answer)) return false;
  return answer.is_boolean() && answer.get<bool>();
}

Value YVSPOpcodeFunction::executeStatusCallbackForEvent(const Value& event, const Value& timestamp) const {
  Value answer;
  m_selector(event, timestamp, answer);
  return answer;
}

}  // namespace yarvo
