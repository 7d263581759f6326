#!/usr/bin/env bash
# Counts the instructions the audio benchmarks spend in the player's path and
# in their floors, with valgrind's callgrind (apt-get install valgrind). CPU
# times on a shared, loaded machine vary from run to run; instruction counts
# do not, so this is the way to compare two versions of the decoding path.
#
#   tools/audio-bench-instructions.sh [BUILD_DIR]
#
# For each benchmark it prints the instructions of the floor, of the player's
# path (the threads it runs on: main, streamer, queue; the fake HTTP server's
# threads are left out) and their ratio. Each benchmark iteration runs both
# once, over the same audio, so the ratio is per unit of audio. The figures
# include what the path must do besides decoding (sockets, threads, copies).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
command -v valgrind >/dev/null || { echo "missing valgrind (apt-get install valgrind)"; exit 1; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# The largest inclusive cost among the functions whose names contain the text.
inclusive() {
  { grep -F -- "$2" "$1" || true; } | awk '{ gsub(",", "", $1); if ($1 + 0 > best) best = $1 + 0 } END { printf "%.0f\n", best }'
}

# measure PROGRAM FILTER FLOOR_FUNCTION PLAYER_TERM...: the player's cost is
# the sum of the terms, each a function's inclusive cost; "-" before a term
# subtracts it.
measure() {
  local program="$1" filter="$2" floor="$3"
  shift 3
  local out="$tmp/callgrind.out"
  valgrind --tool=callgrind --callgrind-out-file="$out" "$build/bench/$program" \
    --benchmark_filter="$filter" --benchmark_min_time=0.01 >/dev/null 2>&1
  callgrind_annotate --inclusive=yes --threshold=100 "$out" 2>/dev/null >"$tmp/annotated"
  local floorCost player=0 part
  floorCost="$(inclusive "$tmp/annotated" "$floor")"
  for part in "$@"; do
    if [[ "$part" == -* ]]; then
      player=$((player - $(inclusive "$tmp/annotated" "${part:1}")))
    else
      player=$((player + $(inclusive "$tmp/annotated" "$part")))
    fi
  done
  awk -v name="$filter" -v f="$floorCost" -v p="$player" \
    'BEGIN { printf "%-24s floor %14.0f  player %14.0f  x_floor %s\n", name, f, p, (f > 0 ? sprintf("%.3f", p / f) : "-") }'
}

queueThread="AudioQueueImpl::run(std::shared_ptr"
for file in tone-128k.mp3 tone-aac.aac tone-aac.m4a tone-alac.m4a tone-alac24.m4a; do
  # The feeder is inlined into the benchmark function, which runs the floor
  # as well.
  measure bench_audio_decode "^Queue/$file/" "bench::CodecFloor::decode(int)" \
    "BM_Queue(" "-bench::CodecFloor::decode(int)" "$queueThread"
done
streamer=("StreamerRun::play(" "AudioStreamer::startInternal()" "$queueThread")
measure bench_player_decode "^Streamer/flac/" "bench::decodeFlac(" "${streamer[@]}"
measure bench_player_decode "^Streamer/vorbis/" "bench::decodeVorbis(" "${streamer[@]}"
measure bench_player_decode "^Streamer/mp3/" "bench::CodecFloor::decode(int)" "${streamer[@]}"
measure bench_player_decode "^Streamer/aac-adts/" "bench::CodecFloor::decode(int)" "${streamer[@]}"
measure bench_player_decode "^Streamer/pcm/" "no floor" "${streamer[@]}"
