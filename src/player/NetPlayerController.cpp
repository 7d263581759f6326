/*
 * Runs a control session that links the music server to one streamer. Server bytes arrive in
 * socketDidRead, are cut into frames and pass through handleFrame, which acts on "strm" and "audg"
 * and then answers with a status. The streamer's notifications and a one-second timer also lead to
 * generateStatus, whose frames read the streamer's counters at that moment. A session starts in
 * initSingleton and ends silently in disconnect, or in socketDidDisconnect, which announces the
 * loss of a connection that had been up. Either end clears m_socket, so handlers test it again
 * after calls that can end the session.
 */
#include "player/NetPlayerController.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/audio/HostTime.h"
#include "platform/foundation/DeviceIdentity.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"
#include "platform/net/TcpClientSocket.h"
#include "player/AudioStreamer.h"
#include "player/PacketUtilities.h"

namespace yarvo {

using platform::logLine;
using platform::NotificationCenter;

namespace {

// Protocol constants.
constexpr char HELO_STRING[] = "HELO";
constexpr char STAT_STRING[] = "STAT";
constexpr char BYE_STRING[] = "BYE!";
constexpr uint8_t DEVICE_ID = 12;
constexpr uint8_t REVISION_ID = 0;
constexpr uint8_t EUR_WIFI[2] = {0x1F, 0xFF};
constexpr size_t EMPTY_SIZE = 8;
constexpr char LANGUAGE_STRING[] = "EN";
constexpr char LOSSLESS_CAPABILITIES_STRING[] = "alc,aac,ogg,flc,mp3,pcm,Model=Yarvo";
// helloFrame copies exactly this many characters, so it must change with the text: six codec
// entries of 4 characters with their commas, plus 11 for the model entry, make 35. A larger count
// would read past the literal.
constexpr size_t LOSSLESS_SIZE = 35;
constexpr char CAPABILITIES_STRING[] = "aac,ogg,mp3,Model=Yarvo";
// Three codec entries of 4 characters plus the 11 of the model entry.
constexpr size_t LOSSY_SIZE = 23;
// Joins the device kind to the capabilities as a key of its own, so that the
// server reads the model ("Yarvo") and the model name ("iPod") apart.
constexpr char MODEL_NAME_KEY[] = ",ModelName=";
constexpr size_t OUTBOUND_HEADER_SIZE = 8;
constexpr size_t STAT_FRAME_SIZE = 61;
// A "strm" payload's fixed part, before the request text.
constexpr size_t STRM_HEADER_SIZE = 24;
// "audg": old left and right gains (0 to 128), the digital-volume flag, the
// preamp, new left and right gains (16.16 fixed point).
constexpr size_t kAudgOldGainsSize = 8;
// Two old gains of 4 bytes, the flag and the preamp take bytes 0 to 9; two new gains of 4 bytes
// then end at 18.
constexpr size_t kAudgNewGainsOffset = 10;
constexpr size_t kAudgNewGainsSize = 18;

// Write tags.
constexpr long kTagBye = 0;
// Only the bye tag has an effect once written, in socketDidWrite; the other tags just name the
// kind of message.
constexpr long kTagHello = 1;
constexpr long kTagStatus = 2;

// The opcode's four bytes, zero-filled when shorter.
std::string fourBytes(const std::string& text) {
  std::string out = text.substr(0, 4);
  out.resize(4, '\0');
  return out;
}

uint64_t hostNanos() { return platform::audio::hostTimeToNanos(platform::audio::currentHostTime()); }

}  // namespace

NetPlayerController& NetPlayerController::sharedNetPlayerController() {
  static std::once_flag once;
  static NetPlayerController* shared = nullptr;
  std::call_once(once, [] { shared = new NetPlayerController(); });  // lives for the process
  return *shared;
}

NetPlayerController::Environment NetPlayerController::defaultEnvironment() {
  Environment e;
  e.deviceModel = [] {
    // Read each time the model is asked for, so a change of the variable shows in the next hello.
    const char* device = std::getenv("YARVO_DEVICE");
    return std::string(device && std::string(device) == "tablet" ? "iPad" : "iPod touch");
  };
  e.macAddress = [] { return NetworkUtilities::getMacAddressForAdaptor(NetworkUtilities::kPrimaryAdaptor); };
  e.deviceId = [] { return NetworkUtilities::getUUIDforDevicetoOutput(); };
  return e;
}

NetPlayerController::NetPlayerController() : m_environment(defaultEnvironment()) {}

// Defined here, where TcpClientSocket is complete; the header only declares it.
NetPlayerController::~NetPlayerController() = default;

void NetPlayerController::setEnvironment(Environment environment) {
  const Environment defaults = defaultEnvironment();
  // helloFrame calls these functions without a check, and calling an empty std::function throws,
  // so gaps are filled with the defaults. The port is taken as given.
  if (!environment.deviceModel) environment.deviceModel = defaults.deviceModel;
  if (!environment.macAddress) environment.macAddress = defaults.macAddress;
  if (!environment.deviceId) environment.deviceId = defaults.deviceId;
  m_environment = std::move(environment);
}

// ---------------------------------------------------------------------------
// Session

void NetPlayerController::initSingleton(const std::string& serverAddress, bool isLossless) {
  auto& center = NotificationCenter::defaultCenter();
  // Drops observers left from an earlier session; otherwise each volume or buffer notification
  // would be handled twice.
  removeSessionObservers();
  m_volumeObserver = center.addObserver(this, kVolumeUpdateNotification, nullptr,
                                        [this](const platform::Notification& n) { volumeUpdate(n); });
  m_bufferedObserver = center.addObserver(this, ASBufferedNotification, nullptr,
                                          [this](const platform::Notification& n) { bufferedUpdate(n); });
  m_playoutMode = false;
  m_respondedToServer = false;
  m_connected = false;
  m_socketEverConnected = false;
  m_isLossless = isLossless;
  // The clock starts before the connection is made, so the elapsed time in status frames includes
  // the time spent connecting.
  m_connectionDate = hostNanos();
  m_socket = std::make_unique<platform::net::TcpClientSocket>();
  m_socket->setCallbacks({[this] { socketDidConnect(); },
                          [this](const std::string& data, long) { socketDidRead(data); },
                          [this](long tag) { socketDidWrite(tag); },
                          [this](const std::string& e) { socketWillDisconnect(e); },
                          [this] { socketDidDisconnect(); }});
  m_serverName = serverAddress;
  m_error.clear();
  // A streamer that is still there is kept, as createStreamer does nothing then.
  createStreamer();
  generateHello();
}

void NetPlayerController::disconnect() {
  if (m_streamer) {
    m_streamer->stop();
    m_streamer->killTask();
    destroyStreamer();
  }
  if (m_socket) {
    // Detaching first keeps the close from reaching socketDidDisconnect, which would announce a
    // lost connection.
    m_socket->detach();
    m_socket->disconnect();
    m_socket.reset();
  }
  m_connected = false;
  m_error.clear();
  m_respondedToServer = false;
  removeSessionObservers();
}

void NetPlayerController::removeSessionObservers() {
  auto& center = NotificationCenter::defaultCenter();
  if (m_volumeObserver) center.removeObserver(m_volumeObserver);
  if (m_bufferedObserver) center.removeObserver(m_bufferedObserver);
  // Zero means not registered, so a second call does nothing.
  m_volumeObserver = 0;
  m_bufferedObserver = 0;
}

bool NetPlayerController::isPlaying() const { return m_streamer && m_streamer->isPlaying(); }

void NetPlayerController::connectToServer() {
  logLine("connecting to server :" + m_serverName);
  if (!m_socket) return;
  std::string why;
  if (!m_socket->connectToHost(m_serverName, m_environment.controlPort, &why)) m_error = why;
}

// ---------------------------------------------------------------------------
// Frames

std::string NetPlayerController::helloFrame() const {
  const char* capabilities = m_isLossless ? LOSSLESS_CAPABILITIES_STRING : CAPABILITIES_STRING;
  const size_t capabilitiesSize = m_isLossless ? LOSSLESS_SIZE : LOSSY_SIZE;
  std::string frame(HELO_STRING, 4);
  // A zero holds the place of the length field until the frame is complete; the real length is
  // written at the end.
  PacketUtilities::packN4(frame, 4, 0);
  frame.push_back(static_cast<char>(DEVICE_ID));
  frame.push_back(static_cast<char>(REVISION_ID));
  for (uint8_t b : m_environment.macAddress()) frame.push_back(static_cast<char>(b));
  // The address and identifier go in as raw bytes, in the order the environment gives them.
  for (uint8_t b : m_environment.deviceId()) frame.push_back(static_cast<char>(b));
  frame.push_back(static_cast<char>(EUR_WIFI[0]));
  frame.push_back(static_cast<char>(EUR_WIFI[1]));
  frame.append(EMPTY_SIZE, '\0');
  frame.append(LANGUAGE_STRING, 2);
  frame.append(capabilities, capabilitiesSize);
  frame.append(MODEL_NAME_KEY);
  const bool pad = m_environment.deviceModel().find("iPad") != std::string::npos;
  frame.append(pad ? "iPad" : "iPod", 4);
  // The length leaves out the opcode and the length field itself, which are the first 8 bytes.
  PacketUtilities::packN4(frame, 4, static_cast<uint32_t>(frame.size() - OUTBOUND_HEADER_SIZE));
  return frame;
}

// Builds the fixed 61-byte frame from the streamer's present counters; without a streamer they are
// all 0. Bytes not written below stay zero.
std::string NetPlayerController::statusFrame(const std::string& eventCode, bool withTimestamp) const {
  uint32_t bufferSize = 0;
  uint32_t fullness = 0;
  uint64_t received = 0;
  double progress = 0;
  if (m_streamer) {
    bufferSize = m_streamer->audioBufferSize();
    fullness = m_streamer->audioBufferFillSize();
    // Only the low 32 bits are kept, so the upper half of the 8-byte field is zero and the count
    // starts over after 4 GiB.
    received = m_streamer->bytesReceived() & 0xFFFFFFFFull;
    progress = m_streamer->progress();
  }
  const uint64_t elapsedNanos = hostNanos() - m_connectionDate;
  std::string frame(STAT_FRAME_SIZE, '\0');
  std::memcpy(frame.data(), STAT_STRING, 4);
  // 61 bytes less the 8 of the header: the field holds 53.
  PacketUtilities::packN4(frame, 4, static_cast<uint32_t>(STAT_FRAME_SIZE - OUTBOUND_HEADER_SIZE));
  const std::string code = fourBytes(eventCode);
  std::memcpy(frame.data() + 8, code.data(), 4);
  PacketUtilities::packN4(frame, 15, bufferSize);
  PacketUtilities::packN4(frame, 19, fullness);
  PacketUtilities::packN8(frame, 23, received);
  PacketUtilities::packN2(frame, 31, 0xFFFF);
  // Milliseconds since the session started: 1500000000 ns gives 1500. The 32-bit value wraps after
  // about 49.7 days.
  PacketUtilities::packN4(frame, 33, static_cast<uint32_t>(elapsedNanos / 1000000));
  PacketUtilities::packN4(frame, 37, bufferSize);
  PacketUtilities::packN4(frame, 41, fullness);
  // Whole seconds here and milliseconds at offset 51: a progress of 12.5 gives 12 and 12500.
  PacketUtilities::packN4(frame, 45, static_cast<uint32_t>(progress));
  PacketUtilities::packN4(frame, 51, static_cast<uint32_t>(progress * 1000));
  // Returns to the server the value its last "t" command carried; statuses that do not answer such
  // a command send 0.
  PacketUtilities::packN4(frame, 55, withTimestamp ? m_replayGain : 0);
  return frame;
}

void NetPlayerController::generateHello() {
  if (!m_connected) connectToServer();
  // The hello is handed to the socket at once, without waiting for socketDidConnect.
  sendMessage(helloFrame(), kTagHello);
}

void NetPlayerController::generateStatus(const std::string& eventCode, bool withTimestamp) {
  // std::mutex is not recursive, so nothing called while it is held may come back to
  // generateStatus.
  std::lock_guard lock(m_lock);
  sendMessage(statusFrame(eventCode, withTimestamp), kTagStatus);
}

void NetPlayerController::generateBye() {
  // m_connected stays true until the bye has been written; socketDidWrite clears it.
  if (!m_connected) return;
  std::string frame(BYE_STRING, 4);
  PacketUtilities::packN4(frame, 4, 0);
  sendMessage(frame, kTagBye);
}

void NetPlayerController::sendMessage(const std::string& bytes, long tag) {
  if (m_socket) m_socket->writeData(bytes, tag);
}

// ---------------------------------------------------------------------------
// Socket events

void NetPlayerController::socketDidConnect() {
  m_connected = true;
  m_socketEverConnected = true;
  readNextFrame();
}

void NetPlayerController::readNextFrame() {
  // Drops a partly read frame, so that a new connection starts at a frame boundary.
  m_frames.reset();
  m_socket->readDataToLength(m_frames.bytesWanted(), 0);
}

// The socket hands over exactly the length that was asked for: the reader
// asks for each step of a frame in turn.
void NetPlayerController::socketDidRead(const std::string& data) {
  if (!m_socket) return;
  std::vector<PlayerFrameReader::Frame> frames;
  // Frames completed before the data turned bad are still handled; the connection is closed after
  // them.
  const bool intact = m_frames.feed(data, frames);
  for (const auto& frame : frames) {
    handleFrame(frame.command, frame.payload);
    if (!m_socket) return;  // the session ended meanwhile
  }
  if (!intact) {
    brokenConnection(m_frames.brokenReason());
    return;
  }
  m_socket->readDataToLength(m_frames.bytesWanted(), 0);
}

void NetPlayerController::handleFrame(const std::string& opcode, const std::string& payload) {
  const std::string body = opcode + payload;
  // processSTRM expects the opcode in front of the payload, while processAUDG takes the payload
  // alone.
  if (opcode == "strm") processSTRM(body, body.size());
  if (opcode == "audg") processAUDG(payload);
  if (!m_socket) return;  // the session ended meanwhile
  // The event code is the opcode itself, also for opcodes that nothing here acts on. After a "t"
  // command the server thus gets "STMt" and then "strm".
  generateStatus(opcode);
}

void NetPlayerController::brokenConnection(const std::string& what) {
  // Reported as the disconnection's reason, in its one log line; the loss
  // then takes its usual course (the server object connects again).
  m_brokenReason = "Player protocol: " + what + " from the server; closing the connection";
  m_socket->disconnect();
}

void NetPlayerController::socketDidWrite(long tag) {
  if (tag == kTagBye) m_connected = false;
}

void NetPlayerController::socketWillDisconnect(const std::string& error) {
  if (!m_brokenReason.empty()) {
    logLine(m_brokenReason);
    m_brokenReason.clear();
  } else if (error.empty()) {
    logLine("Player socket disconnecting without error");
  } else {
    logLine("Player socket disconnecting with error: " + error);
  }
  // Only an attempt that never connected leaves an error; a session that was up and then ended
  // does not.
  if (!m_socketEverConnected) m_error = error.empty() ? "Connection failed" : error;
}

void NetPlayerController::socketDidDisconnect() {
  const bool wasSession = m_socketEverConnected;
  if (m_socket) m_socket->detach();
  m_socket.reset();
  m_connected = false;
  m_respondedToServer = false;
  // The streamer and the observers stay in place here; the next initSingleton reuses the one and
  // replaces the others.
  if (!wasSession) {
    // A connection attempt that failed: kept as the error, not reported; the
    // server object's periodic check decides whether to try again.
    return;
  }
  m_error.clear();
  if (m_streamer) {
    m_streamer->stop();
    destroyStreamer();
  }
  removeSessionObservers();
  playerDisconnectedNotify();
}

// ---------------------------------------------------------------------------
// "strm"

void NetPlayerController::processSTRM(const std::string& body, size_t length) {
  // The connection is announced on the first "strm" frame rather than when the socket connects,
  // and once per session, as the flag is cleared only when a session starts or ends.
  if (!m_respondedToServer) {
    playerConnectedNotify();
    m_respondedToServer = true;
  }
  const std::string payload = body.substr(4, length > 4 ? length - 4 : 0);
  if (payload.empty()) {
    logLine("Confused");
    return;
  }
  m_serverCommand = payload[0];
  if (m_serverCommand == 'a' || m_serverCommand == 'p' || m_serverCommand == 't' || m_serverCommand == 'u') {
    // One field, bytes 14 to 17, with a meaning per command: "u" takes it as the start time and
    // "t" sends it back. Other commands leave the last value in place.
    m_replayGain = PacketUtilities::unpackN4(payload, 14);
  }
  if (!m_streamer) createStreamer();
  switch (m_serverCommand) {
    case 's': {
      // The port, the address and the request text are read at fixed offsets below, so a shorter
      // frame is dropped before the streamer is touched.
      if (payload.size() < STRM_HEADER_SIZE) {
        logLine("Short strm frame ignored");
        return;
      }
      generateStatus("STMc");
      generateStatus("STMf");
      // Cleared so that the timer does not report the end of the previous track as "STMu" once the
      // new stream is under way.
      m_playoutMode = false;
      const uint16_t port = PacketUtilities::unpackN2(payload, 18);
      // Four address bytes; a 0 in the first one means that the stream comes from the control
      // server itself.
      const auto* ip = reinterpret_cast<const uint8_t*>(payload.data() + 20);
      const std::string host =
          ip[0] == 0 ? m_serverName : platform::formatText("%d.%d.%d.%d", ip[0], ip[1], ip[2], ip[3]);
      generateStatus("STMh");
      // A new stream replaces one that still runs; its reader stays with its
      // own thread until that thread has ended.
      if (!m_streamer->isIdle()) m_streamer->stop();
      m_streamer->setPort(port);
      m_streamer->setHost(host);
      m_streamer->setRequest(payload.substr(STRM_HEADER_SIZE));
      // The reader gets the opcode too, so each offset in its text is 4 higher than in payload.
      m_streamer->createFileReader(body.substr(0, length));
      // '0' and '2' load the stream but wait for a "u" command; other values let bufferedUpdate
      // start playback.
      if (payload[1] != '0' && payload[1] != '2') {
        // Set before start, so that the buffered notification of this stream finds the right
        // value.
        m_autostart = true;
        m_streamer->start();
        generateStatus("STMt");
      } else {
        m_autostart = false;
        m_streamer->start();
      }
      break;
    }
    case 'p':
      m_streamer->pause();
      generateStatus("STMp");
      break;
    case 'u':
      // A paused stream resumes whatever the interval: a server resuming a
      // group sends one, and answering "STMr" to a stream left paused would
      // report a resume that never happened.
      if (m_streamer->isPaused() || (m_replayGain == 0 && m_streamer->state() != ASPrimed)) {
        m_streamer->unpause();
      } else {
        m_streamer->playBufferWithTime(m_replayGain);
      }
      generateStatus("STMr");
      break;
    case 'q':
      m_streamer->stop();
      generateStatus("STMf");
      break;
    case 'f':
      m_streamer->stop();
      generateStatus("STMf");
      generateStatus("STMp");
      break;
    case 't':
      // The only status that carries the server's timestamp back.
      generateStatus("STMt", true);
      m_respondedToServer = true;
      break;
    case 'a':
      break;
    default:
      logLine("Confused");
      break;
  }
}

// ---------------------------------------------------------------------------
// "audg"

std::optional<double> NetPlayerController::gainOfAudg(const std::string& payload) {
  double gain;
  if (payload.size() >= kAudgNewGainsSize) {
    // Without digital volume control the output stays at full level: the
    // volume is set elsewhere (an amplifier).
    if (payload[8] == 0) return 1.0;
    const uint32_t left = PacketUtilities::unpackN4(payload, kAudgNewGainsOffset);
    const uint32_t right = PacketUtilities::unpackN4(payload, kAudgNewGainsOffset + 4);
    // The louder channel sets the single output gain. In 16.16 format 65536 is full level, so
    // 32768 gives 0.5.
    gain = std::max(left, right) / 65536.0;
  } else if (payload.size() >= kAudgOldGainsSize) {
    const uint32_t left = PacketUtilities::unpackN4(payload, 0);
    const uint32_t right = PacketUtilities::unpackN4(payload, 4);
    // The old scale ends at 128, so 64 gives 0.5. Payloads of 8 to 17 bytes come here.
    gain = std::max(left, right) / 128.0;
  } else {
    return std::nullopt;
  }
  // Gains above full level are cut to 1.
  return std::clamp(gain, 0.0, 1.0);
}

void NetPlayerController::processAUDG(const std::string& payload) {
  // A gain of 0.5 is posted as 50 and comes back to this class through volumeUpdate, the same way
  // as volume changes from elsewhere.
  const auto gain = gainOfAudg(payload);
  if (!gain) {
    logLine("Volume frame too short, ignored");
    return;
  }
  // The volume the player listens for, in percent.
  NotificationCenter::defaultCenter().post(kVolumeUpdateNotification, nullptr, Value(*gain * 100.0));
}

// ---------------------------------------------------------------------------
// The streamer

void NetPlayerController::createStreamer() {
  if (m_streamer) return;
  m_streamer = AudioStreamer::create();
  m_streamer->setVolume(-1);
  m_progressUpdateTimer = platform::Scheduler::main().every(1.0, this, "updateProgress", [this] { updateProgress(); });
  // The observer is bound to this one streamer object, so each new streamer needs its own
  // registration.
  m_statusObserver = NotificationCenter::defaultCenter().addObserver(
      this, ASStatusChangedNotification, m_streamer.get(),
      [this](const platform::Notification& n) { playbackStateChanged(n); });
}

void NetPlayerController::destroyStreamer() {
  if (!m_streamer) return;
  // The observer and the timer go first, so that the stop below is not reported to the server as a
  // state change.
  NotificationCenter::defaultCenter().removeObserver(m_statusObserver);
  m_statusObserver = 0;
  platform::Scheduler::main().cancel(m_progressUpdateTimer);
  m_progressUpdateTimer = 0;
  // Its thread may hold it a little longer; it is stopped by now.
  m_streamer->stop();
  m_streamer.reset();
}

bool NetPlayerController::isCurrentStream(const platform::Notification& n) const {
  // The pointer alone is not enough: a new streamer may get the address of a freed one, and one
  // streamer plays several streams in turn. The id and the serial sort out late notifications.
  if (!m_streamer || n.object != m_streamer.get() || !n.userInfo.is_object()) return false;
  const Value& info = n.userInfo;
  return info.value("streamer", uint64_t{0}) == m_streamer->streamerId() &&
         info.value("stream", uint64_t{0}) == m_streamer->streamSerial();
}

void NetPlayerController::playbackStateChanged(const platform::Notification& n) {
  if (!isCurrentStream(n)) return;
  const int state = n.userInfo.value("state", -1);
  const int reason = n.userInfo.value("stopReason", 0);
  if (state == ASIdle) {
    // A stop the server asked for ("q", "f", a new stream) is no decoder
    // done: the server would take "STMd" as the cue to send the next track.
    if (reason == ASStopRequested) return;
    generateStatus("STMd");
    // Data has ended but buffers may still play; updateProgress turns this flag into a single
    // "STMu" when the streamer is idle.
    m_playoutMode = true;
  } else if (state == ASPlaying) {
    generateStatus("STMe");
    generateStatus("STMs");
  } else if ((state == ASStopping || state == ASStopped) && reason == ASStopError) {
    // The failed streamer is replaced before the statuses go out, so they carry the counters of
    // the new one and the next command finds it ready.
    destroyStreamer();
    createStreamer();
    generateStatus("STMn");
    generateStatus("STMd");
  }
}

void NetPlayerController::updateProgress() {
  if (!m_streamer) return;
  // The last buffers play after the data has ended: the elapsed time goes on
  // to the end.
  if (m_streamer->isPlaying() || m_streamer->isPlayingOut()) {
    generateStatus("STMt");
  } else if (m_streamer->isPaused()) {
    generateStatus("STMp");
  } else if (m_streamer->isIdle() && m_playoutMode) {
    generateStatus("STMu");
    m_playoutMode = false;
  }
}

void NetPlayerController::bufferedUpdate(const platform::Notification& n) {
  if (!isCurrentStream(n)) return;
  // Sent whether or not playback starts by itself; without autostart the server answers it with a
  // command of its own choice.
  generateStatus("STMl");
  if (m_autostart) m_streamer->playBufferWithTime(0);
}

void NetPlayerController::volumeUpdate(const platform::Notification& n) {
  if (!m_streamer) return;
  const Value& info = n.userInfo;
  // Takes a bare number or an object with a numeric "volume"; anything else leaves the volume as
  // it is.
  if (info.is_number()) {
    m_streamer->setVolume(info.get<double>());
  } else if (info.is_object() && info.contains("volume") && info["volume"].is_number()) {
    m_streamer->setVolume(info["volume"].get<double>());
  }
}

void NetPlayerController::playerConnectedNotify() {
  // Posted through the main thread helper, so observers run in the main thread's context.
  platform::performOnMain([] { NotificationCenter::defaultCenter().post(kPlayerConnectedNotification); });
}

void NetPlayerController::playerDisconnectedNotify() {
  platform::performOnMain([] { NotificationCenter::defaultCenter().post(kPlayerDisconnectedNotification); });
}

}  // namespace yarvo
