/*
 * Tests the playback handler from both of its ends: strm, cont, aude and audg frames reach it over
 * a loopback connection, and decoder status changes reach it through ticks of the virtual clock.
 * The results are read as STAT events at the fake server and as calls in the doubles' logs. State
 * carries over from step to step and a look at the decoder's log empties it, so the order of the
 * checks within a test matters.
 */
#include <gtest/gtest.h>

#include "DormantHarness.h"
#include "PlaybackDoubles.h"
#include "player/PacketUtilities.h"
#include "player/dormant/YVPlayback.h"
#include "support/LogCapture.h"

namespace yarvo {
namespace {

using Calls = std::vector<std::string>;
using Events = std::vector<std::string>;
using Strm = test::FakePlayerProtoServer::Strm;
using test::bytes;
using test::RecordingDecoder;

class DormantPlayback : public test::DormantClient {
 protected:
  void SetUp() override {
    DormantClient::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function; without this check the
    // handler would be built on a client that may be null.
    if (HasFatalFailure()) return;
    decoder = std::make_shared<RecordingDecoder>();
    streams = std::make_shared<test::RecordingStreams>();
    playback = std::make_unique<YVPlayback>(proto, decoder, streams);
    // Also clears the log, so that each test starts from an empty one.
    EXPECT_EQ(decoder->take(), Calls{"initAudio"});
    ASSERT_TRUE(connectToFake());
  }

  void TearDown() override {
    // The handler goes before the client it was built on, and while the virtual clock is still in
    // use.
    playback.reset();
    DormantClient::TearDown();
  }

  Events strm(const Strm& s) { return exchange("strm", test::FakePlayerProtoServer::strmPayload(s)); }

  // A stream started with the given autostart and format bytes.
  void startStream(char autostart = '1', char format = 'm') {
    Strm s;
    s.autostart = autostart;
    s.format = format;
    s.serverPort = 9000;
    s.request = "GET /a HTTP/1.0\r\n\r\n";
    // A failure here ends only this helper; the calling test runs on.
    ASSERT_EQ(strm(s), (Events{"STMf", "STMc"}));
    decoder->take();
  }

  // One tick of the 0.1 s watch with the decoder's status changed by the
  // given fields; answers the statuses it sent.
  Events tick(const Value& fields = Value::object()) {
    // The fields are written into the standing status and stay there for later ticks, so a test
    // names only what changes. Passing fields needs a status to be present.
    for (auto it = fields.begin(); it != fields.end(); ++it) (*decoder->currentStatus)[it.key()] = it.value();
    // Counted before the clock moves, so that the events of this tick fall after the mark.
    const size_t before = server.statEvents().size();
    advance(YVPlayback::kTimerInterval);
    return eventsUntilMarker(before);
  }

  // The decoder calls since the last look, the stream's refills left out.
  Calls decoderCalls() { return decoder->take(); }

  std::shared_ptr<RecordingDecoder> decoder;
  std::shared_ptr<test::RecordingStreams> streams;
  std::unique_ptr<YVPlayback> playback;
};

TEST_F(DormantPlayback, StrmCommandTable) {
  struct Case {
    char command;
    uint32_t interval;
    Calls calls;
    Events events;
  } cases[] = {
      {'a', 1234, {"skipAhead 1234"}, {}},
      {'p', 0, {"pauseAudio 0"}, {"STMp"}},
      {'p', 500, {"pauseAudio 500"}, {}},
      {'q', 0, {"stop"}, {"STMf"}},
      {'f', 0, {"flush"}, {"STMf"}},
      {'r', 0, {}, {}},
      {'t', 0xCAFEBABE, {}, {"STMt"}},
      {'u', 77, {"resumeAudio 77"}, {"STMr"}},
      {'x', 0, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.command));
    Strm s;
    s.command = c.command;
    // Commands other than a start carry their interval in the frame's replay gain field.
    s.replayGain = c.interval;
    EXPECT_EQ(strm(s), c.events) << "the frame itself is answered by nothing else";
    EXPECT_EQ(decoderCalls(), c.calls);
  }
  // The status time stamp of 't' is its interval.
  std::string stmt;
  // Keeps the last STMt seen. The four bytes of 0xCAFEBABE all differ, so a wrong byte order or
  // offset would show.
  for (const auto& f : server.frames()) {
    if (f.opcode == "STAT" && f.event() == "STMt") stmt = f.payload;
  }
  EXPECT_EQ(PacketUtilities::unpackN4(stmt, 47), 0xCAFEBABEu);

