#pragma once

#include <optional>
#include <string>
#include <utility>

namespace yarvo {

// Why an operation failed: a text worded for the log or for an error
// action, never empty.
struct Failure {
  std::string reason;
};

// What an operation that can fail answers: its value, or the reason it
// failed. The one failure shape of our own operations (the system's named
// operations keep the answers they are specified with: -1, null, NO).
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : m_value(std::move(value)) {}
  Result(Failure failure) : m_reason(std::move(failure.reason)) {
    if (m_reason.empty()) m_reason = "failed";
  }

  bool ok() const { return m_value.has_value(); }
  explicit operator bool() const { return ok(); }
  // Only when ok().
  const T& value() const& { return *m_value; }
  T& value() & { return *m_value; }
  T&& value() && { return std::move(*m_value); }
  const T& operator*() const& { return *m_value; }
  const T* operator->() const { return &*m_value; }
  T valueOr(T fallback) const& { return m_value ? *m_value : std::move(fallback); }
  // Empty when ok().
  const std::string& reason() const { return m_reason; }

 private:
  std::optional<T> m_value;
  std::string m_reason;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Failure failure) : m_failed(true), m_reason(std::move(failure.reason)) {
    if (m_reason.empty()) m_reason = "failed";
  }
  static Result success() { return Result(); }

  bool ok() const { return !m_failed; }
  explicit operator bool() const { return ok(); }
  // Empty when ok().
  const std::string& reason() const { return m_reason; }

 private:
  bool m_failed = false;
  std::string m_reason;
};

}  // namespace yarvo
