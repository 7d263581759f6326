#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/Trackable.h"
#include "player/NetworkUtilities.h"
#include "player/PlayerFrameReader.h"
#include "player/PlayerNotifications.h"

namespace yarvo {

namespace platform::net {
class TcpClientSocket;
}

class AudioStreamer;

// Posted: kPlayerConnectedNotification and kPlayerDisconnectedNotification
// (PlayerNotifications.h). Observed: its user info (a number 0 to 100, fractions allowed, or
// {"volume": n}) becomes the streamer's volume. Posted when the server's
// "audg" frame sets the player's gain.
inline constexpr char kVolumeUpdateNotification[] = "VOLUME_UPDATE";

// Makes this device a network player of the current music server: one TCP
// control connection to the server's player-protocol port announces the
// device ("HELO"), answers every server frame with a status ("STAT"), turns
// the server's "strm" commands into operations of one AudioStreamer and
// reports the streamer's progress and state changes as STAT events.
//
// One process-wide instance, never destroyed. Main thread only: the socket,
// the 1 s status timer and the streamer's notifications all arrive on the
// main loop.
class NetPlayerController final : public platform::Trackable {
 public:
  // What the controller takes from its surroundings; tests replace it.
  struct Environment {
    uint16_t controlPort = 3483;
    // The device model text; "iPad" in it announces a tablet.
    std::function<std::string()> deviceModel;
    std::function<NetworkUtilities::MacBytes()> macAddress;
    std::function<NetworkUtilities::IdBytes()> deviceId;
  };

  static NetPlayerController& sharedNetPlayerController();

  // The defaults: port 3483, "iPad" when YARVO_DEVICE is "tablet" (else
  // "iPod touch"), the primary adaptor's address and the device identifier.
  static Environment defaultEnvironment();
  void setEnvironment(Environment environment);

  // Starts a session with the server at that address (IPv4 text): a new
  // control socket, session clock and streamer, then the hello. Callers end
  // an earlier session with disconnect() first.
  void initSingleton(const std::string& serverAddress, bool isLossless);
  // Ends the session silently: stops and drops the streamer, closes the
  // socket without callbacks. Harmless without a session.
  void disconnect();

  // The streamer is playing.
  bool isPlaying() const;
  // The control connection is up.
  bool connected() const { return m_connected; }

  // For the shell and tests.
  const std::string& serverName() const { return m_serverName; }
  const std::string& error() const { return m_error; }
  bool respondedToServer() const { return m_respondedToServer; }
  std::shared_ptr<AudioStreamer> streamer() const { return m_streamer; }

  // Sends "BYE!" while connected; nothing in the application calls it.
  void generateBye();

  // Frame layouts, for tests and the sender.
  std::string helloFrame() const;
  std::string statusFrame(const std::string& eventCode, bool withTimestamp) const;
  // The output gain (0 to 1) an "audg" payload sets: the new 16.16 gains
  // when the frame has them, else the old ones (128 is full); nothing for a
  // payload too short for either.
  static std::optional<double> gainOfAudg(const std::string& payload);

  NetPlayerController(const NetPlayerController&) = delete;
  NetPlayerController& operator=(const NetPlayerController&) = delete;

 private:
  NetPlayerController();
  ~NetPlayerController() override;

  void connectToServer();
  void generateHello();
  void generateStatus(const std::string& eventCode) { generateStatus(eventCode, false); }
  void generateStatus(const std::string& eventCode, bool withTimestamp);
  void processSTRM(const std::string& body, size_t length);
  void processAUDG(const std::string& payload);
  void sendMessage(const std::string& bytes, long tag);
  void createStreamer();
  void destroyStreamer();
  void playbackStateChanged(const platform::Notification& notification);
  void updateProgress();
  void bufferedUpdate(const platform::Notification& notification);
  void volumeUpdate(const platform::Notification& notification);
  void playerConnectedNotify();
  void playerDisconnectedNotify();
  bool isCurrentStream(const platform::Notification& notification) const;
  void removeSessionObservers();

  // Frames.
  void readNextFrame();
  void handleFrame(const std::string& opcode, const std::string& payload);
  // Bytes that are no frame: the connection is closed as if it was lost.
  void brokenConnection(const std::string& what);

  // Socket events.
  void socketDidConnect();
  void socketDidRead(const std::string& data);
  void socketDidWrite(long tag);
  void socketWillDisconnect(const std::string& error);
  void socketDidDisconnect();

  Environment m_environment;
  mutable std::mutex m_lock;  // held while a status frame is built and written

  uint64_t m_connectionDate = 0;  // session clock origin, nanoseconds
  std::string m_error;
  std::string m_serverName;
  char m_serverCommand = 0;
  uint32_t m_replayGain = 0;
  std::unique_ptr<platform::net::TcpClientSocket> m_socket;
  bool m_connected = false;
  bool m_socketEverConnected = false;
  bool m_respondedToServer = false;
  PlayerFrameReader m_frames;
  std::string m_brokenReason;  // why the connection is being closed, for its log line
  bool m_playoutMode = false;
  bool m_isLossless = true;
  bool m_autostart = false;
  std::shared_ptr<AudioStreamer> m_streamer;
  platform::Scheduler::CallId m_progressUpdateTimer = 0;
  platform::NotificationCenter::ObserverId m_statusObserver = 0;
  platform::NotificationCenter::ObserverId m_volumeObserver = 0;
  platform::NotificationCenter::ObserverId m_bufferedObserver = 0;
};

}  // namespace yarvo
