// Decoding each fixture format through the audio queue into the null output
// as fast as it goes, next to the floor: the same packets decoded by
// libavcodec in a bare loop into the same interleaved samples
// (BenchFloors.h). Each run plays the fixture's packets 20 times over
// through one queue (one codec), as a long stream would, in buffers sized as
// the streamer sizes them (packets of about 0.1 s, each as large as the
// parser's packet size upper bound). Each
// iteration runs the floor and then the queue, so that both see the same
// load on the machine. Counters:
//   audio_s_per_cpu_s        seconds of audio per second of process CPU time
//                            through the queue (it decodes on its own
//                            thread, so all threads count)
//   floor_audio_s_per_cpu_s  the same for the floor
//   x_floor                  the queue's CPU time over the floor's
//   x_floor_min              the same from each one's fastest iteration
//                            (the least disturbed by other work)
// The file stream parser's own speed is measured apart, and raw PCM, which
// no library decodes, without a floor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BenchFloors.h"
#include "QueueFeeder.h"
#include "platform/audio/AudioFileStreamParser.h"
#include "platform/audio/AudioOutput.h"
#include "player/AudioStreamerCodes.h"

using namespace yarvo::platform::audio;
using yarvo::bench::processCpuSeconds;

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
  uint32_t upperBound = 0;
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
  parser->packetSizeUpperBound(p.upperBound);
  p.seconds = double(p.packets.size()) * p.format.framesPerPacket / p.format.sampleRate;
  return p;
}

constexpr int kRepeat = 20;

void BM_Queue(benchmark::State& state, const Format& f) {
  AudioOutput::setMode(AudioOutput::Mode::NullUnthrottled);
  const Parsed p = parse(f);
  yarvo::bench::CodecFloor floor(f.codec, int(p.format.sampleRate), int(p.format.channelsPerFrame), p.cookie,
                                 p.packets);
  yarvo::bench::Comparison comparison;
  const double audio = p.seconds * kRepeat;
  for (auto _ : state) {
    const double before = processCpuSeconds();
    benchmark::DoNotOptimize(floor.decode(kRepeat).checksum);
    const double between = processCpuSeconds();
    yarvo::test::QueueFeeder feeder;
    const double perBuffer = std::round(yarvo::kBufferSeconds * p.format.sampleRate / p.format.framesPerPacket);
    if (!feeder.playPackets(p.format, p.cookie, p.packets, kRepeat, p.upperBound,
                            static_cast<uint32_t>(std::max(perBuffer, 1.0)))) {
      state.SkipWithError("the queue failed");
      return;
    }
    comparison.add(audio, processCpuSeconds() - between, audio, between - before);
  }
  comparison.report(state);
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

StreamBasicDescription pcm16Stereo() {
  StreamBasicDescription f;
  f.sampleRate = 44100;
  f.formatID = kFormatLinearPCM;
  f.formatFlags = kFormatFlagIsSignedInteger | kFormatFlagIsPacked;
  f.bytesPerFrame = f.bytesPerPacket = 4;
  f.framesPerPacket = 1;
  f.channelsPerFrame = 2;
  f.bitsPerChannel = 16;
  return f;
}

void BM_QueuePcm(benchmark::State& state) {
  AudioOutput::setMode(AudioOutput::Mode::NullUnthrottled);
  const auto bytes = fixture("tone.s16le");
  const double seconds = double(bytes.size()) / 4 / 44100;
  for (auto _ : state) {
    yarvo::test::QueueFeeder feeder;
    if (!feeder.playPcm(bytes, pcm16Stereo())) state.SkipWithError("the queue failed");
  }
  state.counters["audio_s_per_cpu_s"] = benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate);
}

// Steady playback at the real rate: two seconds of 16-bit stereo PCM through
// the queue into the real-time null output; cpu_percent_of_one_core is the
// process CPU time spent per second of audio.
void BM_RealTimePcm(benchmark::State& state) {
  AudioOutput::setMode(AudioOutput::Mode::NullRealTime);
  const auto once = fixture("tone.s16le");
  std::vector<uint8_t> bytes;
  for (int i = 0; i < 4; ++i) bytes.insert(bytes.end(), once.begin(), once.end());
  const double seconds = double(bytes.size()) / 4 / 44100;
  double cpu = 0;
  for (auto _ : state) {
    const double before = processCpuSeconds();
    yarvo::test::QueueFeeder feeder;
    if (!feeder.playPcm(bytes, pcm16Stereo())) state.SkipWithError("the queue failed");
    cpu += processCpuSeconds() - before;
  }
  state.counters["cpu_percent_of_one_core"] = 100.0 * cpu / (seconds * double(state.iterations()));
}

const int kRegistered = [] {
  for (const auto& f : kFormats) {
    benchmark::RegisterBenchmark((std::string("Queue/") + f.file).c_str(), BM_Queue, f)
        ->MeasureProcessCPUTime()
        ->Iterations(15)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("Parser/") + f.file).c_str(), BM_Parser, f)->MeasureProcessCPUTime();
  }
  benchmark::RegisterBenchmark("Queue/tone.s16le", BM_QueuePcm)->MeasureProcessCPUTime();
  benchmark::RegisterBenchmark("RealTime/tone.s16le", BM_RealTimePcm)->Iterations(1)->UseRealTime();
  return 0;
}();

}  // namespace

BENCHMARK_MAIN();
