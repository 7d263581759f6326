// The built-in player's decoding cost: a minute-long stream of each format
// played through the whole path (loopback HTTP, streamer thread, reader,
// audio queue) into the null sink as fast as it consumes, next to its floor,
// the bare library loop over the same bytes in memory into the same
// interleaved PCM (BenchFloors.h). Each iteration runs the floor and then the
// player, so that both see the same load on the machine. Counters:
//   audio_s_per_cpu_s        seconds of audio per CPU second of the player's
//                            path (the process, less the fake server's
//                            threads)
//   floor_audio_s_per_cpu_s  the same for the floor
//   x_floor                  the player's CPU time over the floor's, in total
//   x_floor_min              the same from each one's fastest iteration:
//                            other work on the machine only ever adds time,
//                            so the fastest runs are the least disturbed
// Raw PCM has no decoding library, so no floor. The MPEG-4 case is the ADTS
// case's packets in an MPEG-4 file made here.
//
// RealTime/flac plays a FLAC stream at the real rate into the real-time null
// sink and prints the CPU share of one core that steady playback takes
// (process CPU time over wall time, from the start of playback to its end).
//
// CPU time on a loaded machine varies; tools/audio-bench-instructions.sh
// counts instructions instead, which do not.
#include <benchmark/benchmark.h>

#include <FLAC/stream_encoder.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "BenchFloors.h"
#include "platform/audio/AudioFileStreamParser.h"
#include "platform/audio/AudioOutput.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Trackable.h"
#include "player/AudioStreamer.h"
#include "support/FakeAudioHttpServer.h"

