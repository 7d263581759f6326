#pragma once

#include <functional>
#include <string>

namespace yarvo {

// What the server and player model need of the device's own network player
// (the player-protocol client, NetPlayerController): start and end its
// connection to a server, and ask whether it is connected and playing. The
// shell installs the process's one controller; until then there is none.
// Main thread only.
class BuiltInPlayer {
 public:
  virtual ~BuiltInPlayer() = default;

  // Starts a player connection to the server at the address (IPv4 text);
  // lossless selects the capabilities announced in the hello.
  virtual void initSingleton(const std::string& serverAddress, bool isLossless) = 0;
  // Ends the connection; harmless when there is none.
  virtual void disconnect() = 0;
  // The protocol connection to a server is up.
  virtual bool connected() const = 0;
  // The audio stream plays.
  virtual bool isPlaying() const = 0;

  // The process's one controller (NetPlayerController.sharedNetPlayerController),
  // made by the installed provider on first use; null while none is installed.
  static BuiltInPlayer* sharedNetPlayerController();
  // Installs the provider; null removes it. Tests install a fake.
  static void setSharedProvider(std::function<BuiltInPlayer*()> provider);
};

// Posted by the built-in player on the main thread, without object: the
// server first answered with a stream command; the connection closed.
inline constexpr const char* kPlayerConnected = "PLAYERCONNECTED";
inline constexpr const char* kPlayerDisconnected = "PLAYERDISCONNECTED";

}  // namespace yarvo
