#pragma once

// The floors the audio benchmarks compare the player with: each library's
// bare decode loop over the bytes in memory, ending where the player's path
// ends, in the interleaved PCM the sound output takes (Int16 for 16-bit
// sources, Int32 for wider integer ones, Float32 for the lossy codecs). The
// libraries hand out planar samples (libFLAC, libavcodec) or, in Tremor's
// file layer, interleaved 16-bit ones; the interleaving is work the player
// must do as well, so the floor does it too, the quickest way the library
// offers (libswresample, Tremor's ov_read) or, for libFLAC, with a plain
// loop. Header-only: each benchmark program includes it.

#include <benchmark/benchmark.h>

#include <FLAC/stream_decoder.h>
#include <tremor/ivorbisfile.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace yarvo::bench {

inline double processCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The player's and the floor's CPU time over the iterations of a benchmark,
// and the counters that compare them (see the benchmarks' comments).
class Comparison {
 public:
  void add(double audioSeconds, double cpuSeconds, double floorAudioSeconds, double floorCpuSeconds) {
    m_audio += audioSeconds;
    m_cpu += cpuSeconds;
    m_floorAudio += floorAudioSeconds;
    m_floorCpu += floorCpuSeconds;
    m_best = std::min(m_best, cpuSeconds / audioSeconds);
    m_floorBest = std::min(m_floorBest, floorCpuSeconds / floorAudioSeconds);
  }
  void report(benchmark::State& state) const {
    state.counters["audio_s_per_cpu_s"] = m_audio / m_cpu;
    state.counters["floor_audio_s_per_cpu_s"] = m_floorAudio / m_floorCpu;
    state.counters["x_floor"] = (m_cpu / m_audio) / (m_floorCpu / m_floorAudio);
    state.counters["x_floor_min"] = m_best / m_floorBest;
  }

 private:
  double m_audio = 0, m_cpu = 0, m_floorAudio = 0, m_floorCpu = 0;
  double m_best = 1e300, m_floorBest = 1e300;  // CPU seconds per second of audio
};

// What a floor decoded: frames, and a checksum that keeps the work from
// being optimised away.
struct FloorResult {
  uint64_t frames = 0;
  int64_t checksum = 0;
};

// The floors are not inlined, so that an instruction profile shows each on
// its own (tools/audio-bench-instructions.sh).

// libFLAC's stream decoder over a FLAC stream in memory, each block
// interleaved into 16-bit (or, above 16 bits, left-justified 32-bit)
// samples.
[[gnu::noinline]] inline FloorResult decodeFlac(const std::string& bytes) {
  struct Source {
    const std::string* data = nullptr;
    size_t position = 0;
    FloorResult result;
    std::vector<int16_t> pcm16;
    std::vector<int32_t> pcm32;
  } source;
  source.data = &bytes;
  FLAC__StreamDecoder* decoder = FLAC__stream_decoder_new();
  FLAC__stream_decoder_init_stream(
      decoder,
      [](const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* size, void* data) {
        auto* s = static_cast<Source*>(data);
        const size_t n = std::min(*size, s->data->size() - s->position);
        std::memcpy(buffer, s->data->data() + s->position, n);
        s->position += n;
        *size = n;
        return n ? FLAC__STREAM_DECODER_READ_STATUS_CONTINUE : FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM;
      },
      nullptr, nullptr, nullptr, nullptr,
      [](const FLAC__StreamDecoder*, const FLAC__Frame* frame, const FLAC__int32* const buffer[], void* data) {
        auto* s = static_cast<Source*>(data);
        const uint32_t n = frame->header.blocksize;
        const uint32_t channels = frame->header.channels;
        const uint32_t bits = frame->header.bits_per_sample;
        if (bits == 16 && channels == 2) {
          s->pcm16.resize(size_t(n) * 2);
          int16_t* out = s->pcm16.data();
          for (uint32_t i = 0; i < n; ++i) {
            out[2 * i] = int16_t(buffer[0][i]);
            out[2 * i + 1] = int16_t(buffer[1][i]);
          }
          s->result.checksum += s->pcm16[0];
        } else if (bits <= 16) {
          s->pcm16.resize(size_t(n) * channels);
          int16_t* out = s->pcm16.data();
          for (uint32_t i = 0; i < n; ++i)
            for (uint32_t c = 0; c < channels; ++c) *out++ = int16_t(buffer[c][i] << (16 - bits));
          s->result.checksum += s->pcm16[0];
        } else {
          s->pcm32.resize(size_t(n) * channels);
          int32_t* out = s->pcm32.data();
          for (uint32_t i = 0; i < n; ++i)
            for (uint32_t c = 0; c < channels; ++c) *out++ = int32_t(uint32_t(buffer[c][i]) << (32 - bits));
          s->result.checksum += s->pcm32[0];
        }
        s->result.frames += n;
        return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
      },
      nullptr, [](const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) {}, &source);
  FLAC__stream_decoder_process_until_end_of_stream(decoder);
  FLAC__stream_decoder_delete(decoder);
  return source.result;
}

