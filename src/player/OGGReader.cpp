#include "player/OGGReader.h"

#include <ogg/ogg.h>
#include <tremor/ivorbiscodec.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/audio/AudioTypes.h"
#include "platform/foundation/Log.h"
#include "player/AudioStreamerCodes.h"
#include "player/ReaderInput.h"
#include "player/StreamReaderClient.h"

namespace yarvo {

namespace audio = platform::audio;

namespace {

// For each channel of the output's order (the WAV order: front left, front
// right, centre, LFE, rear or side left and right, ...) the channel of the
// Vorbis order that feeds it, for 1 to 8 channels as Vorbis defines them:
//   3: L C R            4: FL FR RL RR          5: FL C FR RL RR
//   6: FL C FR RL RR LFE
//   7: FL C FR SL SR RC LFE (WAV: FL FR FC LFE RC SL SR)
//   8: FL C FR SL SR RL RR LFE (WAV: FL FR FC LFE RL RR SL SR)
// Other counts have no defined order and keep theirs.
constexpr int kVorbisToWav[9][8] = {
    {},
    {0},
    {0, 1},
    {0, 2, 1},
    {0, 1, 2, 3},
    {0, 2, 1, 3, 4},
    {0, 2, 1, 5, 3, 4},
    {0, 2, 1, 6, 5, 3, 4},
    {0, 2, 1, 7, 5, 6, 3, 4},
};

// The Vorbis channel that feeds output channel c (below n) of a stream of n
// channels.
inline int vorbisChannelFor(int c, int n) { return n >= 1 && n <= 8 ? kVorbisToWav[n][c] : c; }

// Tremor's fixed-point sample to 16 bits.
inline int16_t toSample16(ogg_int32_t v) { return static_cast<int16_t>(std::clamp<ogg_int32_t>(v >> 9, -32768, 32767)); }

}  // namespace

// Invariants: the sync state lives from the first read to the reader's end
// and survives the end of a logical stream (it may already hold the next
// one's pages). The stream state exists while a logical stream is being
// read; info and comment are initialised whenever no stream has finished its
// headers or one is being read; DSP state and block exist once the headers of
// the current stream are complete.
class OGGReader::State {
 public:
  ~State() {
    clearLogicalStream();
    if (m_syncInit) ogg_sync_clear(&oy);
  }

  void read(ReaderInput& stream, size_t bufSize, StreamReaderClient& client);

 private:
  void processPage(ogg_page& page);
  void readVorbisStream(ogg_packet& packet);
  bool readVorbisHeader(ogg_packet& packet);
  void startLogicalStream(int serial);
  static bool isVorbisIdPage(const ogg_page& page) {
    return page.body_len >= 7 && std::memcmp(page.body, "\x01vorbis", 7) == 0;
  }
  // Headers have an odd packet type followed by "vorbis"; audio packets
  // begin with an even byte.
  static bool isHeaderPacket(const ogg_packet& packet) {
    return packet.packet && packet.bytes >= 7 && (packet.packet[0] & 1) != 0 &&
           std::memcmp(packet.packet + 1, "vorbis", 6) == 0;
  }
  void clearLogicalStream();

  StreamReaderClient* m_st = nullptr;
  bool m_started = false;
  bool m_headersRead = false;
  // The header types read in the current logical stream: bit 0 the
  // identification, bit 1 the comment, bit 2 the setup header.
  unsigned m_headersSeen = 0;
  static constexpr unsigned kAllHeaders = 7;
  bool m_syncInit = false;
  bool m_streamInit = false;
  bool m_infoInit = false;
  bool m_dspInit = false;
  bool m_failed = false;
  bool m_foreignStreamSeen = false;
  audio::StreamBasicDescription m_format;
  std::vector<int16_t> m_pcm;
  std::vector<const ogg_int32_t*> m_planes;  // the decoder's planes in the output's order

