#pragma once

#include <string>

#include "platform/audio/AudioDecoder.h"

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;

namespace yarvo::platform::audio {

// MP3, AAC (LC, HE, HE v2) and ALAC through libavcodec; libswresample
// interleaves the codec's planes and holds the output format fixed (the one of
// the first decoded frame) should the stream change rate or channels.
// Lossless sources keep their integer samples (Int16 or Int32).
class CodecDecoder final : public AudioDecoder {
 public:
  static Status validate(const StreamBasicDescription& format);
  static Status create(const StreamBasicDescription& format, const std::vector<uint8_t>& cookie,
                       std::unique_ptr<AudioDecoder>& out);
  ~CodecDecoder() override;

  void decode(const uint8_t* data, size_t size, SampleBuffer& out) override;
  void drain(SampleBuffer& out) override;
  void reset() override;
  AudioOutput::PcmFormat outputFormat() const override { return m_out; }
  uint32_t decoderDelayFrames() const override;

 private:
  CodecDecoder() = default;
  void receive(SampleBuffer& out);
  bool convert(const AVFrame* frame, SampleBuffer& out);
  void logOnce(const std::string& what);

  AVCodecContext* m_context = nullptr;
  AVFrame* m_frame = nullptr;
  AVPacket* m_packet = nullptr;
  SwrContext* m_swr = nullptr;
  // The input side the resampler is set up for.
  int m_swrRate = 0;
  int m_swrFormat = -1;
  int m_swrChannels = 0;
  AudioOutput::PcmFormat m_out;
  std::vector<uint8_t> m_padded;
  bool m_logged = false;
};

}  // namespace yarvo::platform::audio
