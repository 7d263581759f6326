// Writes the seed corpora of the fuzz targets (tests/fuzz/corpus/<target>/)
// from the test fixtures: the audio fixture files, the resource string file
// and the bytes the fake peers of tests/support send. Run by hand after a
// fixture changes; the seeds are committed.
//   yarvo_make_fuzz_seeds <source folder>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/FakeBayeuxEndpoint.h"
#include "support/FakeDiscoveryResponder.h"
#include "support/FakePlayerProtoServer.h"
#include "support/FakeUdapResponder.h"

namespace {

namespace fs = std::filesystem;
using yarvo::test::FakeBayeuxEndpoint;

// Seeds stay small: the fuzzer grows its own inputs from them.
constexpr size_t kMaxSeed = 16384;

// Set once in main() before the first seed is written; seed() builds its paths from it.
fs::path g_corpus;

// Reads a fixture whole, then keeps at most limit bytes from its start, so whatever stands at the
// end of a longer file is lost first. An empty file counts as missing, and either ends the program
// with status 1.
std::string readFile(const fs::path& path, size_t limit = kMaxSeed) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty()) {
    std::fprintf(stderr, "missing fixture %s\n", path.c_str());
    std::exit(1);
  }
  if (bytes.size() > limit) bytes.resize(limit);
  return bytes;
}

// Writes one seed file, making the target's folder if needed and replacing a seed of the same
// name. Nothing is deleted, so a seed that is renamed or dropped here stays on disk until removed
// by hand.
void seed(const std::string& target, const std::string& name, const std::string& bytes) {
  const fs::path folder = g_corpus / target;
  fs::create_directories(folder);
  std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << bytes;
}

// A string of exactly one byte, zero included, which a plain C string literal could not carry.
// Values up to 255 are kept as their bit pattern.
std::string byte(int value) { return std::string(1, static_cast<char>(value)); }

// Puts a two-byte length, high byte first, before the command. It counts the command and the
// payload but not itself: "vers" with "7.9.2" gives 0 and 9. Contents must stay below 65536 bytes
// to fit.
std::string frame(const std::string& command, const std::string& payload) {
  const size_t length = command.size() + payload.size();
  return byte(static_cast<int>(length >> 8)) + byte(static_cast<int>(length & 0xFF)) + command + payload;
}

// High byte first: 0x10000 becomes 0, 1, 0, 0.
std::string be32(uint32_t v) {
  return byte(static_cast<int>(v >> 24)) + byte(static_cast<int>((v >> 16) & 0xFF)) +
         byte(static_cast<int>((v >> 8) & 0xFF)) + byte(static_cast<int>(v & 0xFF));
}

