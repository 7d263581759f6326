// Decoding each fixture format through the audio queue into the null output
// as fast as it goes, next to the floor: the same packets decoded by
// libavcodec in a bare loop. Each run plays the fixture's packets 20 times
// over through one queue (one codec), as a long stream would. The counter
// audio_s_per_cpu_s is seconds of audio per second of process CPU time (the
// queue decodes on its own thread, so all threads count). The file stream
// parser's own speed is measured apart.
#include <benchmark/benchmark.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/log.h>
}

#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "QueueFeeder.h"
#include "platform/audio/AudioFileStreamParser.h"
#include "platform/audio/AudioOutput.h"

using namespace yarvo::platform::audio;

namespace {

std::vector<uint8_t> fixture(const std::string& name) {
  std::ifstream in(std::string(YARVO_AUDIO_FIXTURES) + "/" + name, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Format {
  const char* file;
  FourCharCode hint;
  AVCodecID codec;
};

const Format kFormats[] = {
    {"tone-128k.mp3", kFileTypeMP3, AV_CODEC_ID_MP3},
    {"tone-aac.aac", kFileTypeADTS, AV_CODEC_ID_AAC},
    {"tone-aac.m4a", kFileTypeM4A, AV_CODEC_ID_AAC},
    {"tone-alac.m4a", kFileTypeM4A, AV_CODEC_ID_ALAC},
    {"tone-alac24.m4a", kFileTypeM4A, AV_CODEC_ID_ALAC},
};

// The stream's packets and what the decoder needs, parsed once.
struct Parsed {
  std::vector<std::vector<uint8_t>> packets;
  std::vector<uint8_t> cookie;
  StreamBasicDescription format;
  double seconds = 0;
};

Parsed parse(const Format& f) {
  Parsed p;
  std::unique_ptr<AudioFileStreamParser> parser;
  AudioFileStreamParser::open(
      [](AudioFileStreamParser&, AudioFileStreamParser::Property, uint32_t&) {},
      [&p](uint32_t, uint32_t n, const void* data, const StreamPacketDescription* d) {
        const auto* base = static_cast<const uint8_t*>(data);
        for (uint32_t i = 0; i < n; ++i)
          p.packets.emplace_back(base + d[i].startOffset, base + d[i].startOffset + d[i].dataByteSize);
      },
      f.hint, parser);
  const auto bytes = fixture(f.file);
  parser->parseBytes(bytes.data(), bytes.size());
  parser->dataFormat(p.format);
  parser->magicCookie(p.cookie);
  p.seconds = double(p.packets.size()) * p.format.framesPerPacket / p.format.sampleRate;
  return p;
}

constexpr int kRepeat = 20;

void BM_Queue(benchmark::State& state, const Format& f) {
  AudioOutput::setMode(AudioOutput::Mode::NullUnthrottled);
  const Parsed p = parse(f);
  for (auto _ : state) {
    yarvo::test::QueueFeeder feeder;
    if (!feeder.playPackets(p.format, p.cookie, p.packets, kRepeat)) state.SkipWithError("the queue failed");
  }
  state.counters["audio_s_per_cpu_s"] =
      benchmark::Counter(p.seconds * kRepeat, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Parser(benchmark::State& state, const Format& f) {
  const auto bytes = fixture(f.file);
  const double seconds = parse(f).seconds;
  for (auto _ : state) {
    std::unique_ptr<AudioFileStreamParser> parser;
    size_t packets = 0;
    AudioFileStreamParser::open([](AudioFileStreamParser&, AudioFileStreamParser::Property, uint32_t&) {},
                                [&packets](uint32_t, uint32_t n, const void*, const StreamPacketDescription*) {
                                  packets += n;
                                },
                                f.hint, parser);
    for (size_t at = 0; at < bytes.size(); at += 2048)
      parser->parseBytes(bytes.data() + at, std::min<size_t>(2048, bytes.size() - at));
    benchmark::DoNotOptimize(packets);
  }
  state.counters["audio_s_per_cpu_s"] = benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_BareLibavcodec(benchmark::State& state, const Format& f) {
  av_log_set_level(AV_LOG_QUIET);
  const Parsed p = parse(f);
  std::vector<std::vector<uint8_t>> padded;
  for (const auto& pkt : p.packets) {
    padded.emplace_back(pkt);
    padded.back().resize(pkt.size() + AV_INPUT_BUFFER_PADDING_SIZE, 0);
  }
  const AVCodec* codec = avcodec_find_decoder(f.codec);
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  for (auto _ : state) {
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    ctx->sample_rate = int(p.format.sampleRate);
    av_channel_layout_default(&ctx->ch_layout, int(p.format.channelsPerFrame));
    if (!p.cookie.empty()) {
      ctx->extradata = static_cast<uint8_t*>(av_mallocz(p.cookie.size() + AV_INPUT_BUFFER_PADDING_SIZE));
      std::memcpy(ctx->extradata, p.cookie.data(), p.cookie.size());
      ctx->extradata_size = int(p.cookie.size());
    }
    avcodec_open2(ctx, codec, nullptr);
    int64_t samples = 0;
    for (int r = 0; r < kRepeat; ++r) {
      for (size_t i = 0; i < padded.size(); ++i) {
        packet->data = padded[i].data();
        packet->size = int(p.packets[i].size());
        avcodec_send_packet(ctx, packet);
        while (avcodec_receive_frame(ctx, frame) == 0) samples += frame->nb_samples;
      }
    }
    benchmark::DoNotOptimize(samples);
    avcodec_free_context(&ctx);
  }
  av_frame_free(&frame);
  av_packet_free(&packet);
  state.counters["audio_s_per_cpu_s"] =
      benchmark::Counter(p.seconds * kRepeat, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_QueuePcm(benchmark::State& state) {
  AudioOutput::setMode(AudioOutput::Mode::NullUnthrottled);
  const auto bytes = fixture("tone.s16le");
  StreamBasicDescription f;
  f.sampleRate = 44100;
  f.formatID = kFormatLinearPCM;
  f.formatFlags = kFormatFlagIsSignedInteger | kFormatFlagIsPacked;
  f.bytesPerFrame = f.bytesPerPacket = 4;
  f.framesPerPacket = 1;
  f.channelsPerFrame = 2;
  f.bitsPerChannel = 16;
  const double seconds = double(bytes.size()) / 4 / 44100;
  for (auto _ : state) {
    yarvo::test::QueueFeeder feeder;
    if (!feeder.playPcm(bytes, f)) state.SkipWithError("the queue failed");
  }
  state.counters["audio_s_per_cpu_s"] = benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate);
}

double processCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Steady playback at the real rate: two seconds of 16-bit stereo PCM through
// the queue into the real-time null output; cpu_percent_of_one_core is the
// process CPU time spent per second of audio.
void BM_RealTimePcm(benchmark::State& state) {
  AudioOutput::setMode(AudioOutput::Mode::NullRealTime);
  const auto once = fixture("tone.s16le");
  std::vector<uint8_t> bytes;
  for (int i = 0; i < 4; ++i) bytes.insert(bytes.end(), once.begin(), once.end());
  StreamBasicDescription f;
  f.sampleRate = 44100;
  f.formatID = kFormatLinearPCM;
  f.formatFlags = kFormatFlagIsSignedInteger | kFormatFlagIsPacked;
  f.bytesPerFrame = f.bytesPerPacket = 4;
  f.framesPerPacket = 1;
  f.channelsPerFrame = 2;
  f.bitsPerChannel = 16;
  const double seconds = double(bytes.size()) / 4 / 44100;
  double cpu = 0;
  for (auto _ : state) {
    const double before = processCpuSeconds();
    yarvo::test::QueueFeeder feeder;
    if (!feeder.playPcm(bytes, f)) state.SkipWithError("the queue failed");
    cpu += processCpuSeconds() - before;
  }
  state.counters["cpu_percent_of_one_core"] = 100.0 * cpu / (seconds * double(state.iterations()));
}

const int kRegistered = [] {
  for (const auto& f : kFormats) {
    benchmark::RegisterBenchmark((std::string("Queue/") + f.file).c_str(), BM_Queue, f)->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark((std::string("BareLibavcodec/") + f.file).c_str(), BM_BareLibavcodec, f)
        ->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark((std::string("Parser/") + f.file).c_str(), BM_Parser, f)->MeasureProcessCPUTime();
  }
  benchmark::RegisterBenchmark("Queue/tone.s16le", BM_QueuePcm)->MeasureProcessCPUTime();
  benchmark::RegisterBenchmark("RealTime/tone.s16le", BM_RealTimePcm)->Iterations(1)->UseRealTime();
  return 0;
}();

}  // namespace

BENCHMARK_MAIN();
