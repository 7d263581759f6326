#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "platform/foundation/Trackable.h"

namespace yarvo::platform {

// A target and action: a callback bound weakly to its target. Calling an
// action whose target is gone does nothing and answers false. Copyable;
// invoke on the thread that owns the target.
template <class... Args>
class Action {
 public:
  Action() = default;
  Action(const void* target, std::weak_ptr<const void> guard, std::function<void(Args...)> fn)
      : m_target(target), m_guard(std::move(guard)), m_fn(std::move(fn)) {}

  // An action bound to no target; it lives as long as the callback.
  static Action unbound(std::function<void(Args...)> fn) {
    return Action(nullptr, immortalToken(), std::move(fn));
  }

  // True when there is a callback and its target still exists.
  bool isValid() const { return m_fn && !m_guard.expired(); }
  explicit operator bool() const { return isValid(); }

  bool operator()(Args... args) const {
    auto alive = m_guard.lock();
    if (!alive || !m_fn) return false;
    m_fn(std::forward<Args>(args)...);
    return true;
  }

  // The target's identity, for cancelling by target; null when unbound.
  const void* target() const { return m_target; }

  // An action of another shape with the same target and life, for adapting
  // a callback to a caller that passes other arguments.
  template <class... Other, class F>
  Action<Other...> withCallback(F&& fn) const {
    return Action<Other...>(m_target, m_guard, std::function<void(Other...)>(std::forward<F>(fn)));
  }

 private:
  const void* m_target = nullptr;
  std::weak_ptr<const void> m_guard;
  std::function<void(Args...)> m_fn;
};

// Binds a member function of a Trackable target.
template <class T, class... Args>
  requires std::is_base_of_v<Trackable, T>
Action<Args...> makeAction(T* target, void (T::*method)(Args...)) {
  if (!target) return {};
  return Action<Args...>(target, target->lifeToken(),
                         [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); });
}

// Binds any callable to a Trackable target's life.
template <class... Args, class F>
Action<Args...> makeAction(const Trackable* target, F&& fn) {
  if (!target) return {};
  return Action<Args...>(target, target->lifeToken(), std::function<void(Args...)>(std::forward<F>(fn)));
}

// Binds a callable to a shared object's life.
template <class... Args, class T, class F>
Action<Args...> makeAction(const std::shared_ptr<T>& target, F&& fn) {
  if (!target) return {};
  return Action<Args...>(target.get(), std::weak_ptr<const void>(target),
                         std::function<void(Args...)>(std::forward<F>(fn)));
}

}  // namespace yarvo::platform
