#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "platform/foundation/Action.h"
#include "platform/foundation/Trackable.h"
#include "platform/foundation/Value.h"

namespace yarvo {

// A target and an action of the dormant player-protocol client: either the
// handler of one opcode's messages (one object in, answers whether it
// handled the message) or the builder of status dictionaries (an event and
// a time stamp in, the status out). The target is held weakly: once it is
// gone, executing does nothing and answers NO or null. Copyable. Main thread.
class YVSPOpcodeFunction final {
 public:
  // The one shape every action has: two objects in (the second null for a
  // message handler) and the answer out.
  using Selector = platform::Action<const Value&, const Value&, Value&>;

  YVSPOpcodeFunction() = default;
  // A function of a target and one of its members: a message handler, or a
  // status builder.
  template <class T>
    requires std::is_base_of_v<platform::Trackable, T>
  YVSPOpcodeFunction(T* target, bool (T::*action)(const Value&))
      : YVSPOpcodeFunction(target, target ? target->lifeToken() : std::weak_ptr<const void>(),
                           [target, action](const Value& object, const Value&, Value& answer) {
                             answer = (target->*action)(object);
                           }) {}
  template <class T>
    requires std::is_base_of_v<platform::Trackable, T>
  YVSPOpcodeFunction(T* target, Value (T::*action)(const Value&, const Value&))
      : YVSPOpcodeFunction(target, target ? target->lifeToken() : std::weak_ptr<const void>(),
                           [target, action](const Value& event, const Value& timestamp, Value& answer) {
                             answer = (target->*action)(event, timestamp);
                           }) {}

  template <class T, class Method>
  static YVSPOpcodeFunction opcodeFunctionWithTarget(T* target, Method action) {
    return YVSPOpcodeFunction(target, action);
  }

  // Calls the action with one object; answers what it answered (NO when
  // the target is gone or the answer is no boolean YES).
  bool execute(const Value& object) const;
  // Calls the action with the event and time stamp; answers the status it
  // built (null when the target is gone).
  Value executeStatusCallbackForEvent(const Value& event, const Value& timestamp) const;
  // YES when the target matches; the action is not compared.
  template <class T, class Method>
  bool isAction(Method, const T* target) const {
    return m_target == static_cast<const void*>(target);
  }

  const void* target() const { return m_target; }
  // The target still exists.
  bool isValid() const { return m_selector.isValid(); }

 private:
  YVSPOpcodeFunction(const void* target, std::weak_ptr<const void> life,
                     std::function<void(const Value&, const Value&, Value&)> fn)
      : m_target(target), m_selector(target, std::move(life), std::move(fn)) {}

  // The target's address as the subscriber passed it (not its Trackable
  // base's), so that look-ups by target compare like with like.
  const void* m_target = nullptr;
  Selector m_selector;
};

}  // namespace yarvo
