/*
 * Lets a test play both the hardware and the network: commands land as text in vectors, in call
 * order, and the test compares whole sequences. The decoder's log is emptied by each take(), so an
 * expectation covers what happened since the one before, while the logs of the streams and the
 * factory only grow. The factory hands out a fresh stream each time and keeps the newest in reach,
 * so that the test can raise stream events through its delegate.
 */
#pragma once

// Doubles for the decoder and the audio streams the dormant playback
// handler drives: they record every call as a line of text, and the test
// scripts the decoder's status and queued frames.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "player/dormant/YVSPDecode.h"
#include "player/dormant/YVSPStream.h"

namespace yarvo::test {

// The two polling methods, status and dequeuePacket, leave no line in the log, so a tick that
// commands nothing compares equal to an empty list.
class RecordingDecoder final : public YVSPDecode {
 public:
  // A status with every field a status frame needs; the test changes it.
  static Value idleStatus() {
    return Value{{"decodeState", 0},  {"audioState", 0},  {"decodeFull", 0},     {"decodeSize", 10000},
                 {"tracksStarted", 0}, {"bytesReceivedL", 0}, {"outputTime", 0}, {"outputSize", 4096},
                 {"outputFull", 0},    {"elapsed", 0}};
  }

  void initAudio() override { calls.push_back("initAudio"); }
  std::optional<Value> status() override { return currentStatus; }
  void start(const StartParameters& p) override {
    // The mode and the four pcm values are written as characters, the rest as decimal numbers, so
    // a character '0' in transitionType reads 48. Zero pcm values stay in the text as NUL
    // characters, which a comparison has to include.
    calls.push_back("start " + std::string(1, static_cast<char>(p.mode)) + " " + std::to_string(p.transitionType) +
                    " " + std::to_string(p.transitionPeriod) + " " + std::to_string(p.replayGain) + " " +
                    std::to_string(p.outputThreshold) + " " + std::to_string(p.polarityInversion) + " " +
                    std::string{static_cast<char>(p.pcmSampleSize), static_cast<char>(p.pcmSampleRate),
                                static_cast<char>(p.pcmChannels), static_cast<char>(p.pcmEndianness)});
  }
  void stop() override { calls.push_back("stop"); }
  void flush() override { calls.push_back("flush"); }
  void skipAhead(uint32_t interval) override { calls.push_back("skipAhead " + std::to_string(interval)); }
  void pauseAudio(uint32_t interval) override { calls.push_back("pauseAudio " + std::to_string(interval)); }
  void resumeAudio(uint32_t interval) override { calls.push_back("resumeAudio " + std::to_string(interval)); }
  void resumeDecoder() override { calls.push_back("resumeDecoder"); }
  void songEnded() override { calls.push_back("songEnded"); }
  void audioEnable(uint32_t enable) override { calls.push_back("audioEnable " + std::to_string(enable)); }
  void audioGainLeft(uint32_t left, uint32_t right) override {
    calls.push_back("audioGain " + std::to_string(left) + " " + std::to_string(right));
  }
  void capture(bool on) override { calls.push_back(on ? "capture on" : "capture off"); }
  void captureGainLeft(uint32_t left, uint32_t right) override {
    calls.push_back("captureGain " + std::to_string(left) + " " + std::to_string(right));
  }
  void setGuid(const std::string& guid, uint32_t length) override {
    calls.push_back("setGuid " + guid + " " + std::to_string(length));
  }
  std::optional<Value> dequeuePacket() override {
    // Frames leave in the order they were queued, one per call.
    if (queued.empty()) return std::nullopt;
    Value next = queued.front();
    queued.pop_front();
    return next;
  }

  // The calls since the last look, which forgets them.
  std::vector<std::string> take() {
    std::vector<std::string> out;
    out.swap(calls);
    return out;
  }

  // Empty stands for a decoder that has no status to give.
  std::optional<Value> currentStatus = idleStatus();
  std::deque<Value> queued;
  std::vector<std::string> calls;
};

class RecordingStream final : public YVSPStream {
 public:
  explicit RecordingStream(YVSPStreamDelegate* delegate) : delegate(delegate) {}

  void readData() override { calls.push_back("readData"); }
  bool writeData(const std::string& bytes) override {
    calls.push_back("writeData " + bytes);
    return true;
  }
  void markLoop() override { calls.push_back("markLoop"); }
  void icyMetaInterval(uint32_t interval) override { calls.push_back("icyMetaInterval " + std::to_string(interval)); }
  void disconnectStream() override { calls.push_back("disconnectStream"); }

  // Not owned, and null for a looped file: raise events through it only on a stream made by
  // connect.
  YVSPStreamDelegate* delegate;
  std::vector<std::string> calls;
};

class RecordingStreams final : public YVSPStreamFactory {
 public:
  std::shared_ptr<YVSPStream> connect(uint32_t serverIp, uint16_t port, YVSPStreamDelegate& delegate) override {
    connects.push_back(std::to_string(serverIp >> 24) + "." + std::to_string(serverIp >> 16 & 0xFF) + "." +
                       std::to_string(serverIp >> 8 & 0xFF) + "." + std::to_string(serverIp & 0xFF) + ":" +
                       std::to_string(port));
    // Shared with the caller, so the calls can still be read after the handler has let go of the
    // stream.
    last = std::make_shared<RecordingStream>(&delegate);
    return last;
  }
  std::shared_ptr<YVSPStream> loadLoop(const std::string& file) override {
    loops.push_back(file);
    last = std::make_shared<RecordingStream>(nullptr);
    return last;
  }

  std::vector<std::string> connects;
  std::vector<std::string> loops;
  std::shared_ptr<RecordingStream> last;
};

}  // namespace yarvo::test
