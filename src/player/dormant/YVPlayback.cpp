/*
 * Turns server frames into calls on the decoder and the audio stream, and turns the decoder's
 * state back into status events. A "strm" start drops the old stream, starts the decoder, stores
 * its settings and connects; from then on the timer callback refills the decoder, resumes it and
 * then the audio, and reports what changed. The m_sent flags carry what was already reported or
 * resumed from one tick to the next, so frame handlers set or clear them to steer the timer.
 * m_stream is null whenever there is no stream, and several decisions depend on that.
 */
#include "player/dormant/YVPlayback.h"

#include <algorithm>

#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/ValueAccess.h"
#include "player/dormant/YVPlayerProto.h"
#include "player/dormant/YVPlayerProtoCodec.h"
#include "server/discovery/PlayerProtoPacking.h"

namespace yarvo {

using platform::formatText;
using platform::logLine;
using platform::Scheduler;

namespace {

// Bits of the decoder's "decodeState" and "audioState".
constexpr uint32_t kDecodeRunning = 0x1;
constexpr uint32_t kDecodeUnderrun = 0x2;
constexpr uint32_t kDecodeStreamUnderrun = 0x4;
constexpr uint32_t kDecodeError = 0x8;
constexpr uint32_t kAudioUnderrun = 0x2;
constexpr uint32_t kAudioPaused = 0x20;

// Bytes that must be exceeded before the decoder is resumed, for every mode but 'o', which uses
// the server's own threshold.
constexpr uint32_t kDefaultThreshold = 2048;
constexpr double kRefillBelow = 0.8;
constexpr uint32_t kMinOutputTime = 50;
constexpr uint32_t kHeartbeatMillis = 1000;

constexpr char kTimer[] = "_timerCallback";
constexpr char kLocalPause[] = "localPauseTimer";
constexpr char kLocalStop[] = "localStopTimer";

// A missing field reads as 0, as does a message that is no object, so callers cannot tell an
// absent field from a zero one. Where that matters, _audg for instance, they test contains()
// themselves.
uint32_t u(const Value& message, const char* key) {
  return message.is_object() && message.contains(key) ? unsignedValueOf(message[key]) : 0;
}

std::string describe(const Value& message, const char* key) {
  return message.is_object() && message.contains(key) ? descriptionOf(message[key]).value_or("(null)") : "(null)";
}

// Keeps the result a valid index into the 101 entries of kGainTable: -5 gives 0, 130 gives 100.
int clampedVolume(int volume) { return std::clamp(volume, 0, 100); }

}  // namespace

// One gain per volume 0 to 99, then the top gain once more for volume 100,
// so that every volume of 0 to 100 has its entry.
const std::array<uint32_t, 101> YVPlayback::kGainTable = {
    16,    18,    22,    26,    31,    36,    43,    51,    61,    72,    85,    101,   120,   142,   168,
    200,   237,   281,   333,   395,   468,   555,   658,   781,   926,   980,   1037,  1098,  1162,  1230,
    1302,  1378,  1458,  1543,  1634,  1729,  1830,  1937,  2050,  2048,  2304,  2304,  2560,  2816,  2816,
    3072,  3328,  3328,  3584,  3840,  4096,  4352,  4608,  4864,  5120,  5376,  5632,  6144,  6400,  6656,
    7168,  7680,  7936,  8448,  8960,  9472,  9984,  10752, 11264, 12032, 12544, 13312, 14080, 14848, 15872,
    16640, 17664, 18688, 19968, 20992, 22272, 23552, 24832, 26368, 27904, 29696, 31232, 33024, 35072, 37120,
    39424, 41728, 44032, 46592, 49408, 52224, 55296, 58624, 61952, 65536, 65536};

YVPlayback::YVPlayback(std::shared_ptr<YVPlayerProto> playerproto, std::shared_ptr<YVSPDecode> decoder,
                       std::shared_ptr<YVSPStreamFactory> streams)
    : m_playerproto(std::move(playerproto)), m_decoder(std::move(decoder)), m_streams(std::move(streams)) {
  // The client and the scheduler now hold callbacks bound to this object. Each subscription made
  // here needs its counterpart in the destructor.
  m_playerproto->setStatusPacketCallback(&YVPlayback::playbackStatusCallback, this);
  m_playerproto->subscribeToOpcode("strm", this, &YVPlayback::_strm);
  m_playerproto->subscribeToOpcode("cont", this, &YVPlayback::_cont);
  m_playerproto->subscribeToOpcode("audg", this, &YVPlayback::_audg);
  m_playerproto->subscribeToOpcode("aude", this, &YVPlayback::_aude);
  m_timer = Scheduler::main().every(kTimerInterval, this, kTimer, [this] { _timerCallback(); });
  m_decoder->initAudio();
}

YVPlayback::~YVPlayback() {
  // The timer callbacks capture this, so none may stay pending beyond this point.
  Scheduler::main().cancelAll(static_cast<const platform::Trackable*>(this));
  m_playerproto->unSubscribeToOpcode("strm", this, &YVPlayback::_strm);
  m_playerproto->unSubscribeToOpcode("cont", this, &YVPlayback::_cont);
  m_playerproto->unSubscribeToOpcode("audg", this, &YVPlayback::_audg);
  m_playerproto->unSubscribeToOpcode("aude", this, &YVPlayback::_aude);
  // The client's status callback falls back to its own once this is gone.
  if (auto stream = std::move(m_stream)) stream->disconnectStream();
}

bool YVPlayback::timerRunning() const { return Scheduler::main().isPending(m_timer); }

// --- statuses ---

Value YVPlayback::playbackStatusCallback(const Value& event, const Value& timestamp) {
  // Without a decoder status the dictionary starts out empty, and the fields below are still
  // filled in.
  Value status = m_decoder->status().value_or(Value::object());
  if (!status.is_object()) status = Value::object();
  status["opcode"] = "STAT";
  status["event"] = event;
  status["serverTimestamp"] = timestamp;
  status["isStreaming"] = m_stream != nullptr;
  status["isLooping"] = m_isLooping;
  status["signalStrength"] = m_signalStrength;
  return status;
}

void YVPlayback::sendStatus(Value status, const std::string& event, const Value& serverTimestamp) {
  if (!status.is_object()) status = Value::object();
  status["opcode"] = "STAT";
  status["event"] = event;
  status["serverTimestamp"] = serverTimestamp;
  status["signalStrength"] = m_signalStrength;
  m_playerproto->send(status);
  // Any status sent through here restarts the heartbeat interval, so "STMt" from the timer comes
  // only after a quiet spell.
  m_statusTimestamp = getTicks();
}

void YVPlayback::status(const std::string& event, const Value& serverTimestamp) {
  // Asks the decoder for a fresh status. The timer callback calls sendStatus with its own snapshot
  // instead, so that the events of one tick describe the state they were decided on.
  sendStatus(m_decoder->status().value_or(Value::object()), event, serverTimestamp);
}

void YVPlayback::clearSentFlags() {
  m_sentResume = false;
  m_sentResumeDecoder = false;
  m_sentDecoderFullEvent = false;
  m_sentDecoderUnderrunEvent = false;
  m_sentOutputUnderrunEvent = false;
  m_sentAudioUnderrunEvent = false;
}

// --- frames ---

bool YVPlayback::_strm(const Value& message) {
  const uint32_t command = u(message, "command");
  // The "replayGain" field has a different use per command: a gain for 's', an interval for 'a',
  // 'p' and 'u', and for 't' the value that is echoed as the server timestamp.
  const uint32_t interval = u(message, "replayGain");
  switch (command) {
    case 'f':
      m_decoder->flush();
      _streamDisconnect(-1, true);
      break;
    case 'a':
      m_decoder->skipAhead(interval);
      break;
    case 'p':
      // A pause or stop from the server replaces a local one still waiting; otherwise the local
      // timer would act again up to 0.4 s later.
      _stopPauseAndStopTimers();
      _pauseInternal(interval);
      break;
    case 'q':
      _stopPauseAndStopTimers();
      stopInternal();
      break;
    case 'r':
      break;
    case 's': {
      // The order matters: the old stream is dropped and reported before the decoder starts anew,
      // and the request, the settings and the cleared flags are in place before _streamConnect,
      // since streamWriteHeader sends m_header and the next tick reads the rest.
      _streamDisconnect(-1, true);
      YVSPDecode::StartParameters start;
      start.mode = static_cast<uint8_t>(u(message, "mode"));
      start.transitionType = static_cast<uint8_t>(u(message, "transitionType"));
      start.transitionPeriod = static_cast<uint8_t>(u(message, "transitionPeriod"));
      start.replayGain = interval;
      start.outputThreshold = static_cast<uint8_t>(u(message, "outputThreshold"));
      // Only the low two bits of the flags count here: 0x06 gives 2.
      start.polarityInversion = static_cast<uint8_t>(u(message, "flags") & 3);
      start.pcmSampleSize = static_cast<uint8_t>(u(message, "pcmSampleSize"));
      start.pcmSampleRate = static_cast<uint8_t>(u(message, "pcmSampleRate"));
      start.pcmChannels = static_cast<uint8_t>(u(message, "pcmChannels"));
      start.pcmEndianness = static_cast<uint8_t>(u(message, "pcmEndianness"));
      m_decoder->start(start);
      m_mode = start.mode;
      m_header = message.is_object() && message.contains("header")
                     ? YVPlayerProtoCodec::bytesOf(message["header"]).value_or("")
                     : std::string();
      m_autostart = static_cast<char>(u(message, "autostart"));
      m_threshold = u(message, "threshold");
      clearSentFlags();
      m_isLooping = false;
      const uint32_t serverIp = u(message, "serverIp");
      // An address of 0 means the server this client is connected to.
      _streamConnect(serverIp != 0 ? serverIp : m_playerproto->getServerIp(),
                     static_cast<uint16_t>(u(message, "serverPort")));
      break;
    }
    case 't':
      status("STMt", interval);
      break;
    case 'u':
      m_decoder->resumeAudio(interval);
      // Both flags are set because the server has started the audio itself: the timer must neither
      // resume it again nor report "STMl".
      m_sentResume = true;
      m_sentDecoderFullEvent = true;
      status("STMr");
      break;
    default:
      break;
  }
  return true;
}

bool YVPlayback::_cont(const Value& message) {
  if (u(message, "loop") == 1) {
    m_isLooping = true;
    if (m_stream) m_stream->markLoop();
  }
  if (const uint32_t interval = u(message, "icyMetaInterval"); interval != 0 && m_stream) {
    m_stream->icyMetaInterval(interval);
  }
  if (const uint32_t length = u(message, "guid_len"); length != 0) {
    m_decoder->setGuid(stringForKey(message, "guid").value_or(""), length);
  }
  // '2' becomes '0' and everything else becomes '1', the two values the timer accepts for resuming
  // the decoder. A start with '2' or '3' therefore keeps the decoder waiting until this frame
  // arrives.
  m_autostart = m_autostart == '2' ? '0' : '1';
  return false;
}

bool YVPlayback::_aude(const Value& message) {
  m_decoder->audioEnable(u(message, "enable"));
  return false;
}

bool YVPlayback::_audg(const Value& message) {
  const uint32_t left = u(message, "gainL");
  const uint32_t right = u(message, "gainR");
  logLine(formatText("gain %u %u, volume %d", left, right, translateServerGain(left)));
  // A frame that carries a number other than the local one is dropped before it touches the timers
  // or the gain. One without a number, such as setVolume builds, is applied.
  if (message.is_object() && message.contains("sequenceNumber") &&
      !isSequenceNumberInSync(u(message, "sequenceNumber"))) {
    return true;
  }
  _stopPauseAndStopTimers();
  m_decoder->audioGainLeft(left, right);
  return false;
}

int YVPlayback::translateServerGain(uint32_t gain) {
  // For a gain of 100 the loop stops at index 11, where the entry is 101 and the one before is 85.
  // A gain of 0 gives 0, and 70000 exceeds every entry and gives 98.
  for (int i = 0; i <= 98; ++i) {
    const uint32_t previous = i == 0 ? 0 : kGainTable[static_cast<size_t>(i - 1)];
    if (kGainTable[static_cast<size_t>(i)] > gain && previous <= gain) return i;
  }
  return 98;
}

// --- volume, capture, looped files ---

void YVPlayback::setVolume(int volume) {
  m_volume = clampedVolume(volume);
  const uint32_t gain = kGainTable[static_cast<size_t>(m_volume)];
  // Goes through the frame handler, so a local volume change also cancels a waiting local pause or
  // stop.
  _audg(Value{{"gainL", gain}, {"gainR", gain}});
}

void YVPlayback::setCaptureVolume(int volume) {
  m_captureVolume = clampedVolume(volume);
  // In other modes the volume is only stored; setCapturePlayMode applies it when "play" is chosen.
  if (m_capturePlayMode == "play") {
    const uint32_t gain = kGainTable[static_cast<size_t>(m_captureVolume)];
    m_decoder->captureGainLeft(gain, gain);
  }
}

void YVPlayback::setCapturePlayMode(const std::optional<std::string>& mode) {
  m_capturePlayMode = mode;
  if (!mode) {
    _setSource("off");
    return;
  }
  // The source changes first, so capture is already on when its gain is set. Modes other than
  // "play" get a gain of 0.
  _setSource("capture");
  const uint32_t gain = *mode == "play" ? kGainTable[static_cast<size_t>(m_captureVolume)] : 0;
  m_decoder->captureGainLeft(gain, gain);
}

void YVPlayback::_setSource(const std::string& source) {
  logLine("source=" + source);
  // Capture is switched only on a real change of source, so choosing "capture" twice does not stop
  // the decoder again. Entering it stops the decoder first; leaving it for any other source ends
  // the capture.
  if (m_source == "capture" && source != "capture") m_decoder->capture(false);
  if (source == "capture" && m_source != "capture") {
    m_decoder->stop();
    m_decoder->capture(true);
  }
  m_source = source;
}

void YVPlayback::playFileInLoop(const std::string& file) {
  logLine("loop file " + file);
  _setSource(file);
  _streamDisconnect(-1, true);
  // Without a factory m_stream stays null, and the decoder is started all the same.
  m_stream = m_streams ? m_streams->loadLoop(file) : nullptr;
  YVSPDecode::StartParameters start;
  start.mode = 'm';
  m_decoder->start(start);
  m_decoder->resumeDecoder();
  // The decoder was resumed directly, so the timer must not do it again. With autostart '1' and
  // m_sentResume cleared, the audio itself is left for the timer to start.
  m_sentResumeDecoder = true;
  m_autostart = '1';
  m_threshold = 0;
  m_sentResume = false;
}

// --- sequence numbers and local timers ---

bool YVPlayback::isSequenceNumberInSync(uint32_t serverSequenceNumber) const {
  if (serverSequenceNumber == m_sequenceNumber) return true;
  logLine(formatText("server sequence # out of sync. server: %d  local: %d", static_cast<int>(serverSequenceNumber),
                     static_cast<int>(m_sequenceNumber)));
  return false;
}

bool YVPlayback::isLocalPauseOrStopTimeoutActive() const {
  return Scheduler::main().isPending(m_localPauseTimer) || Scheduler::main().isPending(m_localStopTimer);
}

void YVPlayback::startLocalPauseTimeout() {
  // Starting it again replaces the pending pause, so the 0.4 s count from the last call.
  m_localPauseTimer = Scheduler::main().performAfterCancellingPrevious(this, kLocalPause, kLocalTimeout, [this] {
    // The id goes back to 0, meaning no timer, before the pause runs, as this call is no longer
    // pending.
    m_localPauseTimer = 0;
    _pauseInternal(0);
  });
}

void YVPlayback::startLocalStopTimeout() {
  m_localStopTimer = Scheduler::main().performAfterCancellingPrevious(this, kLocalStop, kLocalTimeout, [this] {
    m_localStopTimer = 0;
    stopInternal();
  });
}

void YVPlayback::_stopPauseAndStopTimers() {
  logLine("stopping local pause timer");
  Scheduler::main().cancel(m_localPauseTimer);
  Scheduler::main().cancel(m_localStopTimer);
  m_localPauseTimer = 0;
  m_localStopTimer = 0;
}

// --- stopping and pausing ---

void YVPlayback::stopInternal() {
  // While capturing, the decoder and the source are left alone, and only the stream and the track
  // count are cleared.
  if (m_source != "capture") {
    m_decoder->stop();
    _setSource("off");
  }
  _streamDisconnect(-1, true);
  // The next track is noticed by a decoder count above this one, so counting starts over here.
  m_tracksStarted = 0;
  Scheduler::main().cancel(m_localStopTimer);
  m_localStopTimer = 0;
}

void YVPlayback::_pauseInternal(uint32_t interval) {
  m_decoder->pauseAudio(interval);
  // Only a pause without an interval is reported as "STMp"; a timed one passes without a status.
  if (interval == 0) status("STMp");
  Scheduler::main().cancel(m_localPauseTimer);
  m_localPauseTimer = 0;
}

void YVPlayback::stop() {
  m_decoder->stop();
  Scheduler::main().cancel(m_timer);
  // The timer is created only in the constructor, so the watch does not run again after this.
  m_timer = 0;
  _setSource("off");
}

// --- the audio stream ---

void YVPlayback::_streamConnect(uint32_t serverIp, uint16_t port) {
  _setSource("stream");
  m_stream = m_streams ? m_streams->connect(serverIp, port, *this) : nullptr;
  status("STMc");
}

void YVPlayback::_streamDisconnect(int reason, bool flush) {
  // m_stream is emptied before the stream is told to disconnect. If closing led back here through
  // streamReadClose, there would be no stream left to disconnect a second time, while the local
  // pointer keeps the object alive until the call returns.
  if (auto stream = std::move(m_stream)) {
    logLine("disconnect streambuf");
    stream->disconnectStream();
  }
  // The reason is sent only in "DSCO"; the flush path ignores it, which is why its callers pass
  // -1.
  if (!flush) {
    m_playerproto->send(Value{{"opcode", "DSCO"}, {"reason", reason}});
    return;
  }
  // The stream was dropped above: nothing is left to flush but the report.
  logLine("flush streambuf");
  status("STMf");
}

void YVPlayback::streamRead(YVSPStream&, const std::string&) {}

void YVPlayback::streamWrite(YVSPStream&, size_t) {}

void YVPlayback::streamWriteHeader(YVSPStream& stream, const std::optional<std::string>& error) {
  if (error) {
    logLine("write error: " + *error);
    _streamDisconnect(1, false);
    return;
  }
  stream.writeData(m_header);
}

void YVPlayback::streamReadClose(YVSPStream&, const std::optional<std::string>& error, bool flag) {
  if (error) {
    logLine("read error: " + *error);
    _streamDisconnect(1, false);
    return;
  }
  // Reason 1 is kept for errors, above and in streamWriteHeader; a close without error gives 2 or
  // 0 by the flag.
  _streamDisconnect(flag ? 2 : 0, false);
}

void YVPlayback::_streamHttpHeaders(const std::string& headers) {
  m_playerproto->send(Value{{"opcode", "RESP"}, {"headers", YVPlayerProtoCodec::bytesValue(headers)}});
}

// --- the 0.1 s watch ---

void YVPlayback::_timerCallback() {
  const std::optional<Value> current = m_decoder->status();
  // Without a status the whole tick is skipped, including the packet the decoder may have queued.
  if (!current || !current->is_object()) return;
  const Value& s = *current;
  const uint32_t decodeState = u(s, "decodeState");
  const uint32_t audioState = u(s, "audioState");
  const uint32_t decodeFull = u(s, "decodeFull");
  const uint32_t decodeSize = u(s, "decodeSize");
  const uint32_t tracksStarted = u(s, "tracksStarted");
  const uint32_t bytesReceived = u(s, "bytesReceivedL");
  const uint32_t outputTime = u(s, "outputTime");

  // 1. Keep the decoder's buffer fed.
  if (m_stream && decodeSize > 0 && static_cast<double>(decodeFull) / decodeSize < kRefillBelow) m_stream->readData();

  // 2. Decode underrun: the track is decoded (or failed).
  if (decodeState & (kDecodeUnderrun | kDecodeStreamUnderrun)) {
    // "STMn" goes out before "STMd", and only on the first tick of an underrun. With a stream,
    // failure needs both the stream underrun and the error bit: 0xC is a failure, 0xA is not.
    // Without a stream the error bit is enough.
    if (!m_sentDecoderUnderrunEvent) {
      const bool failed = m_stream ? (decodeState & kDecodeStreamUnderrun) && (decodeState & kDecodeError)
                                   : (decodeState & kDecodeError) != 0;
      if (failed) sendStatus(s, "STMn", Value());
    }
    logLine("status DECODE UNDERRUN");
    sendStatus(s, "STMd", Value());
    // Set before step 3, which uses it in this same tick to tell a track that has played out from
    // one that is starved.
    m_sentDecoderUnderrunEvent = true;
    m_sentDecoderFullEvent = false;
    m_decoder->songEnded();
  } else {
    m_sentDecoderUnderrunEvent = false;
  }

  // 3. Audio underrun: played out after the decoder ran dry, or starved.
  if (audioState & kAudioUnderrun) {
    // With decoding finished, silence means the end: the decoder stops and "STMu" is sent.
    // Otherwise the stream is too slow, so the audio is paused and "STMo" is sent. Each is sent
    // once until the underrun bit clears.
    if (m_sentDecoderUnderrunEvent) {
      if (!m_sentAudioUnderrunEvent) {
        logLine("status AUDIO UNDERRUN");
        m_decoder->stop();
        sendStatus(s, "STMu", Value());
        m_sentAudioUnderrunEvent = true;
      }
    } else if (!m_sentOutputUnderrunEvent && m_stream) {
      logLine("status OUTPUT UNDERRUN");
      m_decoder->pauseAudio(0);
      sendStatus(s, "STMo", Value());
      m_sentOutputUnderrunEvent = true;
    }
  } else {
    m_sentAudioUnderrunEvent = false;
    m_sentOutputUnderrunEvent = false;
  }

  // 4. A new track started playing.
  if ((decodeState & kDecodeRunning) && !(audioState & kAudioPaused) && tracksStarted > m_tracksStarted) {
    logLine("status TRACK STARTED");
    sendStatus(s, "STMs", Value());
    m_tracksStarted = tracksStarted;
  }

  // 5. Enough buffered: the decoder may run.
  const uint32_t threshold = m_mode == 'o' ? m_threshold : kDefaultThreshold;
  // The comparison is strict: with the default, 2048 bytes still wait and 2049 resume. The flag
  // prevents a second resume before the decoder shows itself as running.
  if (decodeFull > threshold && (m_autostart == '0' || m_autostart == '1') && !(decodeState & kDecodeRunning) &&
      !(audioState & kAudioPaused) && !m_sentResumeDecoder) {
    logLine(formatText("resume decoder, %d bytes buffered, decode threshold %d", static_cast<int>(decodeFull),
                       static_cast<int>(threshold)));
    m_decoder->resumeDecoder();
    m_sentResumeDecoder = true;
  }

  // 6. Before the first track: start the audio, or tell the server the buffer is full.
  if (!(audioState & kAudioPaused) && m_tracksStarted == 0 && (bytesReceived > threshold || !m_stream) &&
      outputTime > kMinOutputTime) {
    // With autostart '1' the audio starts here. Otherwise the server hears "STMl" once, and the
    // audio waits for its 'u' command.
    if (m_autostart == '1' && !m_sentResume) {
      logLine("resume audio bytesReceivedL=" + describe(s, "bytesReceivedL") + " outputTime=" +
              describe(s, "outputTime") + formatText(" threshold=%d", static_cast<int>(threshold)));
      m_decoder->resumeAudio(0);
      m_sentResume = true;
      // Without this the next tick would find m_sentResume set, take the other branch and report
      // "STMl" for audio already resumed.
      m_sentDecoderFullEvent = true;
    } else if (!m_sentDecoderFullEvent) {
      logLine("status FULL");
      sendStatus(s, "STMl", Value());
      m_sentDecoderFullEvent = true;
    }
  }

  // 7. The heartbeat while decoding.
  if ((decodeState & kDecodeRunning) && static_cast<uint32_t>(getTicks() - m_statusTimestamp) > kHeartbeatMillis) {
    sendStatus(s, "STMt", Value());
  }

  // 8. A frame the decoder wants sent.
  if (auto packet = m_decoder->dequeuePacket()) m_playerproto->send(*packet);
}

}  // namespace yarvo
