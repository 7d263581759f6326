/*
 * Decodes a whole sound file into memory, then plays it through an audio queue with a few buffers
 * in circulation. play() fills and enqueues them, the queue's callback passes each returned one to
 * the main thread, and bufferBack() refills it until the loops run out; the return of the last
 * buffer ends the play and calls the finished callback. The playing state has no lock, and
 * returned buffers are handled on the main thread, so the player must be used from that thread as
 * well.
 */
#include "platform/audio/LoopingSoundPlayer.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/audio/AudioDecoder.h"
#include "platform/audio/AudioFileStreamParser.h"
#include "platform/audio/AudioQueue.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/Paths.h"

namespace yarvo::platform::audio {

namespace {

constexpr int kBuffers = 3;
constexpr double kBufferSeconds = 0.1;

// Interleaved stereo Int16, for example, gives 4 bytes per frame and per packet, and 16 bits per
// channel.
StreamBasicDescription linearFormat(const AudioOutput::PcmFormat& f) {
  StreamBasicDescription d;
  d.sampleRate = f.sampleRate;
  d.formatID = kFormatLinearPCM;
  d.formatFlags = kFormatFlagIsPacked |
                  (f.sampleType == AudioOutput::SampleType::Float32 ? kFormatFlagIsFloat : kFormatFlagIsSignedInteger);
  d.bytesPerFrame = d.bytesPerPacket = uint32_t(f.bytesPerFrame());
  d.framesPerPacket = 1;
  d.channelsPerFrame = uint32_t(f.channels);
  d.bitsPerChannel = uint32_t(f.bytesPerSample() * 8);
  return d;
}

}  // namespace

// The decoded sound and the playing state. Shared with the queue's callbacks,
// which hand each returned buffer to the main thread; there the buffer is
// refilled, or the play ends.
class LoopingSoundPlayerImpl : public std::enable_shared_from_this<LoopingSoundPlayerImpl> {
 public:
  std::vector<uint8_t> pcm;
  AudioOutput::PcmFormat format;
  int loops = 0;
  LoopingSoundPlayer::FinishedCallback finished;

  bool playing = false;
  size_t nextFrame = 0;  // the next frame to queue
  size_t startFrame = 0;  // where this play began
  // Further passes after the current one: 2 plays the sound three times. A value of -1 is never
  // counted down, so it loops until stopped.
  int loopsLeft = 0;
  // Buffers enqueued and not yet returned; the play is over when this reaches 0 with nothing left
  // to queue.
  int inFlight = 0;
  uint64_t playId = 0;  // callbacks of an earlier play are ignored
  std::shared_ptr<AudioQueue> queue;
  AudioQueueBuffer* buffers[kBuffers] = {};

  size_t frames() const { return format.bytesPerFrame() ? pcm.size() / size_t(format.bytesPerFrame()) : 0; }

  bool play() {
    if (playing || frames() == 0) return false;
    // The callback holds only a weak pointer. This object owns the queue, so a strong one kept in
    // the queue's callback would form a cycle and neither would be freed.
    std::weak_ptr<LoopingSoundPlayerImpl> weak = weak_from_this();
    const uint64_t id = ++playId;
    std::shared_ptr<AudioQueue> q;
    const Status status = AudioQueue::newOutput(
        linearFormat(format),
        [weak, id](AudioQueue&, AudioQueueBuffer* buffer) {
          performOnMain([weak, id, buffer] {
            if (auto self = weak.lock()) self->bufferBack(id, buffer);
          });
        },
        q);
    if (status != kNoError) {
      platform::logLine("Sound player: no audio queue, " + statusText(status));
      return false;
    }
    // At 44100 Hz, 0.1 s is 4410 frames, or 17640 bytes in stereo Int16. The minimum of 1 keeps
    // room for a whole frame at very low rates.
    const uint32_t size = uint32_t(std::max(1.0, kBufferSeconds * format.sampleRate)) * uint32_t(format.bytesPerFrame());
    for (auto& b : buffers) {
      if (q->allocateBuffer(size, &b) != kNoError) return false;
    }
    queue = q;
    playing = true;
    startFrame = nextFrame % frames();
    nextFrame = startFrame;
    loopsLeft = loops;
    inFlight = 0;
    for (auto* b : buffers) fill(b);
    // A short sound may not need all the buffers, so the results of fill() are not checked one by
    // one; the play fails only if no buffer was queued.
    if (inFlight == 0 || queue->start() != kNoError) {
      end(false);
      return false;
    }
    return true;
  }

  // Queues the next part of the sound into b; false at the end of the loops.
  bool fill(AudioQueueBuffer* b) {
    const size_t frameBytes = size_t(format.bytesPerFrame());
    const size_t capacity = b->audioDataBytesCapacity / frameBytes;
    size_t filled = 0;
    // One buffer can hold several passes, which keeps short loops free of gaps: with room for 4410
    // frames and an endless sound of 2000, it gets 2000, 2000 and 410.
    while (filled < capacity) {
      if (nextFrame >= frames()) {
        if (loopsLeft == 0) break;
        if (loopsLeft > 0) --loopsLeft;
        nextFrame = 0;
      }
      const size_t n = std::min(capacity - filled, frames() - nextFrame);
      std::memcpy(b->audioData + filled * frameBytes, pcm.data() + nextFrame * frameBytes, n * frameBytes);
      filled += n;
      nextFrame += n;
    }
    if (filled == 0) return false;
    b->audioDataByteSize = uint32_t(filled * frameBytes);
    if (queue->enqueueBuffer(b) != kNoError) return false;
    ++inFlight;
    return true;
  }

