#include "platform/audio/AudioQueue.h"

namespace yarvo::platform::audio {

class AudioQueueImpl {};

AudioQueue::AudioQueue(std::shared_ptr<AudioQueueImpl> impl) : m_impl(std::move(impl)) {}
AudioQueue::~AudioQueue() = default;

Status AudioQueue::newOutput(const StreamBasicDescription&, OutputCallback, std::shared_ptr<AudioQueue>&) {
  return kQueueErrUnsupportedFormat;
}
const StreamBasicDescription& AudioQueue::format() const {
  static const StreamBasicDescription none;
  return none;
}
Status AudioQueue::allocateBuffer(uint32_t, AudioQueueBuffer**) { return kQueueErrDisposed; }
Status AudioQueue::allocateBufferWithPacketDescriptions(uint32_t, uint32_t, AudioQueueBuffer**) {
  return kQueueErrDisposed;
}
Status AudioQueue::freeBuffer(AudioQueueBuffer*) { return kQueueErrDisposed; }
Status AudioQueue::enqueueBuffer(AudioQueueBuffer*, uint32_t, const StreamPacketDescription*) {
  return kQueueErrDisposed;
}
Status AudioQueue::prime() { return kQueueErrDisposed; }
Status AudioQueue::start(const TimeStamp*) { return kQueueErrDisposed; }
Status AudioQueue::pause() { return kQueueErrDisposed; }
Status AudioQueue::stop(bool) { return kQueueErrDisposed; }
Status AudioQueue::flush() { return kQueueErrDisposed; }
Status AudioQueue::reset() { return kQueueErrDisposed; }
Status AudioQueue::dispose(bool) { return kQueueErrDisposed; }
Status AudioQueue::setParameter(Parameter, float) { return kQueueErrDisposed; }
Status AudioQueue::getParameter(Parameter, float&) const { return kQueueErrDisposed; }
Status AudioQueue::isRunning(bool& running) const {
  running = false;
  return kQueueErrDisposed;
}
Status AudioQueue::setMagicCookie(const void*, uint32_t) { return kQueueErrDisposed; }
Status AudioQueue::addPropertyListener(Property, PropertyListener) { return kQueueErrDisposed; }
Status AudioQueue::removePropertyListener(Property) { return kQueueErrDisposed; }
Status AudioQueue::currentTime(TimeStamp&, bool*) const { return kQueueErrStopped; }
bool AudioQueue::waitUntilQuiet(double) { return false; }

}  // namespace yarvo::platform::audio
