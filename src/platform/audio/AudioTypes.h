#pragma once

#include <cstdint>
#include <string>

namespace yarvo::platform::audio {

// Status of an audio call: 0 for success, else an error code. Error codes are
// four-character codes packed big-endian into 32 bits, so a log line can show
// them as text ('fmt?') as well as a number.
using Status = int32_t;

// A four-character code ('lpcm', 'MPG3') as a 32-bit number, first character
// in the high byte.
using FourCharCode = uint32_t;

constexpr FourCharCode fourCC(const char (&c)[5]) {
  return (FourCharCode(uint8_t(c[0])) << 24) | (FourCharCode(uint8_t(c[1])) << 16) |
         (FourCharCode(uint8_t(c[2])) << 8) | FourCharCode(uint8_t(c[3]));
}

// The four characters of a code, for logs; non-printable bytes become '?'.
std::string fourCCText(FourCharCode code);

// "'fmt?' (1718449215)" for a four-character code, the plain number otherwise.
std::string statusText(Status status);

constexpr Status kNoError = 0;

// Errors of the audio queue.
constexpr Status kQueueErrInvalidParameter = Status(fourCC("qpa?"));
constexpr Status kQueueErrUnsupportedFormat = Status(fourCC("fmt?"));  // no decoder for it
constexpr Status kQueueErrInvalidCodecConfig = Status(fourCC("cfg?"));  // bad magic cookie
constexpr Status kQueueErrInvalidBuffer = Status(fourCC("qbf?"));  // not a buffer of this queue
constexpr Status kQueueErrBufferEmpty = Status(fourCC("qbf0"));  // enqueued with no bytes
constexpr Status kQueueErrBufferEnqueued = Status(fourCC("qbfq"));  // already enqueued
constexpr Status kQueueErrTooManyPacketDescs = Status(fourCC("qpd!"));
constexpr Status kQueueErrInvalidProperty = Status(fourCC("qpr?"));
constexpr Status kQueueErrDisposed = Status(fourCC("qdsp"));  // call after dispose
constexpr Status kQueueErrStopped = Status(fourCC("stop"));  // current time of a queue not running

// Errors of the audio file stream parser.
constexpr Status kParserErrUnsupportedFileType = Status(fourCC("typ?"));
constexpr Status kParserErrUnsupportedDataFormat = Status(fourCC("fmt?"));
constexpr Status kParserErrUnsupportedProperty = Status(fourCC("pty?"));
constexpr Status kParserErrValueUnknown = Status(fourCC("unk?"));  // not (yet) known
constexpr Status kParserErrInvalidFile = Status(fourCC("dta?"));  // malformed container
constexpr Status kParserErrNotOptimized = Status(fourCC("optm"));  // MPEG-4 index after the audio
constexpr Status kParserErrInvalidParameter = Status(fourCC("ppa?"));
constexpr Status kParserErrClosed = Status(fourCC("pcls"));

// Errors of the audio session.
constexpr Status kSessionErrInvalidParameter = Status(fourCC("spa?"));

// Audio data formats (StreamBasicDescription::formatID).
constexpr FourCharCode kFormatLinearPCM = fourCC("lpcm");
constexpr FourCharCode kFormatMPEGLayer3 = fourCC(".mp3");
constexpr FourCharCode kFormatMPEG4AAC = fourCC("aac ");       // AAC LC
constexpr FourCharCode kFormatMPEG4AAC_HE = fourCC("aach");    // AAC LC + SBR
constexpr FourCharCode kFormatMPEG4AAC_HE_V2 = fourCC("aacp"); // AAC LC + SBR + PS
constexpr FourCharCode kFormatALAC = fourCC("alac");

// Flags of linear PCM (StreamBasicDescription::formatFlags).
constexpr uint32_t kFormatFlagIsFloat = 1u << 0;
constexpr uint32_t kFormatFlagIsBigEndian = 1u << 1;
constexpr uint32_t kFormatFlagIsSignedInteger = 1u << 2;
constexpr uint32_t kFormatFlagIsPacked = 1u << 3;
// Flags of ALAC: the bit depth of the source samples.
constexpr uint32_t kALACFlag16BitSource = 1;
constexpr uint32_t kALACFlag20BitSource = 2;
constexpr uint32_t kALACFlag24BitSource = 3;
constexpr uint32_t kALACFlag32BitSource = 4;

// Container type hints for the audio file stream parser.
constexpr FourCharCode kFileTypeMP3 = fourCC("MPG3");
constexpr FourCharCode kFileTypeADTS = fourCC("adts");
constexpr FourCharCode kFileTypeM4A = fourCC("m4af");
constexpr FourCharCode kFileTypeMPEG4 = fourCC("mp4f");
constexpr FourCharCode kFileTypeAIFC = fourCC("AIFC");
constexpr FourCharCode kFileTypeAIFF = fourCC("AIFF");
constexpr FourCharCode kFileTypeCAF = fourCC("caff");
constexpr FourCharCode kFileTypeWAVE = fourCC("WAVE");

// The format of a stream of audio: what a queue is created for and what the
// parser reports. For compressed formats bytesPerPacket and bytesPerFrame are
// 0 (packets vary in size) and framesPerPacket is the codec's frame length.
// For linear PCM a packet is one frame of all channels, interleaved.
struct StreamBasicDescription {
  double sampleRate = 0;
  FourCharCode formatID = 0;
  uint32_t formatFlags = 0;
  uint32_t bytesPerPacket = 0;
  uint32_t framesPerPacket = 0;
  uint32_t bytesPerFrame = 0;
  uint32_t channelsPerFrame = 0;
  uint32_t bitsPerChannel = 0;
  uint32_t reserved = 0;

  bool operator==(const StreamBasicDescription&) const = default;
};

// Where one variable-size packet lies in a block of packet data.
struct StreamPacketDescription {
  int64_t startOffset = 0;            // bytes from the start of the block
  uint32_t variableFramesInPacket = 0;  // 0: the format's framesPerPacket
  uint32_t dataByteSize = 0;

  bool operator==(const StreamPacketDescription&) const = default;
};

// One entry of a stream's format list: the formats a stream can be decoded as,
// richest first (HE-AAC v2, HE-AAC, then the AAC LC core).
struct FormatListItem {
  StreamBasicDescription format;
  uint32_t channelLayoutTag = 0;  // 0: unknown

  bool operator==(const FormatListItem&) const = default;
};

// Which of a stream's decoded frames are its audio (the gapless information
// of MP3 and MPEG-4 files): the encoder's priming frames come first, then
// numberValidFrames of audio, then its remainder (padding) frames, all in
// frames of the stream's format. A decoder's own delay is not counted here.
struct PacketTableInfo {
  int64_t numberValidFrames = 0;
  int32_t primingFrames = 0;
  int32_t remainderFrames = 0;

  bool operator==(const PacketTableInfo&) const = default;
};

// A point in time for a queue: a sample time (frames at the queue's sample
// rate) and/or a host time (HostTime.h).
struct TimeStamp {
  static constexpr uint32_t kSampleTimeValid = 1u << 0;
  static constexpr uint32_t kHostTimeValid = 1u << 1;

  double sampleTime = 0;
  uint64_t hostTime = 0;
  uint32_t flags = 0;
};

}  // namespace yarvo::platform::audio