void streamSeeds() {
  const std::string chunkedHead =
      "HTTP/1.1 200 OK\r\nServer: Fake\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n";
  const std::string handshake =
      R"([{"channel":"/meta/handshake","successful":true,"clientId":"c0ffee01","advice":{"reconnect":"retry","interval":0,"timeout":60000}}])";
  const std::string connect =
      R"([{"channel":"/meta/connect","successful":true},{"channel":"/meta/subscribe","successful":true,"subscription":"/c0ffee01/**"}])";
  const std::string status =
      R"({"channel":"/c0ffee01/slim/serverstatus","id":1,"data":{"player count":1,"players_loop":[{"playerid":"00:04:20:aa:bb:cc","name":"Kitchen","connected":1}]}})";
  // No chunk of size 0 follows, so the body stays open like a stream still running. The
  // forced-reconnect seed does end with one.
  const std::string stream = chunkedHead + FakeBayeuxEndpoint::chunk(handshake) + FakeBayeuxEndpoint::chunk(connect) +
                             FakeBayeuxEndpoint::chunk(status);
  // The first byte is a setting for the fuzz target and no part of the response. This seed and the
  // next hold the same stream and differ only in that byte.
  seed("stream_message_decoder", "chunked-whole", byte(0) + stream);
  seed("stream_message_decoder", "chunked-in-slices", byte(7) + stream);
  seed("stream_message_decoder", "plain-body",
       byte(0) + "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(handshake.size()) + "\r\n\r\n" + handshake);
  seed("stream_message_decoder", "authentication",
       byte(0) + "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"Music Library\"\r\nContent-Length: 0\r\n\r\n");
  seed("stream_message_decoder", "forced-reconnect",
       byte(3) + chunkedHead +
           FakeBayeuxEndpoint::chunk(R"({"channel":"/meta/connect","error":"forced reconnect","advice":{"reconnect":"handshake"}})") +
           "0\r\n\r\n");

  // An interim 100 answer comes before the real one, so the reader has to go past a complete
  // header block to find the status that counts.
  seed("http_response", "chunked", byte(5) + "HTTP/1.1 100 Continue\r\n\r\n" + chunkedHead + "5\r\nhello\r\n0\r\n\r\n");
  seed("http_response", "length", byte(0) + "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello");
  // Unlike the 401 above, this one is HTTP/1.0, has a realm without quotes and gives no length.
  seed("http_response", "challenge",
       byte(9) + "HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic realm=MusicServer\r\n\r\n");
}

void networkSeeds() {
  using yarvo::test::FakeDiscoveryResponder;
  using yarvo::test::FakeUdapResponder;
  seed("discovery_reply", "named", FakeDiscoveryResponder::replyBytes("Attic", "9000"));
  seed("discovery_reply", "long-name", FakeDiscoveryResponder::replyBytes(std::string(200, 'n'), "65535"));

  const FakeUdapResponder::Player player;
  seed("udap_packet", "advanced-discover", FakeUdapResponder::advancedDiscoverAnswer(player, 3));
  seed("udap_packet", "uuid", FakeUdapResponder::getUUIDAnswer(player, 4));

  using yarvo::test::FakePlayerProtoServer;
  FakePlayerProtoServer::Strm start;
  start.request = "GET /stream.mp3?player=00:04:20:aa:bb:cc HTTP/1.0\r\n\r\n";
  // Copied after the request is set, so both start frames ask for the same stream. The codes below
  // are digit characters, not numbers.
  FakePlayerProtoServer::Strm pcm = start;
  pcm.format = 'p';
  pcm.pcmSampleSize = '1';
  pcm.pcmSampleRate = '3';
  pcm.pcmChannels = '2';
  pcm.pcmEndian = '1';
  FakePlayerProtoServer::Strm stop;
  stop.command = 'q';
  const std::string audgOld = be32(64) + be32(64);
  // The longer form begins with the 8 bytes of the shorter one and adds 10 more, 18 in all. Each
  // form goes into one of the two seeds below.
  const std::string audgNew = audgOld + byte(1) + byte(255) + be32(0x8000) + be32(0x10000);
  // Start, audg, stop and vers share one seed, so the target meets them in sequence, with the
  // state left by the frame before.
  seed("player_frames", "session",
       byte(0) + frame("strm", FakePlayerProtoServer::strmPayload(start)) + frame("audg", audgNew) +
           frame("strm", FakePlayerProtoServer::strmPayload(stop)) + frame("vers", "7.9.2"));
  seed("player_frames", "in-pieces",
       byte(3) + frame("strm", FakePlayerProtoServer::strmPayload(pcm)) + frame("audg", audgOld));
}

// Player status messages as the stream delivers them, and the follow-up
// replies the same parser reads.
void statusSeeds() {
  // Mixes the kinds a number can arrive in: time and the current index are strings, duration is a
  // plain number. The player of the channel, ending in 07, is among the slaves and is not the
  // master.
  seed("player_status", "playing",
       R"({"channel":"/5eed0001/slim/playerstatus/00:04:20:00:00:07","id":3,"data":{"mixer volume":-30,)"
       R"("power":1,"mode":"play","player_name":"Kitchen","playlist_tracks":3,"playlist_cur_index":"1",)"
       R"("playlist shuffle":1,"playlist repeat":2,"time":"12.5","duration":200.4,"will_sleep_in":30,)"
       R"("sync_master":"00:04:20:00:00:08","sync_slaves":"00:04:20:00:00:07,00:04:20:00:00:09",)"
       R"("current_title":"Radio","playlist_loop":[{"id":1,"title":"Song 1","remote":1,"artist":"A"}]}})");
  // Valid JSON whose values have unexpected kinds: a number as mode, null as name, letters as a
  // count, an object as the sleep time and an empty duration.
  seed("player_status", "stopped-odd-kinds",
       R"({"data":{"mixer volume":"40","power":"1","mode":7,"player_name":null,"playlist_tracks":"x",)"
       R"("playlist_loop":[],"duration":"","time":-1,"will_sleep_in":{"a":1}}})");
  seed("player_status", "track-stat", R"({"data":{"rating":"80","ratingpercentage":80}})");
  // Here data is an array of strings, where the other seeds have an object.
  seed("player_status", "external-volume", R"({"id":9,"data":["getexternalvolumeinfo","relative:1","precise:1"]})");
}

void fileSeeds(const fs::path& source) {
  const fs::path audio = source / "tests/support/fixtures/audio";
  seed("flac_reader", "tone", byte(0) + readFile(audio / "tone.flac"));
  seed("flac_reader", "tone24-small-reads", byte(1) + readFile(audio / "tone24.flac"));
  seed("ogg_reader", "tone", byte(0) + readFile(audio / "tone.ogg"));
  seed("ogg_reader", "chained", byte(2) + readFile(audio / "tone-chained.ogg"));
  seed("ogg_reader", "chained-rates", byte(0) + readFile(audio / "tone-chained-rates.ogg"));
  // The four codes of the "strm" frame, then the body.
  seed("pcm_reader", "raw-16-44100-stereo-little", std::string("1320") + byte(0) + readFile(audio / "tone.s16le", 4096));
  // Question marks stand where the raw seed has its four codes, so the format has to come from the
  // file's own header. A limit of 4096 is enough for PCM: at 16 bits and two channels it holds
  // 1024 sample frames.
  seed("pcm_reader", "wave-header", std::string("????") + byte(1) + readFile(audio / "tone24-extensible.wav", 4096));
  // The container hint (0 mp3, 1 adts, 2 mpeg-4, 3 none), the piece size, the body.
  seed("audio_file_stream", "mp3", byte(0) + byte(0) + readFile(audio / "tone-mono-22050-id3.mp3", 8192));
  seed("audio_file_stream", "adts", byte(1) + byte(200) + readFile(audio / "tone-aac.aac", 8192));
  seed("audio_file_stream", "mpeg4-moov-last", byte(2) + byte(0) + readFile(audio / "tone-aac-moov-last.m4a"));
  // With hint 3 no container is named, so it has to be recognised from the bytes themselves.
  seed("audio_file_stream", "mpeg4-itunsmpb", byte(3) + byte(64) + readFile(audio / "tone-aac-itunsmpb.m4a"));

  seed("strings_file", "resource", readFile(source / "resources/strings.txt"));
  // Covers a comment after a token, one after a text, a line of blanks only, and a last token with
  // no text at all.
  seed("strings_file", "comments-and-blanks", "TOKEN # a comment\n\tEN\tText\n   \n\tDE\tText\t# more\nEMPTY\n");

  seed("app_state_file", "state",
       R"({"server_URL":"http://127.0.0.1:9000/","server_name":"Attic","currentPlayer":"00:04:20:aa:bb:cc",)"
       R"("additionalServers":["10.0.0.2"],"serverconfigs":[{"URL":"10.0.0.2","useWOL":257}],"openTab":"myMusic"})");
  // Breaks off inside a string, so neither the value nor the object is ever closed.
  seed("app_state_file", "damaged", R"({"server_URL":"http://127.0.0.1:9)");
}

}  // namespace

int main(int argc, char** argv) {
  // Exactly one argument is accepted; anything else prints the usage and returns 2 before a file
  // is written.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <source folder>\n", argv[0]);
    return 2;
  }
  const fs::path source = argv[1];
  // Must come before the calls below, since every seed path starts from it.
  g_corpus = source / "tests/fuzz/corpus";
  streamSeeds();
  networkSeeds();
  // The only step that reads fixtures. If one is missing the program ends here: the stream and
  // network seeds are already on disk, the status seeds are not yet written.
  fileSeeds(source);
  statusSeeds();
  std::printf("seeds written to %s\n", g_corpus.c_str());
  return 0;
}
