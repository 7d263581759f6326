/*
 * Gives the stream pair, its two sides and their run loop bodies that do no networking. A pair can
 * be created and its sides share one empty object, but opening either side answers false, read and
 * write answer -1, and the run loop keeps no streams, so running it returns Finished at once. A
 * caller therefore ends up on its ordinary path for a failed connection.
 */
#include "platform/audio/ReadStream.h"
#include "platform/audio/SocketStreamPair.h"
#include "platform/audio/StreamRunLoop.h"
#include "platform/audio/WriteStream.h"

namespace yarvo::platform::audio {

// Empty, yet it has to be a complete type because make_shared below constructs one.
class SocketStreamShared {};

struct StreamRunLoop::State {};
StreamRunLoop::StreamRunLoop() : m_state(std::make_unique<State>()) {}
StreamRunLoop::~StreamRunLoop() = default;
StreamRunLoop& StreamRunLoop::current() {
  thread_local StreamRunLoop loop;
  return loop;
}
// Finished fits the rest of the loop: add() keeps nothing and hasSources() is false, so waiting
// out the time could bring no event.
StreamRunLoop::RunResult StreamRunLoop::runFor(double, bool) { return RunResult::Finished; }
void StreamRunLoop::stop() {}
void StreamRunLoop::wakeUp() {}
bool StreamRunLoop::hasSources() const { return false; }
void StreamRunLoop::add(ReadStream*) {}
void StreamRunLoop::remove(ReadStream*) {}

ReadStream::ReadStream(std::shared_ptr<SocketStreamShared> shared) : m_shared(std::move(shared)) {}
ReadStream::~ReadStream() = default;
bool ReadStream::open() { return false; }
void ReadStream::close() {}
void ReadStream::setClient(uint32_t events, Client client) {
  m_events = events;
  m_client = std::move(client);
}
void ReadStream::scheduleWithCurrentRunLoop() {}
void ReadStream::unschedule() {}
bool ReadStream::hasBytesAvailable() { return false; }
ssize_t ReadStream::read(uint8_t*, size_t) { return -1; }
ReadStream::Status ReadStream::status() const { return Status::NotOpen; }
std::string ReadStream::errorText() const { return {}; }
int ReadStream::pollDescriptor() const { return -1; }
int ReadStream::wakeDescriptor() const { return -1; }
void ReadStream::handleReady(short) {}

WriteStream::WriteStream(std::shared_ptr<SocketStreamShared> shared) : m_shared(std::move(shared)) {}
WriteStream::~WriteStream() = default;
bool WriteStream::open() { return false; }
void WriteStream::close() {}
bool WriteStream::canAcceptBytes() { return false; }
ssize_t WriteStream::write(const uint8_t*, size_t) { return -1; }

SocketStreamPair SocketStreamPair::createWithSocketToHost(const std::string&, uint16_t) {
  auto shared = std::make_shared<SocketStreamShared>();
  SocketStreamPair pair;
  pair.readStream.reset(new ReadStream(shared));
  // WriteStream's constructor is private with SocketStreamPair as a friend, so the object is made
  // with new here; make_unique could not reach it.
  pair.writeStream.reset(new WriteStream(shared));
  return pair;
}

}  // namespace yarvo::platform::audio
