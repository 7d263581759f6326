/*
 * Turns compressed packets into interleaved samples. create() checks the format, settles the
 * codec's configuration and opens a libavcodec decoder; decode() then sends one packet, and
 * receive() fetches the frames that are ready and has convert() append each to the caller's
 * buffer. The first converted frame fixes the output format, so outputFormat() tells nothing
 * useful before then. At the end of a stream drain() collects what the codec still holds, while
 * reset() throws it away; after either one the decoder takes new packets.
 */
#include "platform/audio/CodecDecoder.h"

#include <cstring>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include "platform/audio/AudioContainers.h"
#include "platform/foundation/Log.h"

namespace yarvo::platform::audio {

namespace {

AVCodecID codecFor(FourCharCode format) {
  switch (format) {
    case kFormatMPEGLayer3: return AV_CODEC_ID_MP3;
    case kFormatMPEG4AAC:
    case kFormatMPEG4AAC_HE:
    case kFormatMPEG4AAC_HE_V2: return AV_CODEC_ID_AAC;
    case kFormatALAC: return AV_CODEC_ID_ALAC;
    default: return AV_CODEC_ID_NONE;
  }
}

// A configuration for AAC when the stream gave none: plain LC at the core
// rate (half the output rate for the high-efficiency formats).
std::vector<uint8_t> defaultAacConfig(const StreamBasicDescription& f) {
  containers::AacConfig c;
  c.objectType = 2;
  c.sampleRate = uint32_t(f.sampleRate);
  // HE-AAC described as 44100 Hz gets a core rate of 22050 here.
  if (f.formatID != kFormatMPEG4AAC) c.sampleRate /= 2;
  // AAC's channel configuration equals the channel count from 1 to 6, but eight channels (7.1) are
  // configuration 7.
  c.channelConfig = f.channelsPerFrame == 8 ? 7 : f.channelsPerFrame;
  return containers::makeAudioSpecificConfig(c);
}

std::vector<uint8_t> defaultAlacConfig(const StreamBasicDescription& f) {
  uint8_t depth = 16;
  switch (f.formatFlags) {
    case kALACFlag20BitSource: depth = 20; break;
    case kALACFlag24BitSource: depth = 24; break;
    case kALACFlag32BitSource: depth = 32; break;
    default: break;
  }
  const uint32_t frames = f.framesPerPacket ? f.framesPerPacket : 4096;
  const uint32_t rate = uint32_t(f.sampleRate);
  // Multi-byte fields are written big-endian, high byte first: a rate of 44100 (0xAC44) ends the
  // record as 0, 0, 0xAC, 0x44.
  const uint8_t record[24] = {uint8_t(frames >> 24), uint8_t(frames >> 16), uint8_t(frames >> 8), uint8_t(frames),
                              0, depth, 40, 10, 14, uint8_t(f.channelsPerFrame), 0, 255, 0, 0, 0, 0, 0, 0, 0, 0,
                              uint8_t(rate >> 24), uint8_t(rate >> 16), uint8_t(rate >> 8), uint8_t(rate)};
  return containers::alacAtom(record, sizeof record);
}

// Interleaved and planar variants share a result because the resampler interleaves either; every
// format not listed comes out as Float32.
AudioOutput::SampleType outputTypeFor(AVSampleFormat format) {
  switch (format) {
    case AV_SAMPLE_FMT_S16:
    case AV_SAMPLE_FMT_S16P: return AudioOutput::SampleType::Int16;
    case AV_SAMPLE_FMT_S32:
    case AV_SAMPLE_FMT_S32P: return AudioOutput::SampleType::Int32;
    default: return AudioOutput::SampleType::Float32;
  }
}

AVSampleFormat avFormatFor(AudioOutput::SampleType type) {
  switch (type) {
    case AudioOutput::SampleType::Int16: return AV_SAMPLE_FMT_S16;
    case AudioOutput::SampleType::Int32: return AV_SAMPLE_FMT_S32;
    case AudioOutput::SampleType::Float32: return AV_SAMPLE_FMT_FLT;
  }
  return AV_SAMPLE_FMT_FLT;
}

}  // namespace

Status CodecDecoder::validate(const StreamBasicDescription& f) {
  const AVCodecID id = codecFor(f.formatID);
  if (id == AV_CODEC_ID_NONE || !avcodec_find_decoder(id)) return kQueueErrUnsupportedFormat;
  // Negated so that NaN fails too. The upper bound also keeps the later casts of the rate to int
  // and uint32_t in range.
  if (!(f.sampleRate >= 1000 && f.sampleRate <= 384000)) return kQueueErrInvalidParameter;
  if (f.channelsPerFrame == 0 || f.channelsPerFrame > 8) return kQueueErrInvalidParameter;
  return kNoError;
}

Status CodecDecoder::create(const StreamBasicDescription& f, const std::vector<uint8_t>& cookie,
                            std::unique_ptr<AudioDecoder>& out) {
  const Status valid = validate(f);
  if (valid != kNoError) return valid;
  // Damage in a stream is ours to report (once per queue), not libavcodec's
  // to print for every packet.
  static std::once_flag quiet;
  std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
  const AVCodecID id = codecFor(f.formatID);
  std::vector<uint8_t> config;
  if (id == AV_CODEC_ID_AAC) {
    if (!cookie.empty() && !containers::parseAudioSpecificConfig(cookie.data(), cookie.size()))
      return kQueueErrInvalidCodecConfig;
    config = cookie.empty() ? defaultAacConfig(f) : cookie;
  } else if (id == AV_CODEC_ID_ALAC) {
    if (!cookie.empty() && !containers::parseAlacConfig(cookie.data(), cookie.size()))
      return kQueueErrInvalidCodecConfig;
    config = cookie.empty() ? defaultAlacConfig(f) : containers::alacAtom(cookie.data(), cookie.size());
  }
  // Owned from the start, so each early return below frees whatever was allocated by then through
  // the destructor. The caller's out is assigned only on success.
  std::unique_ptr<CodecDecoder> d(new CodecDecoder);
  const AVCodec* codec = avcodec_find_decoder(id);
  d->m_context = avcodec_alloc_context3(codec);
  d->m_frame = av_frame_alloc();
  d->m_packet = av_packet_alloc();
  if (!d->m_context || !d->m_frame || !d->m_packet) return kQueueErrUnsupportedFormat;
  d->m_context->sample_rate = int(f.sampleRate);
  av_channel_layout_default(&d->m_context->ch_layout, int(f.channelsPerFrame));
  if (!config.empty()) {
    // The context takes ownership and avcodec_free_context() releases this block, so it must come
    // from libavutil's allocator. The zeroed padding is there because the codec's bit readers may
    // run past the end of the configuration.
    d->m_context->extradata = static_cast<uint8_t*>(av_mallocz(config.size() + AV_INPUT_BUFFER_PADDING_SIZE));
    if (!d->m_context->extradata) return kQueueErrUnsupportedFormat;
    std::memcpy(d->m_context->extradata, config.data(), config.size());
    d->m_context->extradata_size = int(config.size());
  }
  if (avcodec_open2(d->m_context, codec, nullptr) < 0) return kQueueErrInvalidCodecConfig;
  out = std::move(d);
  return kNoError;
}

CodecDecoder::~CodecDecoder() {
  swr_free(&m_swr);
  av_packet_free(&m_packet);
  av_frame_free(&m_frame);
  avcodec_free_context(&m_context);
}

// One flag covers all messages: after the first, this decoder logs nothing more, whatever the
// later trouble is.
void CodecDecoder::logOnce(const std::string& what) {
  if (m_logged) return;
  m_logged = true;
  platform::logLine("Audio decoder: " + what);
}

void CodecDecoder::decode(const uint8_t* data, size_t size, SampleBuffer& out) {
  // Packets above 16 MiB (1 << 24 bytes) are skipped without a log line; the limit also keeps the
  // size within AVPacket's int.
  if (size == 0 || size > (1u << 24)) return;
  // libavcodec reads a little past the end of a packet.
  m_padded.resize(size + AV_INPUT_BUFFER_PADDING_SIZE);
  std::memcpy(m_padded.data(), data, size);
  std::memset(m_padded.data() + size, 0, AV_INPUT_BUFFER_PADDING_SIZE);
  // The packet merely points into m_padded and has no reference-counted buffer, so libavcodec
  // copies what it needs to keep and m_padded can be reused for the next packet.
  m_packet->data = m_padded.data();
  m_packet->size = int(size);
  int rc = avcodec_send_packet(m_context, m_packet);
  // EAGAIN means the codec will accept no input until its finished frames are fetched. The packet
  // was not consumed, so it has to be sent again or its audio would be lost.
  if (rc == AVERROR(EAGAIN)) {
    receive(out);
    rc = avcodec_send_packet(m_context, m_packet);
  }
  if (rc < 0) logOnce("a damaged packet was dropped");
  receive(out);
}

void CodecDecoder::drain(SampleBuffer& out) {
  // A null packet marks the end of the stream and makes the codec release its delayed frames.
  // After that it refuses new packets until it is flushed, hence the flush that follows.
  if (avcodec_send_packet(m_context, nullptr) >= 0) receive(out);
  avcodec_flush_buffers(m_context);
}

void CodecDecoder::reset() { avcodec_flush_buffers(m_context); }

// libavcodec's MP3 decoder hands out its filter bank's 528 frames and one
// more before the encoder's first; its AAC and ALAC decoders add none (AAC's
// start-up frame is part of the encoder's declared priming).
uint32_t CodecDecoder::decoderDelayFrames() const { return m_context->codec_id == AV_CODEC_ID_MP3 ? 529 : 0; }

void CodecDecoder::receive(SampleBuffer& out) {
  for (;;) {
    const int rc = avcodec_receive_frame(m_context, m_frame);
    // Both are normal ends of the loop: EAGAIN when the codec wants another packet, EOF when a
    // drain is complete.
    if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return;
    if (rc < 0) {
      logOnce("a damaged frame was dropped");
      return;
    }
    convert(m_frame, out);
    av_frame_unref(m_frame);
  }
}

bool CodecDecoder::convert(const AVFrame* frame, SampleBuffer& out) {
  const int channels = frame->ch_layout.nb_channels;
  if (frame->nb_samples <= 0 || channels <= 0 || frame->sample_rate <= 0) return false;
  const auto inFormat = AVSampleFormat(frame->format);
  // A rate of 0 marks the format as not yet set. It is taken from the decoded frame because that
  // can differ from the stream's description; reset() and drain() do not clear it, so it holds for
  // the decoder's life.
  if (m_out.sampleRate == 0) {
    m_out.sampleRate = frame->sample_rate;
    m_out.channels = channels;
    m_out.sampleType = outputTypeFor(inFormat);
  }
  // The resampler is rebuilt whenever the input side changes, while the output side stays put: a
  // stream that begins as 44100 Hz stereo and turns to 48000 Hz mono still comes out as 44100 Hz
  // stereo.
  if (!m_swr || m_swrRate != frame->sample_rate || m_swrFormat != frame->format || m_swrChannels != channels) {
    swr_free(&m_swr);
    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, m_out.channels);
    AVChannelLayout inLayout;
    av_channel_layout_default(&inLayout, channels);
    if (swr_alloc_set_opts2(&m_swr, &outLayout, avFormatFor(m_out.sampleType), m_out.sampleRate, &inLayout, inFormat,
                            frame->sample_rate, 0, nullptr) < 0 ||
        swr_init(m_swr) < 0) {
      swr_free(&m_swr);
      logOnce("cannot convert the decoded samples");
      return false;
    }
    m_swrRate = frame->sample_rate;
    m_swrFormat = frame->format;
    m_swrChannels = channels;
  }
  // An upper bound that includes samples the resampler still holds. The buffer grows by this much
  // and is then cut to what was really written: with a bound of 1056 frames and 1024 converted,
  // the last 32 are removed. On an error the buffer returns to its former size.
  const int maxOut = swr_get_out_samples(m_swr, frame->nb_samples);
  if (maxOut <= 0) return false;
  const size_t frameBytes = size_t(m_out.bytesPerFrame());
  const size_t at = out.size();
  uint8_t* dst = out.grow(size_t(maxOut) * frameBytes);
  const int got = swr_convert(m_swr, &dst, maxOut, const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
  out.truncate(at + size_t(got > 0 ? got : 0) * frameBytes);
  return got > 0;
}

}  // namespace yarvo::platform::audio
