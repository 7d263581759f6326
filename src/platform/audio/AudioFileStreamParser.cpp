#include "platform/audio/AudioFileStreamParser.h"

namespace yarvo::platform::audio {

class AudioFileStreamParserImpl {};

AudioFileStreamParser::AudioFileStreamParser(std::unique_ptr<AudioFileStreamParserImpl> impl)
    : m_impl(std::move(impl)) {}
AudioFileStreamParser::~AudioFileStreamParser() = default;

Status AudioFileStreamParser::open(PropertyListener, PacketsProc, FourCharCode,
                                   std::unique_ptr<AudioFileStreamParser>&) {
  return kParserErrUnsupportedFileType;
}
Status AudioFileStreamParser::parseBytes(const void*, size_t, uint32_t) { return kParserErrClosed; }
Status AudioFileStreamParser::close() { return kParserErrClosed; }
bool AudioFileStreamParser::readyToProducePackets() const { return false; }
Status AudioFileStreamParser::fileFormat(FourCharCode&) const { return kParserErrValueUnknown; }
Status AudioFileStreamParser::dataFormat(StreamBasicDescription&) const { return kParserErrValueUnknown; }
Status AudioFileStreamParser::formatList(std::vector<FormatListItem>&) const { return kParserErrValueUnknown; }
Status AudioFileStreamParser::magicCookie(std::vector<uint8_t>&) const { return kParserErrValueUnknown; }
Status AudioFileStreamParser::audioDataByteCount(uint64_t&) const { return kParserErrValueUnknown; }
Status AudioFileStreamParser::audioDataPacketCount(uint64_t&) const { return kParserErrValueUnknown; }
Status AudioFileStreamParser::maximumPacketSize(uint32_t&) const { return kParserErrValueUnknown; }
Status AudioFileStreamParser::dataOffset(int64_t&) const { return kParserErrValueUnknown; }
Status AudioFileStreamParser::packetSizeUpperBound(uint32_t&) const { return kParserErrValueUnknown; }
Status AudioFileStreamParser::bitRate(uint32_t&) const { return kParserErrValueUnknown; }

}  // namespace yarvo::platform::audio