  Strm start;
  start.format = 'f';
  start.pcmSampleSize = '3';
  start.pcmSampleRate = '3';
  start.pcmChannels = '2';
  start.pcmEndian = '1';
  start.serverPort = 9002;
  start.serverIp[0] = 127;
  start.serverIp[3] = 3;
  EXPECT_EQ(strm(start), (Events{"STMf", "STMc"}));
  // 48 is the code of the character '0', the frame's default transition type, and 3321 is sample
  // size, rate, channels and endianness in that order.
  EXPECT_EQ(decoderCalls(), Calls{"start f 48 0 0 0 0 3321"});
  EXPECT_EQ(streams->connects, Calls{"127.0.0.3:9002"});
  EXPECT_EQ(playback->source(), "stream");
  // Without an address the stream comes from the control connection's server.
  Strm plain;
  plain.serverPort = 9000;
  EXPECT_EQ(strm(plain), (Events{"STMf", "STMc"}));
  EXPECT_EQ(streams->connects.back(), "127.0.0.1:9000");
}

TEST_F(DormantPlayback, HeartbeatAfterTrackStart) {
  EXPECT_EQ(tick(Value{{"decodeState", 1}, {"tracksStarted", 1}}), Events{"STMs"});
  // Ten ticks of 0.1 s bring the time since STMs to 1000 ms exactly, which is not yet more than
  // 1000; the eleventh tick, at 1100 ms, sends the heartbeat.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(tick(), Events{}) << "tick " << i;
  EXPECT_EQ(tick(), Events{"STMt"}) << "more than 1000 ms since the last status";
  EXPECT_EQ(tick(Value{{"tracksStarted", 2}}), Events{"STMs"});
  EXPECT_EQ(tick(Value{{"tracksStarted", 3}, {"audioState", 0x20}}), Events{}) << "no track starts while paused";
}

TEST_F(DormantPlayback, UnderrunsWithoutStream) {
  // The steps build on each other. The third sets only audioState, yet STMd comes again because
  // decodeState is still 2: the double records songEnded without changing its status, so the end
  // is reported on every such tick. STMu and STMn, in contrast, come once while their condition
  // lasts.
  struct Step {
    Value fields;
    Events events;
    Calls calls;
  } steps[] = {
      {{{"decodeState", 2}}, {"STMd"}, {"songEnded"}},
      {{{"decodeState", 2}}, {"STMd"}, {"songEnded"}},
      {{{"audioState", 2}}, {"STMd", "STMu"}, {"songEnded", "stop"}},
      {{{"audioState", 2}}, {"STMd"}, {"songEnded"}},
      {{{"decodeState", 0}, {"audioState", 0}}, {}, {}},
      {{{"decodeState", 2 | 8}}, {"STMn", "STMd"}, {"songEnded"}},
      {{{"decodeState", 2 | 8}}, {"STMd"}, {"songEnded"}},
      {{{"decodeState", 0}, {"audioState", 2}}, {}, {}},  // no stream: no output underrun
  };
  int index = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(index++);
    EXPECT_EQ(tick(step.fields), step.events);
    EXPECT_EQ(decoderCalls(), step.calls);
  }
}