// Tremor's file layer over an Ogg Vorbis stream in memory (chained streams
// too), to interleaved 16-bit samples; channels is the stream's count.
[[gnu::noinline]] inline FloorResult decodeVorbis(const std::string& bytes, int channels) {
  struct Source {
    const std::string* data = nullptr;
    size_t position = 0;
  } source;
  source.data = &bytes;
  ov_callbacks callbacks{};
  callbacks.read_func = [](void* ptr, size_t size, size_t count, void* data) -> size_t {
    auto* s = static_cast<Source*>(data);
    const size_t n = std::min(size * count, s->data->size() - s->position);
    std::memcpy(ptr, s->data->data() + s->position, n);
    s->position += n;
    return size ? n / size : 0;
  };
  OggVorbis_File file;
  FloorResult result;
  if (ov_open_callbacks(&source, &file, nullptr, 0, callbacks) != 0) return result;
  char pcm[16384];
  int section = 0;
  uint64_t bytesOut = 0;
  for (;;) {
    const long n = ov_read(&file, pcm, sizeof pcm, &section);
    if (n == OV_HOLE) continue;  // the seam between two chained streams
    if (n <= 0) break;
    bytesOut += uint64_t(n);
    int16_t first;
    std::memcpy(&first, pcm, 2);
    result.checksum += first;
  }
  ov_clear(&file);
  result.frames = bytesOut / (2 * uint64_t(channels));
  return result;
}

// libavcodec over packets parsed beforehand, each padded as the library
// asks; libswresample interleaves the decoder's planes, as in the player (it
// is quicker at it than a plain loop).
class CodecFloor {
 public:
  // packets: the stream's packets; cookie: the codec configuration (may be
  // empty).
  CodecFloor(AVCodecID codec, int sampleRate, int channels, const std::vector<uint8_t>& cookie,
             const std::vector<std::vector<uint8_t>>& packets)
      : m_codec(codec), m_sampleRate(sampleRate), m_channels(channels), m_cookie(cookie) {
    av_log_set_level(AV_LOG_QUIET);
    for (const auto& p : packets) {
      m_sizes.push_back(int(p.size()));
      m_padded.emplace_back(p);
      m_padded.back().resize(p.size() + AV_INPUT_BUFFER_PADDING_SIZE, 0);
    }
  }
  ~CodecFloor() { swr_free(&m_swr); }

  // Decodes the packets `repeat` times over through one codec, interleaving
  // every frame.
  [[gnu::noinline]] FloorResult decode(int repeat) {
    FloorResult result;
    const AVCodec* codec = avcodec_find_decoder(m_codec);
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    ctx->sample_rate = m_sampleRate;
    av_channel_layout_default(&ctx->ch_layout, m_channels);
    if (!m_cookie.empty()) {
      ctx->extradata = static_cast<uint8_t*>(av_mallocz(m_cookie.size() + AV_INPUT_BUFFER_PADDING_SIZE));
      std::memcpy(ctx->extradata, m_cookie.data(), m_cookie.size());
      ctx->extradata_size = int(m_cookie.size());
    }
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    if (avcodec_open2(ctx, codec, nullptr) == 0) {
      for (int r = 0; r < repeat; ++r) {
        for (size_t i = 0; i < m_padded.size(); ++i) {
          packet->data = m_padded[i].data();
          packet->size = m_sizes[i];
          avcodec_send_packet(ctx, packet);
          receive(ctx, frame, result);
        }
      }
      avcodec_send_packet(ctx, nullptr);
      receive(ctx, frame, result);
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&ctx);
    return result;
  }

 private:
  void receive(AVCodecContext* ctx, AVFrame* frame, FloorResult& result) {
    while (avcodec_receive_frame(ctx, frame) == 0) {
      interleave(frame, result);
      av_frame_unref(frame);
    }
  }

  void interleave(const AVFrame* frame, FloorResult& result) {
    const auto format = AVSampleFormat(frame->format);
    const int channels = frame->ch_layout.nb_channels;
    if (!m_swr) {
      AVChannelLayout layout;
      av_channel_layout_default(&layout, channels);
      swr_alloc_set_opts2(&m_swr, &layout, av_get_packed_sample_fmt(format), frame->sample_rate, &layout, format,
                          frame->sample_rate, 0, nullptr);
      swr_init(m_swr);
    }
    const size_t bytes = size_t(frame->nb_samples) * size_t(channels) * size_t(av_get_bytes_per_sample(format));
    if (m_out.size() < bytes) m_out.resize(bytes);
    uint8_t* out = m_out.data();
    const int got = swr_convert(m_swr, &out, frame->nb_samples, const_cast<const uint8_t**>(frame->extended_data),
                                frame->nb_samples);
    result.checksum += m_out[0];
    result.frames += uint64_t(got > 0 ? got : 0);
  }

  AVCodecID m_codec;
  int m_sampleRate;
  int m_channels;
  std::vector<uint8_t> m_cookie;
  std::vector<int> m_sizes;
  std::vector<std::vector<uint8_t>> m_padded;
  std::vector<uint8_t> m_out;
  SwrContext* m_swr = nullptr;
};

}  // namespace yarvo::bench