  void bufferBack(uint64_t id, AudioQueueBuffer* b) {
    // Work already posted to the main thread can arrive after its play ended. It must return
    // before touching b, which belongs to a queue that has been disposed of.
    if (id != playId || !playing) return;
    --inFlight;
    // When nothing is left to queue, other buffers may still be playing; ending before the last
    // one returns would cut off their sound.
    if (!fill(b) && inFlight == 0) end(true);
  }

  // Frames heard since the play began, within the sound.
  size_t playedFrame() const {
    if (!queue || frames() == 0) return nextFrame;
    TimeStamp t;
    // Without a queue time, the answer is the next frame to queue, which runs ahead of what has
    // been heard.
    if (queue->currentTime(t) != kNoError) return nextFrame % frames();
    // Starting at frame 3000 of a 5000-frame sound, 8000 frames heard give 11000 % 5000 = frame
    // 1000.
    return (startFrame + size_t(t.sampleTime)) % frames();
  }

  void end(bool byItself) {
    if (!playing) return;
    playing = false;
    // Advanced before the queue is disposed of, so buffers handed back by the disposal carry an
    // outdated id and are ignored.
    ++playId;
    if (queue) {
      queue->dispose(true);
      queue.reset();
    }
    if (byItself) {
      nextFrame = 0;
      // Called last, with the queue gone and the position back at 0, so the callback may call
      // play() again.
      if (finished) finished(true);
    }
  }

  void stop() {
    if (!playing) return;
    // The position has to be read first, because end() releases the queue that knows the time.
    nextFrame = playedFrame();
    end(false);
  }
};

LoopingSoundPlayer::LoopingSoundPlayer(std::shared_ptr<LoopingSoundPlayerImpl> state) : m_state(std::move(state)) {}

LoopingSoundPlayer::~LoopingSoundPlayer() { m_state->end(false); }

std::unique_ptr<LoopingSoundPlayer> LoopingSoundPlayer::fromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::vector<uint8_t>> packets;
  std::unique_ptr<AudioFileStreamParser> parser;
  if (AudioFileStreamParser::open(
          [](AudioFileStreamParser&, AudioFileStreamParser::Property, uint32_t&) {},
          [&packets](uint32_t, uint32_t n, const void* data, const StreamPacketDescription* d) {
            const auto* base = static_cast<const uint8_t*>(data);
            // Packets are copied out and decoded later, since the decoder needs the format and
            // cookie that are read once the whole file is parsed.
            for (uint32_t i = 0; i < n; ++i)
              packets.emplace_back(base + d[i].startOffset, base + d[i].startOffset + d[i].dataByteSize);
          },
          0, parser) != kNoError ||
      parser->parseBytes(bytes.data(), bytes.size()) != kNoError || packets.empty()) {
    platform::logLine("Sound player: cannot read the sound file");
    return nullptr;
  }
  StreamBasicDescription format;
  std::vector<uint8_t> cookie;
  parser->dataFormat(format);
  parser->magicCookie(cookie);
  std::unique_ptr<AudioDecoder> decoder;
  if (AudioDecoder::create(format, cookie, decoder) != kNoError) return nullptr;
  auto impl = std::make_shared<LoopingSoundPlayerImpl>();
  for (const auto& p : packets) decoder->decode(p.data(), p.size(), impl->pcm);
  decoder->drain(impl->pcm);
  // Read after decoding, because a decoder such as CodecDecoder learns its output format from the
  // first decoded frame.
  impl->format = decoder->outputFormat();
  if (impl->frames() == 0) return nullptr;
  return std::unique_ptr<LoopingSoundPlayer>(new LoopingSoundPlayer(std::move(impl)));
}

std::unique_ptr<LoopingSoundPlayer> LoopingSoundPlayer::fromResource(const std::string& name, const std::string& type) {
  const auto path = resources::path(name + "." + type);
  if (!path) return nullptr;
  return fromFile(*path);
}

bool LoopingSoundPlayer::play() { return m_state->play(); }
void LoopingSoundPlayer::stop() { m_state->stop(); }
bool LoopingSoundPlayer::isPlaying() const { return m_state->playing; }
// Anything below -1 counts as -1. play() copies the value into loopsLeft, so a change during a
// play takes effect at the next start.
void LoopingSoundPlayer::setNumberOfLoops(int loops) { m_state->loops = loops < -1 ? -1 : loops; }
int LoopingSoundPlayer::numberOfLoops() const { return m_state->loops; }

void LoopingSoundPlayer::setCurrentTime(double seconds) {
  const size_t frames = m_state->frames();
  const auto at = size_t(std::max(0.0, seconds) * m_state->format.sampleRate);
  const bool wasPlaying = m_state->playing;
  // stop() stores the heard position in nextFrame, so the new one must be set after it. Times past
  // the end land on the last frame, and a restarted play begins with the full loop count.
  m_state->stop();
  m_state->nextFrame = frames ? std::min(at, frames - 1) : 0;
  if (wasPlaying) m_state->play();
}

double LoopingSoundPlayer::currentTime() const {
  if (m_state->format.sampleRate == 0) return 0;
  return double(m_state->playing ? m_state->playedFrame() : m_state->nextFrame % std::max<size_t>(1, m_state->frames())) /
         m_state->format.sampleRate;
}

double LoopingSoundPlayer::duration() const {
  return m_state->format.sampleRate ? double(m_state->frames()) / m_state->format.sampleRate : 0;
}

void LoopingSoundPlayer::setFinishedCallback(FinishedCallback callback) { m_state->finished = std::move(callback); }

}  // namespace yarvo::platform::audio