TEST_F(DormantPlayback, UnderrunsWhileStreaming) {
  startStream();
  // With a stream open, STMo comes when audioState turns 2 and stays away while it remains 2; the
  // tick with audioState 0 arms it again. The state 4 | 8 ends the song even though bit 2 is not
  // set.
  struct Step {
    Value fields;
    Events events;
    Calls calls;
  } steps[] = {
      // A full buffer below the decode threshold: no refill, no decoder start in the way.
      {{{"decodeState", 2 | 8}, {"decodeFull", 900}, {"decodeSize", 1000}}, {"STMd"}, {"songEnded"}},  // an error needs 4 and 8 here
      {{{"decodeState", 0}}, {}, {}},
      {{{"decodeState", 4 | 8}}, {"STMn", "STMd"}, {"songEnded"}},
      {{{"decodeState", 1}, {"audioState", 2}}, {"STMo"}, {"pauseAudio 0"}},
      {{{"audioState", 2}}, {}, {}},
      {{{"audioState", 0}}, {}, {}},
      {{{"audioState", 2}}, {"STMo"}, {"pauseAudio 0"}},
  };
  int index = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(index++);
    EXPECT_EQ(tick(step.fields), step.events);
    EXPECT_EQ(decoderCalls(), step.calls);
  }
  // The stream's log is never cleared, so an empty one covers all the steps above.
  EXPECT_TRUE(streams->last->calls.empty()) << "a full buffer needs no refill";
  tick(Value{{"decodeFull", 799}});
  EXPECT_EQ(streams->last->calls, Calls{"readData"}) << "below 80 % the stream reads";
}

TEST_F(DormantPlayback, BufferThresholdsStartDecoderAndAudio) {
  startStream('1');
  // 2000 of 2100 bytes is about 95 %, above the 80 % refill mark, and still below the decoder's
  // threshold.
  tick(Value{{"decodeSize", 2100}, {"decodeFull", 2000}});  // no refills in the way
  EXPECT_EQ(tick(Value{{"decodeFull", 2048}}), Events{});
  EXPECT_EQ(decoderCalls(), Calls{}) << "2048 bytes are not above the threshold";
  tick(Value{{"decodeFull", 2049}});
  EXPECT_EQ(decoderCalls(), Calls{"resumeDecoder"});
  tick();
  EXPECT_EQ(decoderCalls(), Calls{}) << "once";
  // The received bytes are raised in the same step, so that the output time alone still holds the
  // audio back.
  tick(Value{{"bytesReceivedL", 2049}, {"outputTime", 50}});
  EXPECT_EQ(decoderCalls(), Calls{}) << "50 ms of output are not enough";
  EXPECT_EQ(tick(Value{{"outputTime", 51}}), Events{});
  EXPECT_EQ(decoderCalls(), Calls{"resumeAudio 0"});
  // The status still meets the conditions, so a repeated start would show up here.
  EXPECT_EQ(tick(), Events{});
  EXPECT_EQ(decoderCalls(), Calls{});
}

TEST_F(DormantPlayback, WithoutAutostartTheServerHearsTheBufferIsFull) {
  startStream('0', 'o');  // Ogg: the frame's threshold byte (255) counts
  // 256 is the first count above 255. The buffer size is still 10000, so the stream is asked for
  // refills too, but those go to its own log and not to the decoder's.
  tick(Value{{"decodeFull", 256}});
  EXPECT_EQ(decoderCalls(), Calls{"resumeDecoder"});
  EXPECT_EQ(tick(Value{{"bytesReceivedL", 256}, {"outputTime", 60}}), Events{"STMl"});
  EXPECT_EQ(tick(), Events{}) << "once";
  EXPECT_EQ(decoderCalls(), Calls{});
  // After STMl the audio waits for the server, whose unpause resumes it.
  Strm unpause;
  unpause.command = 'u';
  EXPECT_EQ(strm(unpause), Events{"STMr"});
  EXPECT_EQ(decoderCalls(), Calls{"resumeAudio 0"});
}

