#!/usr/bin/env bash
# Makes the short test tones under tests/support/fixtures/audio and the
# keep-alive sound resources/silence.mp3 with Debian's encoders (ffmpeg, flac,
# vorbis-tools, lame; python3 edits two MPEG-4 indexes). The results are committed; run this again only to change
# them. Every tone is a sine: 440 Hz on the left (or the only) channel, 660 Hz
# on the right, at 1/8 of full scale, so tests can measure a decoder's noise
# against the pure tone without a reference file, and the lossless formats
# decode to exactly the 16-bit reference tone.s16le.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/tests/support/fixtures/audio"
mkdir -p "$out"
for tool in ffmpeg flac oggenc lame python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool (apt-get install ffmpeg flac vorbis-tools lame python3)"; exit 1; }
done
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

ff() { ffmpeg -hide_banner -loglevel error -y "$@"; }
# tone RATE SECONDS CHANNELS OUTPUT.wav [LEFT_HZ RIGHT_HZ]
tone() {
  local rate=$1 secs=$2 channels=$3 dest=$4 left=${5:-440} right=${6:-660}
  if [ "$channels" = 1 ]; then
    ff -f lavfi -i "sine=frequency=$left:sample_rate=$rate:duration=$secs" -fflags +bitexact -flags:a +bitexact -map_metadata -1 -c:a pcm_s16le "$dest"
  else
    ff -f lavfi -i "sine=frequency=$left:sample_rate=$rate:duration=$secs" \
       -f lavfi -i "sine=frequency=$right:sample_rate=$rate:duration=$secs" \
       -filter_complex "[0:a][1:a]amerge=inputs=2[a]" -map "[a]" -fflags +bitexact -flags:a +bitexact -map_metadata -1 -c:a pcm_s16le "$dest"
  fi
}
bitexact=(-fflags +bitexact -flags:a +bitexact -map_metadata -1)

# Lossless: half a second, stereo, 44.1 kHz.
tone 44100 0.5 2 "$tmp/lossless.wav"
ff -i "$tmp/lossless.wav" -f s16le "$out/tone.s16le"
ff -i "$tmp/lossless.wav" "${bitexact[@]}" -c:a alac -movflags +faststart "$out/tone-alac.m4a"
# The same tone as 24-bit samples (the 16-bit values shifted left by 8).
ff -i "$tmp/lossless.wav" "${bitexact[@]}" -c:a pcm_s24le "$tmp/lossless24.wav"
ff -i "$tmp/lossless24.wav" "${bitexact[@]}" -c:a alac -sample_fmt s32p -movflags +faststart \
   "$out/tone-alac24.m4a"
flac --silent --force --best --no-padding -o "$out/tone.flac" "$tmp/lossless.wav"
flac --silent --force --best --no-padding -o "$out/tone24.flac" "$tmp/lossless24.wav"
# And as 32-bit (shifted left by 16) and 8-bit (the high byte) FLAC.
ff -i "$tmp/lossless.wav" "${bitexact[@]}" -c:a pcm_s32le "$tmp/lossless32.wav"
ff -i "$tmp/lossless.wav" "${bitexact[@]}" -c:a pcm_u8 "$tmp/lossless8.wav"
flac --silent --force --best --no-padding -o "$out/tone32.flac" "$tmp/lossless32.wav"
flac --silent --force --best --no-padding -o "$out/tone8.flac" "$tmp/lossless8.wav"
# The 24-bit tone as a WAVE_FORMAT_EXTENSIBLE file (ffmpeg writes that form
# for more than 16 bits): a 68-byte header before 0.2 s of samples.
ff -i "$tmp/lossless24.wav" -t 0.2 "${bitexact[@]}" -c:a pcm_s24le "$out/tone24-extensible.wav"
# ALAC with the index after the audio, as encoders write by default.
ff -i "$tmp/lossless.wav" "${bitexact[@]}" -c:a alac "$out/tone-alac-moov-last.m4a"

# Lossy: three seconds, so a stream fills the queue more than once.
tone 44100 3 2 "$tmp/lossy.wav"
ff -i "$tmp/lossy.wav" "${bitexact[@]}" -c:a libmp3lame -b:a 128k -write_xing 1 -id3v2_version 0 \
   "$out/tone-128k.mp3"
# MPEG-2 Layer III, mono 22.05 kHz, behind an ID3v2 tag with a picture-sized
# padding, so the parser has to skip it.
tone 22050 3 1 "$tmp/lossy-mono.wav"
ff -i "$tmp/lossy-mono.wav" -fflags +bitexact -flags:a +bitexact -c:a libmp3lame -b:a 48k \
   -id3v2_version 3 -metadata title="Test tone" -metadata artist="Yarvo fixtures" \
   "$tmp/tagged.mp3"
# Pad the tag with 3000 bytes so it spans several small reads.
python3 - "$tmp/tagged.mp3" "$out/tone-mono-22050-id3.mp3" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
assert data[:3] == b'ID3'
size = 0
for b in data[6:10]:
    size = (size << 7) | b
