#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer in build-fuzz/ and runs them.
#   scripts/fuzz.sh --replay             every seed of tests/fuzz/corpus once (what CI runs)
#   scripts/fuzz.sh SECONDS [TARGET...]  fuzzes each target (all by default) for SECONDS
# A timed run works on a copy of each seed folder in build-fuzz/corpus/<target>
# and leaves crashing inputs in build-fuzz/crashes/<target>/; copy an input
# worth keeping into tests/fuzz/corpus/<target>/ by hand.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/install-deps.sh" "$root/scripts/deps-fuzz.txt"

dir="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DYARVO_FUZZ=ON -DYARVO_BUILD_TESTS=OFF \
  -DYARVO_BUILD_BENCH=OFF -DYARVO_SANITIZE=OFF -DYARVO_WERROR=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$dir" -j "${FUZZ_JOBS:-$(nproc)}" --target yarvo_fuzz_targets

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
if [ "${1:-}" = "--replay" ]; then
  ctest --test-dir "$dir" -L fuzz --output-on-failure --no-tests=error
  exit
fi

seconds="${1:?usage: scripts/fuzz.sh --replay | SECONDS [TARGET...]}"
shift
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for folder in "$root"/tests/fuzz/corpus/*/; do targets+=("$(basename "$folder")"); done
fi
status=0
for target in "${targets[@]}"; do
  corpus="$dir/corpus/$target"
  crashes="$dir/crashes/$target"
  mkdir -p "$corpus" "$crashes"
  cp -n "$root/tests/fuzz/corpus/$target/"* "$corpus/" 2>/dev/null || true
  echo "== $target for $seconds s"
  "$dir/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -artifact_prefix="$crashes/" -print_final_stats=1 \
    "$corpus" || status=1
done
exit $status
