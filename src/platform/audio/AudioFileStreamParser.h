#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/AudioTypes.h"

namespace yarvo::platform::audio {

class AudioFileStreamParserImpl;

// Parses an audio file that arrives as a non-seekable stream of bytes, in
// pieces of any size, and hands out its audio packets. Containers: MP3
// (MPEG-1/2/2.5 Layer III, an ID3v2 tag in front skipped, ID3v1 and junk
// between frames skipped), ADTS AAC (packets without their ADTS headers; the
// codec configuration comes as the magic cookie), and MPEG-4 (.m4a/.mp4)
// with AAC or ALAC. An MPEG-4 index ('moov') that follows the audio ('mdat')
// is waited for: the audio is held until it arrives, up to
// kMaxHeldMediaBytes; a larger one fails the stream (kParserErrNotOptimized).
//
// The type hint picks the container; the first bytes are also sniffed, so an
// MPEG-4 stream ("ftyp"), an ID3 tag or an ADTS/MPEG frame is recognised
// whatever the hint said.
//
// Callbacks run synchronously inside parseBytes, on the caller's thread:
// first the properties as they become known, in this order: DataFormat,
// FormatList (AAC), MagicCookieData (AAC, ALAC), DataOffset,
// AudioDataByteCount / AudioDataPacketCount (when the container says),
// PacketTableInfo (when the stream declares its encoder's priming and
// padding: a LAME tag, an MPEG-4 edit list or iTunSMPB tag), then
// ReadyToProducePackets, then packets. Each packets callback carries
// every whole packet the bytes so far completed, in stream order, copied
// contiguously, with one description each.
//
// Not thread-safe: one thread at a time. Malformed input yields an error
// status, never a crash.
class AudioFileStreamParser final {
 public:
  enum class Property : uint32_t {
    ReadyToProducePackets = fourCC("redy"),  // uint32 0/1
    FileFormat = fourCC("ffmt"),             // the container's type (FourCharCode)
    DataFormat = fourCC("dfmt"),             // StreamBasicDescription
    FormatList = fourCC("flst"),             // vector of FormatListItem
    MagicCookieData = fourCC("mgic"),        // bytes
    AudioDataByteCount = fourCC("bcnt"),     // uint64
    AudioDataPacketCount = fourCC("pcnt"),   // uint64
    MaximumPacketSize = fourCC("psze"),      // uint32, largest packet seen or declared
    DataOffset = fourCC("doff"),             // int64, offset of the first audio byte
    PacketSizeUpperBound = fourCC("pkub"),   // uint32, no packet of the stream is larger
    BitRate = fourCC("brat"),                // uint32 bits per second, when known
    PacketTableInfo = fourCC("pnfo"),        // PacketTableInfo: priming, valid and padding frames
  };

  // The most audio an MPEG-4 stream may hold back until its index arrives.
  static constexpr uint64_t kMaxHeldMediaBytes = 256ull * 1024 * 1024;

  // Flags of parseBytes.
  static constexpr uint32_t kParseFlagDiscontinuity = 1;

  // ioFlags: reserved, 0.
  using PropertyListener = std::function<void(AudioFileStreamParser& parser, Property property,
                                              uint32_t& ioFlags)>;
  // numberBytes of data hold numberPackets packets described by descriptions.
  using PacketsProc = std::function<void(uint32_t numberBytes, uint32_t numberPackets, const void* data,
                                         const StreamPacketDescription* descriptions)>;

  // Opens a parser; out is set only on success. Fails with
  // kParserErrUnsupportedFileType for a hint it cannot parse (0 is allowed:
  // sniff only).
  static Status open(PropertyListener listener, PacketsProc packets, FourCharCode fileTypeHint,
                     std::unique_ptr<AudioFileStreamParser>& out);

  ~AudioFileStreamParser();
  AudioFileStreamParser(const AudioFileStreamParser&) = delete;
  AudioFileStreamParser& operator=(const AudioFileStreamParser&) = delete;

  // Parses the next bytes of the stream. With kParseFlagDiscontinuity the
  // bytes do not follow the previous ones (a seek or a gap): the parser
  // resynchronises on the next packet header and drops any partial packet.
  // A malformed stream answers an error (kParserErrInvalidFile,
  // kParserErrUnsupportedDataFormat, kParserErrNotOptimized, ...); once an
  // error was answered every later call answers it again.
  Status parseBytes(const void* data, size_t size, uint32_t flags = 0);

  // Closes the parser; later calls answer kParserErrClosed. The destructor
  // closes it too.
  Status close();

  // Property values. Each answers kParserErrValueUnknown until the stream
  // made it known and kParserErrUnsupportedProperty where the container has
  // no such thing (a magic cookie of MP3).
  bool readyToProducePackets() const;
  Status fileFormat(FourCharCode& out) const;
  Status dataFormat(StreamBasicDescription& out) const;
  Status formatList(std::vector<FormatListItem>& out) const;
  Status magicCookie(std::vector<uint8_t>& out) const;
  Status audioDataByteCount(uint64_t& out) const;
  Status audioDataPacketCount(uint64_t& out) const;
  Status maximumPacketSize(uint32_t& out) const;
  Status dataOffset(int64_t& out) const;
  Status packetSizeUpperBound(uint32_t& out) const;
  Status bitRate(uint32_t& out) const;
  Status packetTableInfo(PacketTableInfo& out) const;

 private:
  explicit AudioFileStreamParser(std::unique_ptr<AudioFileStreamParserImpl> impl);
  std::unique_ptr<AudioFileStreamParserImpl> m_impl;
};

}  // namespace yarvo::platform::audio
