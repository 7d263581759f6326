// The built-in player's decoding cost: a FLAC and an Ogg Vorbis stream played
// through the whole path (loopback HTTP, streamer thread, reader, audio queue)
// into the null sink as fast as it consumes, next to the bare library loop
// over the same bytes in memory as the floor. Each prints seconds of audio
// per CPU second of the process (less the fake server's own threads).
#include <benchmark/benchmark.h>

#include <FLAC/stream_decoder.h>
#include <FLAC/stream_encoder.h>
#include <tremor/ivorbisfile.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/audio/AudioOutput.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Trackable.h"
#include "player/AudioStreamer.h"
#include "support/FakeAudioHttpServer.h"

namespace {

using namespace yarvo;

constexpr int kFlacRepeats = 40;  // 0.5 s tone: 20 s of audio
constexpr int kOggRepeats = 10;   // 3 s tone, chained: 30 s of audio

double cpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::string fixture(const std::string& name) {
  std::ifstream in(std::string(YARVO_TEST_FIXTURES) + "/audio/" + name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The 16-bit stereo reference tone repeated, encoded as one FLAC stream.
const std::string& longFlac() {
  static const std::string flac = [] {
    const std::string pcm = fixture("tone.s16le");
    std::string out;
    FLAC__StreamEncoder* encoder = FLAC__stream_encoder_new();
    FLAC__stream_encoder_set_channels(encoder, 2);
    FLAC__stream_encoder_set_bits_per_sample(encoder, 16);
    FLAC__stream_encoder_set_sample_rate(encoder, 44100);
    FLAC__stream_encoder_set_compression_level(encoder, 5);
    FLAC__stream_encoder_init_stream(
        encoder,
        [](const FLAC__StreamEncoder*, const FLAC__byte buffer[], size_t bytes, uint32_t, uint32_t,
           void* data) {
          static_cast<std::string*>(data)->append(reinterpret_cast<const char*>(buffer), bytes);
          return FLAC__STREAM_ENCODER_WRITE_STATUS_OK;
        },
        nullptr, nullptr, nullptr, &out);
    const size_t frames = pcm.size() / 4;
    std::vector<FLAC__int32> interleaved(frames * 2);
    for (size_t i = 0; i < frames * 2; ++i) {
      int16_t v;
      std::memcpy(&v, pcm.data() + 2 * i, 2);
      interleaved[i] = v;
    }
    for (int r = 0; r < kFlacRepeats; ++r) {
      FLAC__stream_encoder_process_interleaved(encoder, interleaved.data(), static_cast<uint32_t>(frames));
    }
    FLAC__stream_encoder_finish(encoder);
    FLAC__stream_encoder_delete(encoder);
    return out;
  }();
  return flac;
}

const std::string& longOgg() {
  static const std::string ogg = [] {
    const std::string one = fixture("tone.ogg");
    std::string out;
    for (int r = 0; r < kOggRepeats; ++r) out += one;
    return out;
  }();
  return ogg;
}

// Plays the body through a streamer into the null sink; answers the seconds
// of audio that the sink consumed and the CPU seconds of the process without
// those of the fake server.
class StreamerRun : public platform::Trackable {
 public:
  double play(const std::string& body, char format, double& cpu) {
    const double before = cpuSeconds();
    test::FakeAudioHttpServer http;
    test::FakeAudioBehaviour behaviour;
    behaviour.chunkSize = body.size();  // one write: the server costs next to nothing
    http.serve("/bench", body, behaviour);
    auto streamer = AudioStreamer::create();
    auto& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(this, ASBufferedNotification, streamer.get(),
                       [&](const platform::Notification&) { streamer->playBufferWithTime(0); });
    streamer->setHost("127.0.0.1");
    streamer->setPort(http.port());
    streamer->setRequest(test::FakeAudioHttpServer::requestFor("/bench"));
    std::string frame = "strm";
    frame += std::string{'s', '1', format, '?', '?', '?', '?'};
    streamer->createFileReader(frame);
    m_frames = 0;
    streamer->start();
    platform::runloop::runUntil([&] { return streamer->isIdle(); }, 120);
    center.removeObserver(this);
    cpu += cpuSeconds() - before - http.cpuSeconds();
    return static_cast<double>(m_frames) / 44100.0;
  }

  void count(size_t frames) { m_frames += frames; }

 private:
  std::atomic<size_t> m_frames{0};
};

// Seconds of audio per CPU second of the whole path for the body.
void throughStreamer(benchmark::State& state, const std::string& body, char format) {
  StreamerRun run;
  platform::audio::AudioOutput::setTap(
      [&run](uint64_t, const platform::audio::AudioOutput::PcmFormat& f, const uint8_t*, size_t bytes) {
        run.count(bytes / static_cast<size_t>(f.bytesPerFrame()));
      });
  double audio = 0, cpu = 0;
  for (auto _ : state) audio += run.play(body, format, cpu);
  platform::audio::AudioOutput::setTap({});
  state.counters["audio_s_per_cpu_s"] = audio / cpu;
}

void BM_FlacThroughStreamer(benchmark::State& state) { throughStreamer(state, longFlac(), 'f'); }
void BM_OggThroughStreamer(benchmark::State& state) { throughStreamer(state, longOgg(), 'o'); }

// The floor: libFLAC's stream decoder over the bytes in memory.
void BM_FlacBareLibrary(benchmark::State& state) {
  struct Source {
    const std::string* data;
    size_t position = 0;
    uint64_t frames = 0;
    int64_t sum = 0;
  };
  double audio = 0, cpu = 0;
  for (auto _ : state) {
    Source source{&longFlac()};
    const double before = cpuSeconds();
    FLAC__StreamDecoder* decoder = FLAC__stream_decoder_new();
    FLAC__stream_decoder_init_stream(
        decoder,
        [](const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* bytes, void* data) {
          auto* s = static_cast<Source*>(data);
          const size_t n = std::min(*bytes, s->data->size() - s->position);
          std::memcpy(buffer, s->data->data() + s->position, n);
          s->position += n;
          *bytes = n;
          return n ? FLAC__STREAM_DECODER_READ_STATUS_CONTINUE : FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM;
        },
        nullptr, nullptr, nullptr, nullptr,
        [](const FLAC__StreamDecoder*, const FLAC__Frame* frame, const FLAC__int32* const buffer[], void* data) {
          auto* s = static_cast<Source*>(data);
          s->frames += frame->header.blocksize;
          s->sum += buffer[0][0];
          return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
        },
        nullptr, [](const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) {}, &source);
    FLAC__stream_decoder_process_until_end_of_stream(decoder);
    FLAC__stream_decoder_delete(decoder);
    cpu += cpuSeconds() - before;
    audio += static_cast<double>(source.frames) / 44100.0;
    benchmark::DoNotOptimize(source.sum);
  }
  state.counters["audio_s_per_cpu_s"] = audio / cpu;
}

// The floor: Tremor's file layer over the bytes in memory, to 16-bit PCM.
void BM_OggBareLibrary(benchmark::State& state) {
  struct Source {
    const std::string* data;
    size_t position = 0;
  };
  double audio = 0, cpu = 0;
  for (auto _ : state) {
    Source source{&longOgg()};
    const double before = cpuSeconds();
    ov_callbacks callbacks{};
    callbacks.read_func = [](void* ptr, size_t size, size_t count, void* data) -> size_t {
      auto* s = static_cast<Source*>(data);
      const size_t n = std::min(size * count, s->data->size() - s->position);
      std::memcpy(ptr, s->data->data() + s->position, n);
      s->position += n;
      return size ? n / size : 0;
    };
    OggVorbis_File file;
    ov_open_callbacks(&source, &file, nullptr, 0, callbacks);
    char pcm[16384];
    int section = 0;
    uint64_t bytes = 0;
    for (;;) {
      const long n = ov_read(&file, pcm, sizeof pcm, &section);
      if (n == OV_HOLE) continue;  // the seam between two chained streams
      if (n <= 0) break;
      bytes += static_cast<uint64_t>(n);
    }
    ov_clear(&file);
    cpu += cpuSeconds() - before;
    audio += static_cast<double>(bytes) / 4 / 44100.0;
  }
  state.counters["audio_s_per_cpu_s"] = audio / cpu;
}

BENCHMARK(BM_FlacBareLibrary)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlacThroughStreamer)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OggBareLibrary)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OggThroughStreamer)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  yarvo::platform::ensureCoreApplication(argc, argv);
  yarvo::platform::audio::AudioOutput::setMode(yarvo::platform::audio::AudioOutput::Mode::NullUnthrottled);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
