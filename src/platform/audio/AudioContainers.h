#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioTypes.h"

// Header and index parsing of the containers the audio file stream parser
// reads: MPEG audio frame headers, ADTS headers, the MPEG-4 AudioSpecificConfig
// and the MPEG-4 index. Pure functions over bytes; every length is checked.
namespace yarvo::platform::audio::containers {

// One MPEG audio (Layer III) or ADTS frame header.
struct FrameHeader {
  bool adts = false;
  uint32_t headerBytes = 4;  // bytes before the packet data (ADTS: 7 or 9)
  uint32_t frameBytes = 0;   // the whole frame, header included
  uint32_t sampleRate = 0;
  uint32_t sampleRateIndex = 0;
  uint32_t channels = 0;
  uint32_t channelConfig = 0;  // ADTS
  uint32_t framesPerFrame = 0;
  uint32_t bitRate = 0;        // MPEG, bits per second
  uint32_t mpegVersion = 0;    // 1, 2, or 25 for MPEG-2.5
  bool crc = false;
  uint32_t aacObjectType = 0;  // ADTS
  uint32_t rawBlocks = 1;      // ADTS
};

// Parse the header at p (n bytes available); false unless it is a valid
// header of a supported kind.
bool parseMpegHeader(const uint8_t* p, size_t n, FrameHeader& out);
bool parseAdtsHeader(const uint8_t* p, size_t n, FrameHeader& out);
// Whether two headers belong to one stream (same kind, version, rate...).
bool sameStream(const FrameHeader& a, const FrameHeader& b);

// The "Xing"/"Info"/"VBRI" header frame some encoders put first; it holds no
// audio. p is the whole frame.
bool isInfoFrame(const FrameHeader& h, const uint8_t* p);
// The frame count an info frame declares.
bool infoFrameCount(const FrameHeader& h, const uint8_t* p, uint32_t& frames);
// The encoder delay and padding (in frames) the LAME tag of an info frame
// declares; false when the frame has no such tag.
bool infoFrameGapless(const FrameHeader& h, const uint8_t* p, uint32_t& delay, uint32_t& padding);

uint32_t mpegPacketUpperBound(const FrameHeader& h);
uint32_t aacPacketUpperBound(uint32_t channels);

// MPEG-4 audio configuration (the AAC magic cookie).
struct AacConfig {
  uint32_t objectType = 2;  // of the core (2: LC)
  uint32_t sampleRate = 0;  // of the core
  uint32_t sampleRateIndex = 15;
  uint32_t channelConfig = 0;
  uint32_t channels = 0;
  bool sbr = false;  // explicitly signalled
  bool ps = false;
  uint32_t extensionSampleRate = 0;
};

std::optional<AacConfig> parseAudioSpecificConfig(const uint8_t* p, size_t n);
std::vector<uint8_t> makeAudioSpecificConfig(const AacConfig& config);
uint32_t aacSampleRateForIndex(uint32_t index);
// The formats an AAC stream can be decoded as, richest first; empty when
// only the core format applies.
std::vector<FormatListItem> aacFormatList(const StreamBasicDescription& core, const AacConfig& config);

// The ALAC configuration record (24 bytes, big-endian).
struct AlacConfig {
  uint32_t frameLength = 0;
  uint8_t bitDepth = 0;
  uint8_t channels = 0;
  uint32_t maxFrameBytes = 0;
  uint32_t avgBitRate = 0;
  uint32_t sampleRate = 0;
};
// Accepts the bare 24-byte record or an 'alac' atom holding it (36 bytes).
std::optional<AlacConfig> parseAlacConfig(const uint8_t* p, size_t n);
// The 36-byte 'alac' atom for a record (the form libavcodec takes).
std::vector<uint8_t> alacAtom(const uint8_t* p, size_t n);

// Whether four bytes name a top-level MPEG-4 box we expect at a stream's start.
bool isMp4BoxType(const uint8_t* p);

struct Mp4Sample {
  uint64_t offset = 0;
  uint32_t size = 0;
  uint32_t frames = 0;
};

struct Mp4Track {
  StreamBasicDescription format;
  std::vector<FormatListItem> formatList;
  std::optional<std::vector<uint8_t>> cookie;
  std::vector<Mp4Sample> samples;  // in file order
  uint32_t maxSampleSize = 0;
  // The priming and padding the edit list ('elst') or, without one that
  // trims, the iTunSMPB tag declares, in frames of the format.
  std::optional<PacketTableInfo> gapless;
};

// Parses the body of a 'moov' box for its first audio track of AAC or ALAC.
// On failure why is "unsupported" for a track of another codec, or a short
// reason.
bool parseMp4Index(const uint8_t* p, size_t n, Mp4Track& out, std::string& why);

// The priming, padding and valid frame count of an iTunSMPB tag's text
// (" 00000000 00000840 000001CA 00000000000C6E76 ...").
std::optional<PacketTableInfo> parseITunSMPB(const std::string& text);

}  // namespace yarvo::platform::audio::containers
