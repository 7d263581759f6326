#pragma once

#include <memory>

namespace yarvo::platform {

// Gives an object a life token that callbacks hold weakly, so nothing that
// calls back (actions, delayed calls, observers) reaches an object that is
// gone. A copy gets a token of its own. Main-thread objects only: the token
// says whether the object exists, not that another thread may use it.
class Trackable {
 public:
  Trackable() : m_life(std::make_shared<char>(0)) {}
  Trackable(const Trackable&) : Trackable() {}
  Trackable& operator=(const Trackable&) { return *this; }
  virtual ~Trackable() = default;

  std::weak_ptr<const void> lifeToken() const { return m_life; }

 private:
  std::shared_ptr<char> m_life;
};

// A token that never expires, for callbacks bound to nothing in particular.
std::weak_ptr<const void> immortalToken();

}  // namespace yarvo::platform
