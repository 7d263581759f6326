#pragma once

// Drives a stream reader the way the streamer does, without sockets or a
// queue: the body comes from memory in chunks, and what the reader hands over
// is collected.

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/AudioTypes.h"
#include "player/ReaderInput.h"
#include "player/StreamReader.h"
#include "player/StreamReaderClient.h"

namespace yarvo::test {

inline std::string readFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream data;
  data << in.rdbuf();
  return data.str();
}

// Serves a byte string; each read answers at most chunk bytes.
class ChunkedInput final : public ReaderInput {
 public:
  ChunkedInput(std::string data, size_t chunk) : m_data(std::move(data)), m_chunk(chunk) {}
  bool hasBytesAvailable() override { return m_position < m_data.size(); }
  ssize_t read(uint8_t* buffer, size_t maxBytes) override {
    if (m_closed) return -1;
    const size_t n = std::min({maxBytes, m_chunk, m_data.size() - m_position});
    std::memcpy(buffer, m_data.data() + m_position, n);
    m_position += n;
    return static_cast<ssize_t>(n);
  }
  void close() { m_closed = true; }

 private:
  std::string m_data;
  size_t m_chunk;
  size_t m_position = 0;
  bool m_closed = false;
};

class CollectingClient final : public StreamReaderClient {
 public:
  bool isFinishing() override { return failure != 0 || failureAfterPlayOut != 0; }
  void setAudioDescription(const platform::audio::StreamBasicDescription& d) override {
    descriptions.push_back(d);
  }
  void writeToAudioFileStream(const uint8_t* data, size_t length) override {
    parserBytes.append(reinterpret_cast<const char*>(data), length);
  }
  void handleAudioPackets(const void* data, uint32_t numberBytes, uint32_t numberPackets,
                          const platform::audio::StreamPacketDescription*) override {
    pcm.append(static_cast<const char*>(data), numberBytes);
    deliveries.push_back({numberBytes, numberPackets});
    packets += numberPackets;
  }
  void failWithErrorCode(int code) override {
    if (failure == 0) failure = code;
  }
  // The harness has no queue to play out: what was handed over is kept and
  // the code recorded apart.
  void failAfterPlayingOut(int code) override {
    if (failureAfterPlayOut == 0) failureAfterPlayOut = code;
  }

  struct Delivery {
    uint32_t bytes;
    uint32_t packets;
  };
  std::vector<platform::audio::StreamBasicDescription> descriptions;
  std::string parserBytes;
  std::string pcm;
  std::vector<Delivery> deliveries;
  uint64_t packets = 0;
  int failure = 0;
  int failureAfterPlayOut = 0;
};

// Reads the whole input as has-bytes events would, then the end of stream.
inline void runReader(StreamReader& reader, ChunkedInput& input, CollectingClient& client,
                      bool drain = true) {
  for (int guard = 0; input.hasBytesAvailable() && !client.isFinishing() && guard < 1000000; ++guard) {
    reader.readFromStream(input, 2048, client);
  }
  if (drain) reader.drainAtEndOfStream(input, client);
}

inline std::vector<int16_t> samples16(const std::string& bytes) {
  std::vector<int16_t> out(bytes.size() / 2);
  std::memcpy(out.data(), bytes.data(), out.size() * 2);
  return out;
}

}  // namespace yarvo::test