  ogg_sync_state oy{};
  ogg_stream_state os{};
  vorbis_info vi{};
  vorbis_comment vc{};
  vorbis_dsp_state vd{};
  vorbis_block vb{};
};

OGGReader::OGGReader() : m_state(std::make_unique<State>()) {}
OGGReader::~OGGReader() = default;

void OGGReader::readFromStream(ReaderInput& stream, size_t bufSize, StreamReaderClient& client) {
  m_state->read(stream, bufSize, client);
}

void OGGReader::State::read(ReaderInput& stream, size_t bufSize, StreamReaderClient& client) {
  m_st = &client;
  if (client.isFinishing() || !stream.hasBytesAvailable()) return;
  if (!m_syncInit) {
    ogg_sync_init(&oy);
    m_syncInit = true;
    m_started = true;
  }
  const size_t chunk = std::min(bufSize, kStreamerReadSize);
  bool pageSeen = false;
  for (;;) {
    ogg_page page;
    const int result = ogg_sync_pageout(&oy, &page);
    if (result == 1) {
      // Every page the bytes so far completed, not just the first.
      pageSeen = true;
      processPage(page);
      if (m_failed || client.isFinishing()) return;
      continue;
    }
    if (result < 0) continue;  // skipped bytes that were no page
    if (pageSeen) return;
    char* buffer = ogg_sync_buffer(&oy, static_cast<long>(chunk));
    if (!buffer) {
      client.failWithErrorCode(AS_AUDIO_DATA_NOT_FOUND);
      return;
    }
    const ssize_t length = stream.read(reinterpret_cast<uint8_t*>(buffer), chunk);
    if (length == 0) return;
    if (length < 0) {
      if (!client.isFinishing()) client.failWithErrorCode(AS_AUDIO_DATA_NOT_FOUND);
      return;
    }
    ogg_sync_wrote(&oy, static_cast<long>(length));
    if (client.isFinishing()) return;
  }
}

void OGGReader::State::startLogicalStream(int serial) {
  clearLogicalStream();
  ogg_stream_init(&os, serial);
  m_streamInit = true;
  vorbis_info_init(&vi);
  vorbis_comment_init(&vc);
  m_infoInit = true;
  m_headersRead = false;
  m_headersSeen = 0;
}

void OGGReader::State::clearLogicalStream() {
  if (m_dspInit) {
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    m_dspInit = false;
  }
  if (m_streamInit) {
    ogg_stream_clear(&os);
    m_streamInit = false;
  }
  if (m_infoInit) {
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    m_infoInit = false;
  }
  m_headersRead = false;
  m_headersSeen = 0;
}

void OGGReader::State::processPage(ogg_page& page) {
  if (ogg_page_bos(&page)) {
    // A first page opens a logical stream: at the start, or after the end of
    // the previous one (a chained stream). Streams of other codecs grouped
    // with it are ignored.
    if (!isVorbisIdPage(page)) {
      if (!m_streamInit) m_foreignStreamSeen = true;
    } else if (!m_streamInit) {
      m_foreignStreamSeen = false;
      startLogicalStream(ogg_page_serialno(&page));
    }
  } else if (!m_streamInit && m_foreignStreamSeen) {
    // Every first page of a group comes before its other pages: this group
    // has no Vorbis stream.
    m_failed = true;
    m_st->failWithErrorCode(AS_AUDIO_DATA_NOT_FOUND);
    return;
  }
  if (!m_streamInit) return;  // joined in the middle of a stream: wait for a first page
  if (ogg_stream_pagein(&os, &page) != 0) return;  // a page of another stream
  for (;;) {
    ogg_packet packet;
    const int result = ogg_stream_packetout(&os, &packet);
    if (result == 0) break;
    if (result < 0) {
      platform::logLine("Ogg stream: gap in the packet sequence");
      continue;
    }
    readVorbisStream(packet);
    if (m_failed || m_st->isFinishing()) return;
  }
  if (ogg_stream_eos(&os)) clearLogicalStream();
}

bool OGGReader::State::readVorbisHeader(ogg_packet& packet) {
  unsigned type = 0;
  if (isHeaderPacket(packet)) {
    const unsigned index = packet.packet[0] >> 1;  // 1, 3, 5 are 0, 1, 2
    if (index > 2) return false;                   // no header type Vorbis has
    type = 1u << index;
  }
  if (type & m_headersSeen) {
    // Each header once per logical stream: Tremor would take a repeated one
    // again and drop what it had allocated for the first, so a stream that
    // repeats its header page would grow the process without bound.
    return false;
  }
  const int result = type ? vorbis_synthesis_headerin(&vi, &vc, &packet) : OV_ENOTVORBIS;
  if (result == 0) {
    m_headersSeen |= type;
    return false;
  }
  if (result != OV_ENOTVORBIS) return false;  // a rejected header is skipped
  // The first audio packet: the three headers must all have been read.
  if (m_headersSeen != kAllHeaders || vi.channels <= 0 || vi.rate <= 0) {
    m_failed = true;
    m_st->failWithErrorCode(AS_AUDIO_DATA_NOT_FOUND);
    return false;
  }
  audio::StreamBasicDescription d;
  d.sampleRate = static_cast<double>(vi.rate);
  d.formatID = audio::kFormatLinearPCM;
  d.formatFlags = audio::kFormatFlagIsSignedInteger | audio::kFormatFlagIsPacked;
  d.bytesPerPacket = static_cast<uint32_t>(vi.channels) * 2;
  d.bytesPerFrame = d.bytesPerPacket;
  d.framesPerPacket = 1;
  d.channelsPerFrame = static_cast<uint32_t>(vi.channels);
  d.bitsPerChannel = 16;
  if (m_format.formatID == 0) {
    m_format = d;
    m_st->setAudioDescription(d);
  } else if (m_format.sampleRate != d.sampleRate) {
    // The queue plays at the first stream's rate; a chained stream at
    // another rate cannot follow it. What came before it plays to its end.
    m_failed = true;
    m_st->failAfterPlayingOut(AS_AUDIO_DATA_NOT_FOUND);
    return false;
  }
  if (vorbis_synthesis_init(&vd, &vi) != 0) {
    m_failed = true;
    m_st->failWithErrorCode(AS_AUDIO_DATA_NOT_FOUND);
    return false;
  }
  vorbis_block_init(&vd, &vb);
  m_dspInit = true;
  m_headersRead = true;
  return true;
}

void OGGReader::State::readVorbisStream(ogg_packet& packet) {
  if (!m_headersRead && !readVorbisHeader(packet)) return;
  if (vorbis_synthesis(&vb, &packet) == 0) vorbis_synthesis_blockin(&vd, &vb);
  // A chained stream with another channel count is mapped to the first
  // stream's: mono to every channel, several channels to mono by their mean.
  const int source = vi.channels;
  const int channels = static_cast<int>(m_format.channelsPerFrame);
  ogg_int32_t** pcm = nullptr;
  int samples;
  while ((samples = vorbis_synthesis_pcmout(&vd, &pcm)) > 0) {
    m_pcm.resize(static_cast<size_t>(samples) * static_cast<size_t>(channels));
    int16_t* out = m_pcm.data();
    if (source == 2 && channels == 2) {
      // The common case, without the loop over channels.
      const ogg_int32_t* left = pcm[0];
      const ogg_int32_t* right = pcm[1];
      for (int i = 0; i < samples; ++i) {
        out[2 * i] = toSample16(left[i]);
        out[2 * i + 1] = toSample16(right[i]);
      }
    } else if (source == channels) {
      m_planes.resize(static_cast<size_t>(channels));
      for (int c = 0; c < channels; ++c) m_planes[static_cast<size_t>(c)] = pcm[vorbisChannelFor(c, source)];
      for (int i = 0; i < samples; ++i) {
        for (int c = 0; c < channels; ++c) *out++ = toSample16(m_planes[static_cast<size_t>(c)][i]);
      }
    } else {
      for (int i = 0; i < samples; ++i) {
        for (int c = 0; c < channels; ++c) {
          ogg_int32_t v;
          if (c < source && channels > 1) {
            v = pcm[vorbisChannelFor(c, source)][i];
          } else if (source == 1) {
            v = pcm[0][i];
          } else if (channels == 1) {
            int64_t sum = 0;
            for (int k = 0; k < source; ++k) sum += pcm[k][i];
            v = static_cast<ogg_int32_t>(sum / source);
          } else {
            v = 0;
          }
          *out++ = toSample16(v);
        }
      }
    }
    m_st->handleAudioPackets(m_pcm.data(), static_cast<uint32_t>(m_pcm.size() * sizeof(int16_t)),
                             static_cast<uint32_t>(samples), nullptr);
    vorbis_synthesis_read(&vd, samples);
    if (m_st->isFinishing()) return;
  }
}

}  // namespace yarvo
