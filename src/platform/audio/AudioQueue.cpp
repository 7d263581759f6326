/*
 * Forwards the public queue calls to a shared AudioQueueImpl, which does the work and keeps the
 * state. What is decided here is how a queue is built, which parameter and property identifiers
 * are accepted, and that destruction disposes at once. Statuses from the implementation are
 * returned unchanged.
 */
#include "platform/audio/AudioQueue.h"

#include "platform/audio/AudioDecoder.h"
#include "platform/audio/AudioOutputRegistry.h"
#include "platform/audio/AudioQueueImpl.h"

namespace yarvo::platform::audio {

AudioQueue::AudioQueue(std::shared_ptr<AudioQueueImpl> impl) : m_impl(std::move(impl)) {}

// Disposing explicitly matters because m_impl is shared: another holder, such as
// advanceVirtualClock during its wait, can keep the implementation alive after this object is
// gone.
AudioQueue::~AudioQueue() { m_impl->dispose(true); }

Status AudioQueue::newOutput(const StreamBasicDescription& format, OutputCallback callback,
                             std::shared_ptr<AudioQueue>& out) {
  // A rejected format returns before anything is created, so out keeps its previous value.
  const Status valid = AudioDecoder::validate(format);
  if (valid != kNoError) return valid;
  // Read once and used for both the construction and the registration below, so a setMode in
  // between cannot make the two disagree.
  const AudioOutput::Mode mode = AudioOutput::effectiveMode();
  auto impl = std::make_shared<AudioQueueImpl>(format, std::move(callback), mode);
  // The constructor is private, which rules out make_shared here.
  std::shared_ptr<AudioQueue> queue(new AudioQueue(impl));
  // begin needs shared pointers to both objects, so it can run only after both exist, not from a
  // constructor.
  impl->begin(impl, queue);
  // Without this entry advanceVirtualClock would not reach the queue. It is listed only after
  // begin, so the clock never meets one that has not begun.
  if (mode == AudioOutput::Mode::NullVirtualClock) AudioOutputRegistry::addVirtualQueue(impl);
  out = std::move(queue);
  return kNoError;
}

const StreamBasicDescription& AudioQueue::format() const { return m_impl->format(); }

Status AudioQueue::allocateBuffer(uint32_t capacity, AudioQueueBuffer** out) {
  // With room for 0 descriptions, a compressed format has to pass its descriptions to
  // enqueueBuffer.
  return m_impl->allocate(capacity, 0, out);
}

Status AudioQueue::allocateBufferWithPacketDescriptions(uint32_t capacity, uint32_t descriptionCapacity,
                                                        AudioQueueBuffer** out) {
  return m_impl->allocate(capacity, descriptionCapacity, out);
}

Status AudioQueue::freeBuffer(AudioQueueBuffer* buffer) { return m_impl->free(buffer); }

Status AudioQueue::enqueueBuffer(AudioQueueBuffer* buffer, uint32_t packetDescriptionCount,
                                 const StreamPacketDescription* packetDescriptions) {
  return m_impl->enqueue(buffer, packetDescriptionCount, packetDescriptions);
}

Status AudioQueue::prime() { return m_impl->prime(); }
Status AudioQueue::start(const TimeStamp* startTime) { return m_impl->start(startTime); }
Status AudioQueue::pause() { return m_impl->pause(); }
Status AudioQueue::stop(bool immediate) { return m_impl->stop(immediate); }
Status AudioQueue::flush() { return m_impl->flush(); }
Status AudioQueue::reset() { return m_impl->reset(); }
Status AudioQueue::dispose(bool immediate) { return m_impl->dispose(immediate); }

Status AudioQueue::setParameter(Parameter parameter, float value) {
  // Any identifier but Volume is refused before the queue is touched; the value itself goes on
  // without a range check here.
  if (parameter != Parameter::Volume) return kQueueErrInvalidParameter;
  return m_impl->setVolume(value);
}

Status AudioQueue::getParameter(Parameter parameter, float& value) const {
  if (parameter != Parameter::Volume) return kQueueErrInvalidParameter;
  return m_impl->volume(value);
}

Status AudioQueue::isRunning(bool& running) const { return m_impl->isRunning(running); }

Status AudioQueue::setPacketTableInfo(const PacketTableInfo& info) { return m_impl->setPacketTableInfo(info); }

Status AudioQueue::setMagicCookie(const void* data, uint32_t size) { return m_impl->setCookie(data, size); }

Status AudioQueue::addPropertyListener(Property property, PropertyListener listener) {
  // MagicCookie is refused too, since only IsRunning has a listener.
  if (property != Property::IsRunning) return kQueueErrInvalidProperty;
  return m_impl->setListener(std::move(listener));
}

Status AudioQueue::removePropertyListener(Property property) {
  if (property != Property::IsRunning) return kQueueErrInvalidProperty;
  return m_impl->setListener(nullptr);
}

Status AudioQueue::currentTime(TimeStamp& out, bool* discontinuity) const {
  // Cleared before the call, so the flag reads false even when the time cannot be given and an
  // error is returned.
  if (discontinuity) *discontinuity = false;
  return m_impl->currentTime(out);
}

bool AudioQueue::waitUntilQuiet(double timeoutSeconds) { return m_impl->waitUntilQuiet(timeoutSeconds); }

}  // namespace yarvo::platform::audio
