#pragma once

#include <functional>
#include <memory>
#include <string>

namespace yarvo::platform::desktop {

// One running instance per user: the first process listens on a local
// socket; a later one hands its message (a URL) over to it and leaves.
// The socket sits in the application's runtime folder and is open to the
// user only. Messages are texts of at most 64 KiB. Main thread only.
class SingleInstance final {
 public:
  // Hands the message to the running instance; true when one took it.
  static bool handOver(const std::string& socketPath, const std::string& message);
  // Listens for later instances; each message reaches the handler on the
  // main thread. Null when the socket cannot be had (another instance
  // listens on it).
  static std::unique_ptr<SingleInstance> listen(const std::string& socketPath,
                                                std::function<void(const std::string& message)> onMessage);
  // The socket of the application's instance.
  static std::string defaultSocketPath();

  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  struct Impl;

 private:
  explicit SingleInstance(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> m_impl;
};

}  // namespace yarvo::platform::desktop
