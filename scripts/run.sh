#!/usr/bin/env bash
# Installs what is missing, builds and starts the application.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DYARVO_BUILD_TESTS=OFF -DYARVO_BUILD_BENCH=OFF
cmake --build "$root/build" -j "$(nproc)" --target yarvo
exec "$root/build/src/app/yarvo" "$@"
