#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite.
#   scripts/test.sh              plain build in build/
#   scripts/test.sh --sanitize   AddressSanitizer + UBSan build in build-asan/
# Every option the suite relies on is set here, whatever an earlier
# configuration of the folder (scripts/run.sh included) left; a run in
# which no test ran fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"

dir="$root/build"
flags=(-DYARVO_BUILD_TESTS=ON)
if [ "${1:-}" = "--sanitize" ]; then
  dir="$root/build-asan"
  flags+=(-DYARVO_SANITIZE=ON -DYARVO_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
else
  flags+=(-DYARVO_SANITIZE=OFF)
fi
if [ -n "${CI:-}" ]; then
  flags+=(-DYARVO_WERROR=ON)
else
  flags+=(-DYARVO_WERROR=OFF)
fi

jobs="$(nproc)"
cmake -S "$root" -B "$dir" -G Ninja "${flags[@]}"
cmake --build "$dir" -j "$jobs"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$dir" -j "$jobs" --output-on-failure --no-tests=error
