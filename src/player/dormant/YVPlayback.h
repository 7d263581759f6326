#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Scheduler.h"
#include "platform/foundation/Trackable.h"
#include "platform/foundation/Value.h"
#include "player/dormant/YVSPDecode.h"
#include "player/dormant/YVSPStream.h"

namespace yarvo {

class YVPlayerProto;

// The playback handler of the dormant player-protocol client: subscribed
// to the server's "strm", "cont", "audg" and "aude" frames, it drives a
// decoder (YVSPDecode) and an audio stream (YVSPStream), builds the status
// dictionaries of its client, and watches the decoder every 0.1 s to send
// the status events the server waits for (track started, buffer full,
// underruns, the heartbeat).
//
// The decoder and the streams come from outside; no class of the
// application provides them, and nothing creates a handler. Main thread
// only. It lives until stop() or its destruction, which leave no timer
// behind and give the client its own status callback back.
class YVPlayback final : public platform::Trackable, public YVSPStreamDelegate {
 public:
  static constexpr double kTimerInterval = 0.1;
  static constexpr double kLocalTimeout = 0.4;
  // Output gain by volume 0 to 100.
  static const std::array<uint32_t, 101> kGainTable;

  // initWithPlayerProto: with the decoder and the source of streams.
  YVPlayback(std::shared_ptr<YVPlayerProto> playerproto, std::shared_ptr<YVSPDecode> decoder,
             std::shared_ptr<YVSPStreamFactory> streams);
  ~YVPlayback() override;
  YVPlayback(const YVPlayback&) = delete;
  YVPlayback& operator=(const YVPlayback&) = delete;

  // Stops the decoder and the timer; the source is "off".
  void stop();
  void pause() { _pauseInternal(0); }

  // 0 to 100 (clamped): the table's gain for both channels.
  void setVolume(int volume);
  int getVolume() const { return m_volume; }
  void setCaptureVolume(int volume);
  // "play" or another mode: the capture source, heard or muted; nothing:
  // the source is "off".
  void setCapturePlayMode(const std::optional<std::string>& mode);
  void playFileInLoop(const std::string& file);

  void incrementSequenceNumber() { ++m_sequenceNumber; }
  uint32_t getCurrentSequenceNumber() const { return m_sequenceNumber; }
  // Logs a mismatch.
  bool isSequenceNumberInSync(uint32_t serverSequenceNumber) const;

  bool isLocalPauseOrStopTimeoutActive() const;
  // One-shot 0.4 s timers: a pause, and a stop.
  void startLocalPauseTimeout();
  void startLocalStopTimeout();

  // The volume index of a server gain: the first index from 0 to 98 whose
  // table entry exceeds the gain while the one before (0 before index 0)
  // does not; 98 when none does.
  static int translateServerGain(uint32_t gain);

  // The status dictionary of the client: the decoder's status with
  // "opcode", "event", "serverTimestamp", "isStreaming", "isLooping" and
  // "signalStrength".
  Value playbackStatusCallback(const Value& event, const Value& timestamp);
  // Completes a status dictionary, sends it and notes when.
  void sendStatus(Value status, const std::string& event, const Value& serverTimestamp);

  // Frame handlers (answer whether the frame needs no status of its own).
  bool _strm(const Value& message);
  bool _cont(const Value& message);
  bool _aude(const Value& message);
  bool _audg(const Value& message);

  // The stream's reports.
  void streamRead(YVSPStream& stream, const std::string& bytes) override;
  void streamWrite(YVSPStream& stream, size_t bytesWritten) override;
  void streamReadClose(YVSPStream& stream, const std::optional<std::string>& error, bool flag) override;
  void streamWriteHeader(YVSPStream& stream, const std::optional<std::string>& error) override;

  // Sends the server's HTTP response headers ("RESP"); nothing calls it.
  void _streamHttpHeaders(const std::string& headers);

  // For tests.
  const std::string& source() const { return m_source; }
  bool isLooping() const { return m_isLooping; }
  bool hasStream() const { return m_stream != nullptr; }
  bool timerRunning() const;
  void setSignalStrength(uint32_t strength) { m_signalStrength = strength; }

 private:
  void _timerCallback();
  void stopInternal();
  void _pauseInternal(uint32_t interval);
  void _stopPauseAndStopTimers();
  void _setSource(const std::string& source);
  void _streamConnect(uint32_t serverIp, uint16_t port);
  void _streamDisconnect(int reason, bool flush);
  // A status of the decoder's current state.
  void status(const std::string& event, const Value& serverTimestamp = Value());
  void clearSentFlags();

  std::shared_ptr<YVPlayerProto> m_playerproto;
  std::shared_ptr<YVSPDecode> m_decoder;
  std::shared_ptr<YVSPStreamFactory> m_streams;
  std::shared_ptr<YVSPStream> m_stream;
  std::string m_header;  // the HTTP request of the last "strm" 's'
  std::string m_source = "off";
  bool m_isLooping = false;
  uint32_t m_signalStrength = 0xFFFF;  // none measured: a wired device
  uint32_t m_sequenceNumber = 1;
  uint8_t m_mode = 0;
  uint32_t m_threshold = 0;
  uint32_t m_tracksStarted = 0;
  uint32_t m_statusTimestamp = 0;  // tick of the last status sent
  bool m_sentResume = false;
  bool m_sentResumeDecoder = false;
  bool m_sentDecoderFullEvent = false;
  bool m_sentDecoderUnderrunEvent = false;
  bool m_sentOutputUnderrunEvent = false;
  bool m_sentAudioUnderrunEvent = false;
  char m_autostart = 0;
  int m_volume = 0;
  int m_captureVolume = 0;
  std::optional<std::string> m_capturePlayMode;
  platform::Scheduler::CallId m_timer = 0;
  platform::Scheduler::CallId m_localPauseTimer = 0;
  platform::Scheduler::CallId m_localStopTimer = 0;
};

}  // namespace yarvo
