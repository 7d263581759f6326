/*
 * Picks the decoder by format ID: linear PCM goes to PcmDecoder, any other format to CodecDecoder,
 * for checking as well as for creation.
 */
#include "platform/audio/AudioDecoder.h"

#include "platform/audio/CodecDecoder.h"
#include "platform/audio/PcmDecoder.h"

namespace yarvo::platform::audio {

Status AudioDecoder::validate(const StreamBasicDescription& format) {
  if (format.formatID == kFormatLinearPCM) return PcmDecoder::validate(format);
  return CodecDecoder::validate(format);
}

Status AudioDecoder::create(const StreamBasicDescription& format, const std::vector<uint8_t>& cookie,
                            std::unique_ptr<AudioDecoder>& out) {
  if (format.formatID == kFormatLinearPCM) {
    // The PCM branch checks before it constructs, so a rejected format leaves out as it was.
    const Status valid = PcmDecoder::validate(format);
    if (valid != kNoError) return valid;
    out = std::make_unique<PcmDecoder>(format);
    return kNoError;
  }
  return CodecDecoder::create(format, cookie, out);
}

}  // namespace yarvo::platform::audio
