/*
 * Answers network questions from three fields that start as true, and records the hosts asked
 * about in call order, repeats kept. The mutex guards that record, so asked() hands out a copy
 * that later questions do not change.
 */
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/net/Reachability.h"

namespace yarvo::test {

// A network situation a test sets; installed as the shared monitor for the
// test's life. Thread-safe.
struct FakeReachability : platform::net::Reachability {
  bool hostReachable = true;
  bool localNetwork = true;
  bool internet = true;

  bool isHostReachable(const std::string& host) override {
    std::lock_guard lock(m_mutex);
    m_asked.push_back(host);
    return hostReachable;
  }
  bool isOnLocalNetwork() override { return localNetwork; }
  bool hasInternetConnection() override { return internet; }
  std::vector<std::string> asked() const {
    std::lock_guard lock(m_mutex);
    return m_asked;
  }

  static std::shared_ptr<FakeReachability> install() {
    auto fake = std::make_shared<FakeReachability>();
    // The caller keeps the same object, so it can change the answers after installing it.
    platform::net::Reachability::setSharedForTesting(fake);
    return fake;
  }

 private:
  // Mutable so that the const asked() can lock it.
  mutable std::mutex m_mutex;
  std::vector<std::string> m_asked;
};

}  // namespace yarvo::test
