#pragma once

// Another program on the session bus, for tests of the application's bus
// services: it calls methods and reads properties of a service, asks who
// owns a name, and can play the desktop's screen saver (counting Inhibit
// and UnInhibit, sending ActiveChanged). It has its own bus connection, so
// its calls travel over the bus like any program's. Tests run it on a
// private bus (dbus-run-session). Main thread.

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace yarvo::test {

class DBusPeer {
 public:
  DBusPeer();
  ~DBusPeer();
  DBusPeer(const DBusPeer&) = delete;
  DBusPeer& operator=(const DBusPeer&) = delete;

  bool connected() const;
  // Calls a method without arguments and waits for its answer (the main
  // loop runs meanwhile); false on an error reply or after 30 s.
  bool call(const std::string& service, const std::string& path, const std::string& interface,
            const std::string& method);
  // A property as text, number or boolean; null when it cannot be read.
  Value property(const std::string& service, const std::string& path, const std::string& interface,
                 const std::string& name);
  bool nameHasOwner(const std::string& name);

  // Waits until the bus has handled everything the application sent on its
  // own connection so far (a signal watch, a name): the bus takes each
  // connection's messages in order, so it answers a call made there only
  // after them. A watch is otherwise in place some time after it was asked
  // for, and a signal sent before then reaches nobody. False when the bus
  // does not answer.
  static bool reachedByApplication();

  // --- the screen saver ---
  // Takes the name org.freedesktop.ScreenSaver; false when taken.
  bool serveScreenSaver();
  // Calls received so far: "Inhibit <cookie>", "UnInhibit <cookie>".
  const std::vector<std::string>& screenSaverCalls() const;
  // Sends ActiveChanged(active).
  void sendActiveChanged(bool active);

  struct Impl;

 private:
  std::unique_ptr<Impl> m_impl;
};

}  // namespace yarvo::test