TEST_F(DormantPlayback, ContMarksTheLoopAndTurnsAutostart) {
  startStream('2');
  // Four bytes of metadata interval, high byte first (0x2000 is 8192), the loop byte 1, two bytes
  // of GUID length (4), then the GUID itself.
  const std::string cont = bytes({0, 0, 0x20, 0, 1, 0, 4}) + "abcd";
  EXPECT_EQ(exchange("cont", cont), Events{"cont"}) << "cont is answered with its status";
  EXPECT_EQ(decoderCalls(), Calls{"setGuid abcd 4"});
  EXPECT_EQ(streams->last->calls, (Calls{"markLoop", "icyMetaInterval 8192"}));
  EXPECT_TRUE(playback->isLooping());
  // Autostart '2' became '0': a full buffer is reported, not played.
  EXPECT_EQ(tick(Value{{"decodeSize", 1000}, {"decodeFull", 900}, {"bytesReceivedL", 3000}, {"outputTime", 60}}),
            Events{"STMl"});
  EXPECT_EQ(exchange("aude", bytes({1, 0})), Events{"aude"});
  // The decoder gets the second byte of aude, 0, and not the first, 1. The log holds no
  // resumeDecoder from the tick before either: 900 buffered bytes are too few for that, while 3000
  // received bytes were enough for STMl.
  EXPECT_EQ(decoderCalls(), Calls{"audioEnable 0"});
}

TEST_F(DormantPlayback, VolumeAndServerGains) {
  playback->setVolume(38);
  EXPECT_EQ(playback->getVolume(), 38);
  EXPECT_EQ(decoderCalls(), Calls{"audioGain 2050 2050"});
  // Volumes above 100 are cut to 100, which keeps the index within the gain table.
  playback->setVolume(150);
  EXPECT_EQ(playback->getVolume(), 100);
  EXPECT_EQ(decoderCalls(), Calls{"audioGain 65536 65536"});

  // The last eight bytes are the left gain 0x00010000 (65536) and the right gain 0x00020000
  // (131072). They reach the decoder as they are, even above the table's top value of 65536. The
  // four bytes appended below are the sequence number.
  const std::string gains = bytes({0, 0, 0, 0, 0, 0, 0, 0, 1, 0xFF, 0, 1, 0, 0, 0, 2, 0, 0});
  EXPECT_EQ(exchange("audg", gains + bytes({0, 0, 0, 1})), Events{"audg"});
  EXPECT_EQ(decoderCalls(), Calls{"audioGain 65536 131072"});
  EXPECT_EQ(exchange("audg", gains + bytes({0, 0, 0, 5})), Events{}) << "out of sync: ignored";
  EXPECT_EQ(decoderCalls(), Calls{});
  // The ignored frame did not move the number: it was 1 and becomes 2, and a frame with 2 is
  // accepted again.
  playback->incrementSequenceNumber();
  EXPECT_EQ(playback->getCurrentSequenceNumber(), 2u);
  EXPECT_EQ(exchange("audg", gains + bytes({0, 0, 0, 2})), Events{"audg"});
  EXPECT_EQ(decoderCalls(), Calls{"audioGain 65536 131072"});
}

// The way back from a gain to a volume is not exact. Entry 39 (2048) is lower than entry 38
// (2050), so 2049 gives 38 and 2050 already gives 40. Gains from 58624 up give 98, including 1u <<
// 31, which would be negative as a signed 32-bit number.
TEST(DormantPlaybackGain, TranslateServerGainAtTheTableEdges) {
  struct Case {
    uint32_t gain;
    int volume;
  } cases[] = {
      {0, 0},      {15, 0},     {16, 1},     {17, 1},     {1937, 38},  {2047, 38},       {2048, 38},
      {2049, 38},  {2050, 40},  {2303, 40},  {2304, 42},  {58623, 97}, {58624, 98},      {61951, 98},
      {61952, 98}, {65536, 98}, {1u << 31, 98},
  };
  for (const auto& c : cases) EXPECT_EQ(YVPlayback::translateServerGain(c.gain), c.volume) << c.gain;
  EXPECT_EQ(YVPlayback::kGainTable[38], 2050u);
  EXPECT_EQ(YVPlayback::kGainTable[39], 2048u);
  EXPECT_EQ(YVPlayback::kGainTable[99], 65536u);
  EXPECT_EQ(YVPlayback::kGainTable[100], 65536u) << "volume 100 has an entry too";
}