namespace {

using namespace yarvo;
namespace audio = platform::audio;
using bench::processCpuSeconds;

constexpr double kToneSeconds = 0.5;  // tone.s16le

std::string fixture(const std::string& name) {
  std::ifstream in(std::string(YARVO_TEST_FIXTURES) + "/audio/" + name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string repeated(const std::string& one, int times) {
  std::string out;
  for (int r = 0; r < times; ++r) out += one;
  return out;
}

// The 16-bit stereo reference tone repeated for the given seconds, encoded
// as one FLAC stream.
std::string flacOf(double seconds) {
  const std::string pcm = fixture("tone.s16le");
  std::string out;
  FLAC__StreamEncoder* encoder = FLAC__stream_encoder_new();
  FLAC__stream_encoder_set_channels(encoder, 2);
  FLAC__stream_encoder_set_bits_per_sample(encoder, 16);
  FLAC__stream_encoder_set_sample_rate(encoder, 44100);
  FLAC__stream_encoder_set_compression_level(encoder, 5);
  FLAC__stream_encoder_init_stream(
      encoder,
      [](const FLAC__StreamEncoder*, const FLAC__byte buffer[], size_t bytes, uint32_t, uint32_t, void* data) {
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
  for (int r = 0; r < int(seconds / kToneSeconds); ++r) {
    FLAC__stream_encoder_process_interleaved(encoder, interleaved.data(), static_cast<uint32_t>(frames));
  }
  FLAC__stream_encoder_finish(encoder);
  FLAC__stream_encoder_delete(encoder);
  return out;
}

const std::string& longFlac() {
  static const std::string flac = flacOf(60);
  return flac;
}
// Twenty chained streams of the 3 s tone.
const std::string& longOgg() {
  static const std::string ogg = repeated(fixture("tone.ogg"), 20);
  return ogg;
}
// MPEG audio and ADTS frames follow one another: files of them concatenate.
const std::string& longMp3() {
  static const std::string mp3 = repeated(fixture("tone-128k.mp3"), 20);
  return mp3;
}
const std::string& longAdts() {
  static const std::string aac = repeated(fixture("tone-aac.aac"), 20);
  return aac;
}
const std::string& longPcm() {
  static const std::string pcm = repeated(fixture("tone.s16le"), 120);
  return pcm;
}

// The packets of a stream as the player's parser finds them, for the
// libavcodec floor.
struct Parsed {
  std::vector<std::vector<uint8_t>> packets;
  std::vector<uint8_t> cookie;
  audio::StreamBasicDescription format;
};

Parsed parse(const std::string& bytes, audio::FourCharCode hint) {
  Parsed p;
  std::unique_ptr<audio::AudioFileStreamParser> parser;
  audio::AudioFileStreamParser::open(
      [](audio::AudioFileStreamParser&, audio::AudioFileStreamParser::Property, uint32_t&) {},
      [&p](uint32_t, uint32_t n, const void* data, const audio::StreamPacketDescription* d) {
        const auto* base = static_cast<const uint8_t*>(data);
        for (uint32_t i = 0; i < n; ++i)
          p.packets.emplace_back(base + d[i].startOffset, base + d[i].startOffset + d[i].dataByteSize);
      },
      hint, parser);
  parser->parseBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  parser->dataFormat(p.format);
  parser->magicCookie(p.cookie);
  return p;
}

// An MPEG-4 file (index first) of AAC packets, as an encoder writes it: the
// boxes the player reads and no more.
std::string box(const char* type, const std::string& body) {
  std::string out;
  const uint32_t size = static_cast<uint32_t>(body.size() + 8);
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<char>(size >> (8 * i)));
  return out + std::string(type, 4) + body;
}
std::string be(uint64_t value, int bytes) {
  std::string out;
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>(value >> (8 * i)));
  return out;
}
std::string descriptor(uint8_t tag, const std::string& body) {
  return std::string(1, static_cast<char>(tag)) + static_cast<char>(body.size()) + body;
}

std::string mp4Of(const Parsed& aac) {
  const uint32_t rate = static_cast<uint32_t>(aac.format.sampleRate);
  const uint32_t channels = aac.format.channelsPerFrame;
  const uint64_t count = aac.packets.size();
  const std::string asc(aac.cookie.begin(), aac.cookie.end());
  const std::string decoderConfig = std::string(1, '\x40') + '\x15' + be(0, 3) + be(128000, 4) + be(128000, 4) +
                                    descriptor(5, asc);
  const std::string esds = box("esds", be(0, 4) + descriptor(3, be(1, 2) + '\0' + descriptor(4, decoderConfig) +
                                                             descriptor(6, std::string(1, '\x02'))));
  const std::string mp4a = box("mp4a", std::string(6, '\0') + be(1, 2) + std::string(8, '\0') + be(channels, 2) +
                                           be(16, 2) + be(0, 4) + be(uint64_t(rate) << 16, 4) + esds);
  std::string sizes;
  uint64_t mdatBytes = 0;
  for (const auto& p : aac.packets) {
    sizes += be(p.size(), 4);
    mdatBytes += p.size();
  }
  const std::string stblHead = box("stsd", be(0, 4) + be(1, 4) + mp4a) + box("stts", be(0, 4) + be(1, 4) + be(count, 4) + be(1024, 4)) +
                               box("stsc", be(0, 4) + be(1, 4) + be(1, 4) + be(count, 4) + be(1, 4)) +
                               box("stsz", be(0, 4) + be(0, 4) + be(count, 4) + sizes);
  const std::string hdlr = box("hdlr", be(0, 4) + be(0, 4) + "soun" + std::string(13, '\0'));
  const std::string mdhd = box("mdhd", be(0, 12) + be(rate, 4) + be(count * 1024, 4) + be(0, 4));
  const std::string mvhd = box("mvhd", be(0, 12) + be(1000, 4) + be(count * 1024 * 1000 / rate, 4) + std::string(80, '\0'));
  const std::string ftyp = box("ftyp", std::string("M4A ") + be(0, 4) + "M4A mp42isom");
  // The chunk's offset depends on the index's size, which the offset does
  // not change: built once with a stand-in, then again.
  auto moov = [&](uint32_t offset) {
    const std::string stbl = box("stbl", stblHead + box("stco", be(0, 4) + be(1, 4) + be(offset, 4)));
    return box("moov", mvhd + box("trak", box("mdia", mdhd + hdlr + box("minf", stbl))));
  };
  const uint32_t offset = static_cast<uint32_t>(ftyp.size() + moov(0).size() + 8);
  std::string out = ftyp + moov(offset);
  out += be(mdatBytes + 8, 4) + "mdat";
  for (const auto& p : aac.packets) out.append(reinterpret_cast<const char*>(p.data()), p.size());
  return out;
}

// Plays a body through streamers into the null sink, counting the frames
// the sink consumed. The fake server is made once and serves the body in
// one write, so that what each play measures is the player's path; the CPU
// time of the server's connection threads is taken out.
class StreamerRun : public platform::Trackable {
 public:
  explicit StreamerRun(const std::string& body) {
    test::FakeAudioBehaviour behaviour;
    behaviour.chunkSize = body.size();
    m_http.serve("/bench", body, behaviour);
    audio::AudioOutput::setTap([this](uint64_t, const audio::AudioOutput::PcmFormat& f, const uint8_t*,
                                      size_t bytes) { m_frames += bytes / static_cast<size_t>(f.bytesPerFrame()); });
  }
  ~StreamerRun() override { audio::AudioOutput::setTap({}); }

  struct Result {
    double audioSeconds = 0;
    double cpuSeconds = 0;   // the process's, less the fake server's
    double wallSeconds = 0;  // from the start of playback to its end
    double playingCpuSeconds = 0;
  };

  // format: the "strm" format byte; codes: the four bytes after it (sizes
  // and rates of PCM, the AAC container).
  Result play(char format, const std::string& codes = "????") {
    Result result;
    const double before = cpuSeconds();
    auto streamer = AudioStreamer::create();
    auto& center = platform::NotificationCenter::defaultCenter();
    double playStartCpu = 0;
    std::chrono::steady_clock::time_point playStart;
    center.addObserver(this, ASBufferedNotification, streamer.get(), [&](const platform::Notification&) {
      playStartCpu = cpuSeconds();
      playStart = std::chrono::steady_clock::now();
      streamer->playBufferWithTime(0);
    });
    // The main loop sleeps until the streamer is idle again, as the
    // application's would, rather than polling for it.
    center.addObserver(this, ASStatusChangedNotification, streamer.get(), [](const platform::Notification& n) {
      if (n.userInfo.value("state", -1) == static_cast<int>(ASIdle)) platform::runloop::quit();
    });
    streamer->setHost("127.0.0.1");
    streamer->setPort(m_http.port());
    streamer->setRequest(test::FakeAudioHttpServer::requestFor("/bench"));
    std::string frame = "strm";
    frame += std::string{'s', '1', format};
    frame += codes;
    streamer->createFileReader(frame);
    m_frames = 0;
    streamer->start();
    platform::runloop::run();
    const auto end = std::chrono::steady_clock::now();
    center.removeObserver(this);
    streamer.reset();
    // The server's connection counts its CPU time once it has seen the
    // client go.
    ++m_plays;
    for (int i = 0; i < 2000 && m_http.connectionsEnded() < m_plays; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double after = cpuSeconds();
    result.cpuSeconds = after - before;
    result.playingCpuSeconds = after - playStartCpu;
    result.wallSeconds = std::chrono::duration<double>(end - playStart).count();
    result.audioSeconds = static_cast<double>(m_frames.load()) / 44100.0;  // every stream here is 44.1 kHz
    return result;
  }

 private:
  double cpuSeconds() const { return processCpuSeconds() - m_http.cpuSeconds(); }

  test::FakeAudioHttpServer m_http;
  size_t m_plays = 0;
  std::atomic<size_t> m_frames{0};
};

// Runs the floor and the player once per iteration and reports both.
template <typename Floor>
void compare(benchmark::State& state, const std::string& body, char format, Floor floor,
             const std::string& codes = "????") {
  StreamerRun run(body);
  bench::Comparison comparison;
  for (auto _ : state) {
    const double before = processCpuSeconds();
    const bench::FloorResult f = floor();
    const double floorSeconds = processCpuSeconds() - before;
    benchmark::DoNotOptimize(f.checksum);
    const StreamerRun::Result r = run.play(format, codes);
    if (f.frames == 0 || r.audioSeconds == 0) {
      state.SkipWithError("nothing decoded");
      return;
    }
    comparison.add(r.audioSeconds, r.cpuSeconds, double(f.frames) / 44100.0, floorSeconds);
  }
  comparison.report(state);
}

void BM_Flac(benchmark::State& state) {
  compare(state, longFlac(), 'f', [] { return bench::decodeFlac(longFlac()); });
}

void BM_Vorbis(benchmark::State& state) {
  compare(state, longOgg(), 'o', [] { return bench::decodeVorbis(longOgg(), 2); });
}

// codes: the four bytes after the format byte ("2???": ADTS for 'a').
void codecBench(benchmark::State& state, const std::string& body, char format, const std::string& codes,
                audio::FourCharCode hint, AVCodecID codec) {
  const Parsed p = parse(body, hint);
  bench::CodecFloor floor(codec, int(p.format.sampleRate), int(p.format.channelsPerFrame), p.cookie, p.packets);
  compare(state, body, format, [&floor] { return floor.decode(1); }, codes);
}

void BM_Mp3(benchmark::State& state) {
  codecBench(state, longMp3(), 'm', "????", audio::kFileTypeMP3, AV_CODEC_ID_MP3);
}

void BM_AacAdts(benchmark::State& state) {
  codecBench(state, longAdts(), 'a', "2???", audio::kFileTypeADTS, AV_CODEC_ID_AAC);
}

// The same AAC packets in an MPEG-4 file: "strm" 'a' with container '5'.
void BM_AacMp4(benchmark::State& state) {
  static const std::string m4a = mp4Of(parse(longAdts(), audio::kFileTypeADTS));
  codecBench(state, m4a, 'a', "5???", audio::kFileTypeM4A, AV_CODEC_ID_AAC);
}

// 16-bit, 44100 Hz, stereo, little-endian: "strm" 'p' '1' '3' '2' '1'.
void BM_Pcm(benchmark::State& state) {
  StreamerRun run(longPcm());
  double audio = 0, cpu = 0;
  for (auto _ : state) {
    const StreamerRun::Result r = run.play('p', "1321");
    audio += r.audioSeconds;
    cpu += r.cpuSeconds;
  }
  state.counters["audio_s_per_cpu_s"] = audio / cpu;
}

// Steady playback at the real rate: 6 s of FLAC, of which the first 2 s or
// so are buffered before playback starts.
void BM_RealTimeFlac(benchmark::State& state) {
  static const std::string flac = flacOf(6);
  audio::AudioOutput::setMode(audio::AudioOutput::Mode::NullRealTime);
  StreamerRun run(flac);
  double cpu = 0, wall = 0, audio = 0;
  for (auto _ : state) {
    const StreamerRun::Result r = run.play('f');
    cpu += r.playingCpuSeconds;
    wall += r.wallSeconds;
    audio += r.audioSeconds;
  }
  audio::AudioOutput::setMode(audio::AudioOutput::Mode::NullUnthrottled);
  state.counters["cpu_percent_of_one_core"] = 100.0 * cpu / wall;
  state.counters["audio_s"] = audio / double(state.iterations());
  state.counters["wall_s"] = wall / double(state.iterations());
}

BENCHMARK(BM_Flac)->Name("Streamer/flac")->Iterations(11)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Vorbis)->Name("Streamer/vorbis")->Iterations(11)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mp3)->Name("Streamer/mp3")->Iterations(11)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AacAdts)->Name("Streamer/aac-adts")->Iterations(11)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AacMp4)->Name("Streamer/aac-mp4")->Iterations(11)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pcm)->Name("Streamer/pcm")->Iterations(11)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RealTimeFlac)->Name("RealTime/flac")->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  yarvo::platform::ensureCoreApplication(argc, argv);
  yarvo::platform::audio::AudioOutput::setMode(yarvo::platform::audio::AudioOutput::Mode::NullUnthrottled);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
