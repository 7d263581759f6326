/*
 * Translates keyboard details to and from a notification's user info, then posts them. Both
 * directions use the same keys, and an optional field that is unset has no key at all, so absence
 * survives the round trip.
 */
#include "platform/ui/Keyboard.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/GeometryValue.h"

namespace yarvo::platform::ui::keyboard {

Value userInfo(const Info& info) {
  Value v = Value::object();
  if (info.curve) v[kAnimationCurveKey] = *info.curve;
  if (info.duration) v[kAnimationDurationKey] = *info.duration;
  if (info.centerBegin) v[kCenterBeginKey] = pointValue(*info.centerBegin);
  if (info.centerEnd) v[kCenterEndKey] = pointValue(*info.centerEnd);
  if (info.bounds) v[kBoundsKey] = rectValue(*info.bounds);
  if (info.frameBegin) v[kFrameBeginKey] = rectValue(*info.frameBegin);
  if (info.frameEnd) v[kFrameEndKey] = rectValue(*info.frameEnd);
  return v;
}

Info infoFromUserInfo(const Value& v) {
  Info info;
  if (!v.is_object()) return info;
  // Returns a pointer into v, valid only while v is unchanged, or null for a missing key.
  auto get = [&v](const std::string& key) -> const Value* {
    auto it = v.find(key);
    return it == v.end() ? nullptr : &*it;
  };
  // The curve must be stored as an integer, so 1.0 is ignored, while the duration accepts either
  // kind of number. An unsuitable entry leaves just its own field unset.
  if (const Value* c = get(kAnimationCurveKey); c && c->is_number_integer()) info.curve = c->get<int>();
  if (const Value* d = get(kAnimationDurationKey); d && d->is_number()) info.duration = d->get<double>();
  if (const Value* p = get(kCenterBeginKey)) info.centerBegin = pointFromValue(*p);
  if (const Value* p = get(kCenterEndKey)) info.centerEnd = pointFromValue(*p);
  if (const Value* r = get(kBoundsKey)) info.bounds = rectFromValue(*r);
  if (const Value* r = get(kFrameBeginKey)) info.frameBegin = rectFromValue(*r);
  if (const Value* r = get(kFrameEndKey)) info.frameEnd = rectFromValue(*r);
  return info;
}

void post(const std::string& name, const void* object, const Info& info) {
  NotificationCenter::defaultCenter().post(name, object, userInfo(info));
}

}  // namespace yarvo::platform::ui::keyboard