TEST_F(DormantPlayback, CaptureSource) {
  // Only remembered for now; the gain of 4096 for volume 50 is sent when the capture starts.
  playback->setCaptureVolume(50);
  EXPECT_EQ(decoderCalls(), Calls{}) << "no capture yet";
  playback->setCapturePlayMode("play");
  EXPECT_EQ(playback->source(), "capture");
  // The decoder is stopped before the capture is switched on, and the gain follows last.
  EXPECT_EQ(decoderCalls(), (Calls{"stop", "capture on", "captureGain 4096 4096"}));
  playback->setCaptureVolume(10);
  EXPECT_EQ(decoderCalls(), Calls{"captureGain 85 85"});
  playback->setCapturePlayMode("mute");
  // Muting sets the gain to 0 and keeps the capture on, so no "capture off" appears.
  EXPECT_EQ(decoderCalls(), Calls{"captureGain 0 0"});
  Strm stop;
  stop.command = 'q';
  // The server still gets its STMf, though the decoder is not stopped as it is for a stream.
  EXPECT_EQ(strm(stop), Events{"STMf"});
  EXPECT_EQ(decoderCalls(), Calls{}) << "a stop leaves the capture running";
  playback->setCapturePlayMode(std::nullopt);
  EXPECT_EQ(playback->source(), "off");
  EXPECT_EQ(decoderCalls(), Calls{"capture off"});
}

TEST_F(DormantPlayback, LocalPauseAndStopTimeouts) {
  playback->startLocalPauseTimeout();
  EXPECT_TRUE(playback->isLocalPauseOrStopTimeoutActive());
  const size_t before = server.statEvents().size();
  advance(YVPlayback::kLocalTimeout);
  EXPECT_EQ(eventsUntilMarker(before), Events{"STMp"});
  EXPECT_EQ(decoderCalls(), Calls{"pauseAudio 0"});
  EXPECT_FALSE(playback->isLocalPauseOrStopTimeoutActive());

  playback->startLocalStopTimeout();
  EXPECT_TRUE(playback->isLocalPauseOrStopTimeoutActive());
  // The stop timer is dropped, not run early: after another second the log holds the gain and no
  // stop.
  playback->setVolume(50);  // a gain stops the local timers
  EXPECT_FALSE(playback->isLocalPauseOrStopTimeoutActive());
  advance(1);
  EXPECT_EQ(decoderCalls(), Calls{"audioGain 4096 4096"});

  playback->startLocalStopTimeout();
  advance(YVPlayback::kLocalTimeout);
  EXPECT_EQ(decoderCalls(), Calls{"stop"});
}

TEST_F(DormantPlayback, StreamReportsAndLoopedFiles) {
  startStream();
  // A copy of the pointer, because the next connect or loop replaces streams->last.
  auto stream = streams->last;
  // No error text means the connection is up, and the handler answers by writing the request from
  // the strm frame.
  stream->delegate->streamWriteHeader(*stream, std::nullopt);
  EXPECT_EQ(stream->calls, Calls{"writeData GET /a HTTP/1.0\r\n\r\n"});
  stream->delegate->streamReadClose(*stream, std::nullopt, true);
  EXPECT_FALSE(playback->hasStream());
  ASSERT_TRUE(platform::runloop::runUntil([&] { return server.frames().back().opcode == "DSCO"; }, 5));
  EXPECT_EQ(server.frames().back().payload, bytes({2})) << "the server ended the stream";

  startStream();
  stream = streams->last;
  stream->delegate->streamWriteHeader(*stream, std::string("refused"));
  // The last frame before this was the marker's status from startStream, so the earlier DSCO
  // cannot satisfy the wait.
  ASSERT_TRUE(platform::runloop::runUntil([&] { return server.frames().back().opcode == "DSCO"; }, 5));
  EXPECT_EQ(server.frames().back().payload, bytes({1}));
  EXPECT_EQ(stream->calls, Calls{"disconnectStream"});

  const size_t before = server.statEvents().size();
  playback->playFileInLoop("/tmp/loop.mp3");
  EXPECT_EQ(eventsUntilMarker(before), Events{"STMf"});
  EXPECT_EQ(streams->loops, Calls{"/tmp/loop.mp3"});
  EXPECT_EQ(playback->source(), "/tmp/loop.mp3");
  // A looped file resumes the decoder at once, without waiting for the buffer to fill. The start's
  // numbers are all 0 and its four pcm values are NUL characters.
  EXPECT_EQ(decoderCalls(), (Calls{"start m 0 0 0 0 0 " + std::string(4, '\0'), "resumeDecoder"}));
  // The decoder was resumed already: what arrives starts the audio.
  tick(Value{{"decodeFull", 9000}, {"bytesReceivedL", 3000}, {"outputTime", 60}});
  // 9000 buffered bytes are above the threshold, yet no second resumeDecoder appears.
  EXPECT_EQ(decoderCalls(), Calls{"resumeAudio 0"});
}

