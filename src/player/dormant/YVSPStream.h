#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace yarvo {

class YVSPStream;

// What an audio stream of the dormant client reports to its owner, the
// playback handler. Errors are texts; nothing means none. Main thread.
class YVSPStreamDelegate {
 public:
  virtual ~YVSPStreamDelegate() = default;

  virtual void streamRead(YVSPStream& stream, const std::string& bytes) = 0;
  virtual void streamWrite(YVSPStream& stream, size_t bytesWritten) = 0;
  // The stream's read side closed: with an error, or with the stream's flag
  // (the server ended it) or without.
  virtual void streamReadClose(YVSPStream& stream, const std::optional<std::string>& error, bool flag) = 0;
  // The connection can take the request now, or failed with an error.
  virtual void streamWriteHeader(YVSPStream& stream, const std::optional<std::string>& error) = 0;
};

// The audio stream the dormant playback handler (YVPlayback) reads from:
// exactly the operations the handler calls, and nothing behind them. No
// class of the application implements it; the tests give doubles.
class YVSPStream {
 public:
  virtual ~YVSPStream() = default;

  virtual void readData() = 0;
  virtual bool writeData(const std::string& bytes) = 0;
  virtual void markLoop() = 0;
  virtual void icyMetaInterval(uint32_t interval) = 0;
  virtual void disconnectStream() = 0;
};

// The two ways a stream comes into being, as the handler asks for them.
class YVSPStreamFactory {
 public:
  virtual ~YVSPStreamFactory() = default;

  // An HTTP stream from the server at that IPv4 number (host byte order)
  // and port, reporting to the delegate, which outlives it (the handler
  // drops its stream before it goes). Null when none can be made.
  virtual std::shared_ptr<YVSPStream> connect(uint32_t serverIp, uint16_t port, YVSPStreamDelegate& delegate) = 0;
  // A local file played in a loop. Null when none can be made.
  virtual std::shared_ptr<YVSPStream> loadLoop(const std::string& file) = 0;
};

}  // namespace yarvo