body, rest = data[10:10 + size], data[10 + size:]
body += b'\0' * 3000
n = len(body)
syncsafe = bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])
open(sys.argv[2], 'wb').write(data[:6] + syncsafe + body + rest)
PY
ff -i "$tmp/lossy.wav" "${bitexact[@]}" -c:a aac -b:a 128k -f adts "$out/tone-aac.aac"
ff -i "$tmp/lossy.wav" "${bitexact[@]}" -c:a aac -b:a 128k -movflags +faststart "$out/tone-aac.m4a"
# The index after the audio: not playable as a stream.
tone 44100 0.3 1 "$tmp/short.wav"
ff -i "$tmp/short.wav" "${bitexact[@]}" -c:a aac -b:a 32k "$out/tone-aac-moov-last.m4a"
oggenc --quiet --serial 1 -q 2 -o "$out/tone.ogg" "$tmp/lossy.wav"
# Gapless: one second through lame itself, whose Info frame carries the
# encoder delay and padding.
tone 44100 1 2 "$tmp/gapless.wav"
lame --quiet --noreplaygain -b 128 "$tmp/gapless.wav" "$out/tone-lame.mp3"
# The 0.3 s AAC once more with its priming and padding told by an iTunSMPB
# tag instead of an edit list (the edit list box renamed to "free"); the
# index stays after the audio, so no offset moves.
python3 - "$out/tone-aac-moov-last.m4a" "$out/tone-aac-itunsmpb.m4a" 13230 <<'PY'
import struct, sys
data = bytearray(open(sys.argv[1], 'rb').read())
valid = int(sys.argv[3])
def boxes(start, end):
    at = start
    while at + 8 <= end:
        size, kind = struct.unpack('>I4s', data[at:at + 8])
        yield at, size, kind
        at += size
moov = next((at, size) for at, size, kind in boxes(0, len(data)) if kind == b'moov')
assert moov[0] + moov[1] == len(data), 'the index must come last'
def find(start, end, path):
    for at, size, kind in boxes(start, end):
        if kind == path[0]:
            return (at, size) if len(path) == 1 else find(at + 8, at + size, path[1:])
    raise SystemExit('no ' + path[0].decode())
trak = find(moov[0] + 8, len(data), [b'trak'])
edts = find(trak[0] + 8, trak[0] + trak[1], [b'edts'])
data[edts[0] + 4:edts[0] + 8] = b'free'
stsz = find(trak[0] + 8, trak[0] + trak[1], [b'mdia', b'minf', b'stbl', b'stsz'])
samples = struct.unpack('>I', data[stsz[0] + 16:stsz[0] + 20])[0]
priming = 1024
remainder = samples * 1024 - priming - valid
text = ' %08X %08X %08X %016X' % (0, priming, remainder, valid) + ' 00000000' * 8
def box(kind, body):
    return struct.pack('>I', 8 + len(body)) + kind + body
free_form = box(b'----', box(b'mean', b'\0' * 4 + b'com.apple.iTunes') + box(b'name', b'\0' * 4 + b'iTunSMPB') +
                box(b'data', struct.pack('>II', 1, 0) + text.encode()))
# Into the ilst of moov/udta/meta, each the last box of its parent: the
# tag is appended at the end of the file and every one of them grows.
udta = find(moov[0] + 8, len(data), [b'udta'])
meta = find(udta[0] + 8, udta[0] + udta[1], [b'meta'])
ilst = find(meta[0] + 12, meta[0] + meta[1], [b'ilst'])
for at, size in (moov, udta, meta, ilst):
    assert at + size == len(data), 'the tag list must end the file'
    data[at:at + 4] = struct.pack('>I', size + len(free_form))
data += free_form
open(sys.argv[2], 'wb').write(bytes(data))
PY
# 5.1 Vorbis, a tone of its own on each channel: 440 Hz front left, 660 Hz
# front right, 550 Hz centre, 110 Hz LFE, 770 Hz rear left, 990 Hz rear right
# (given in the WAV order; the encoder stores them in the Vorbis order).
surround=()
for hz in 440 660 550 110 770 990; do surround+=(-f lavfi -i "sine=frequency=$hz:sample_rate=44100:duration=1"); done
ff "${surround[@]}" -filter_complex "amerge=inputs=6,aformat=channel_layouts=5.1[a]" -map "[a]" "${bitexact[@]}" \
   -c:a libvorbis -q:a 4 "$out/tone-51.ogg"
# A chained Ogg stream: a second logical stream (880/1320 Hz) after the end
# of the first, as internet radio sends at a track change.
tone 44100 1 2 "$tmp/second.wav" 880 1320
oggenc --quiet --serial 2 -q 2 -o "$tmp/second.ogg" "$tmp/second.wav"
oggenc --quiet --serial 3 -q 2 -o "$tmp/first.ogg" "$tmp/short.wav"
cat "$tmp/first.ogg" "$tmp/second.ogg" > "$out/tone-chained.ogg"
# A chained stream whose second part changes the rate: 0.5 s stereo at
# 44.1 kHz, then 0.5 s at 22.05 kHz.
tone 44100 0.5 2 "$tmp/rate-a.wav"
tone 22050 0.5 2 "$tmp/rate-b.wav" 880 1320
oggenc --quiet --serial 4 -q 2 -o "$tmp/rate-a.ogg" "$tmp/rate-a.wav"
oggenc --quiet --serial 5 -q 2 -o "$tmp/rate-b.ogg" "$tmp/rate-b.wav"
cat "$tmp/rate-a.ogg" "$tmp/rate-b.ogg" > "$out/tone-chained-rates.ogg"

# The shell's keep-alive sound: one second of digital silence.
ff -f lavfi -i "anullsrc=channel_layout=mono:sample_rate=22050" -t 1 "${bitexact[@]}" \
   -c:a libmp3lame -b:a 32k -id3v2_version 0 "$root/resources/silence.mp3"

ls -l "$out" "$root/resources/silence.mp3"