TEST_F(DormantPlayback, QueuedFramesAndStatusesWithoutFieldsAreHandled) {
  decoder->queued.push_back(Value{{"opcode", "IR"}, {"format", 1}, {"noBits", 32}, {"code", 5}});
  const size_t frames = server.frames().size();
  tick();
  ASSERT_TRUE(waitForFrames(frames + 1));
  // The count was taken before the tick, so this index is the first frame the tick sent, ahead of
  // the marker's status. The opcode is filled up with blanks to four characters.
  EXPECT_EQ(server.frames()[frames].opcode, "IR  ");
  // The first four payload bytes are left out; then come the format, the bit count and the code as
  // four bytes, high byte first.
  EXPECT_EQ(server.frames()[frames].payload.substr(4), bytes({1, 32, 0, 0, 0, 5}));

  // A status without the fields of a status frame: its "STMd" is dropped
  // (logged), the watch goes on.
  const size_t before = server.statEvents().size();
  test::LogCapture log;
  // Replaces the whole status, where tick() would only change fields of it.
  decoder->currentStatus = Value{{"decodeState", 2}};
  advance(YVPlayback::kTimerInterval);
  EXPECT_EQ(decoderCalls(), Calls{"songEnded"});
  EXPECT_TRUE(log.mentions("PlayerProto:_encode_STAT - no \"decodeSize\""));
  decoder->currentStatus = std::nullopt;
  advance(YVPlayback::kTimerInterval);
  EXPECT_EQ(decoderCalls(), Calls{}) << "without a status the watch does nothing";
  // Put back before the marker is sent, because the marker is answered with a status frame too,
  // which needs these fields.
  decoder->currentStatus = RecordingDecoder::idleStatus();
  // Counts from before both advances, so the dropped STMd would show here if it had been sent.
  EXPECT_EQ(eventsUntilMarker(before), Events{});
}

TEST_F(DormantPlayback, ReconnectWhileStreamingSaysSoInTheHello) {
  startStream();
  proto->_handleDisconnect("test");
  // Virtual time, enough for the client's reconnect to fall due without a real wait.
  advance(5);
  // The connection count alone would be reached before the new hello has arrived.
  ASSERT_TRUE(platform::runloop::runUntil([&] { return server.connectionCount() == 2 && server.frames().back().opcode == "HELO"; }, 5));
  // Bytes 24 and 25 form a 16-bit field, in which 0x4000 is the only bit set.
  EXPECT_EQ(server.frames().back().payload.substr(24, 2), bytes({0x40, 0x00}));
}

TEST_F(DormantPlayback, StopAndDestructionLeaveNoTimer) {
  EXPECT_TRUE(playback->timerRunning());
  playback->stop();
  EXPECT_FALSE(playback->timerRunning());
  EXPECT_EQ(decoderCalls(), Calls{"stop"});

  // Kept only as the key for the scheduler lookup; it must not be dereferenced after the reset.
  const void* gone = playback.get();
  playback.reset();
  EXPECT_FALSE(platform::Scheduler::main().isPending(gone, "_timerCallback"));
  // The client answers with its own statuses again, and strm goes unhandled.
  EXPECT_EQ(exchange("strm", test::FakePlayerProtoServer::strmPayload(Strm{})), Events{"strm"});
}

}  // namespace
}  // namespace yarvo
