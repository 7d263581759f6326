#!/usr/bin/env bash
# Installs what is missing, builds and starts the application.
#   scripts/run.sh                the application, as the user's own
#   scripts/run.sh --fake-server  the application in a home of its own
#                                 (build/fake-home) against the fake music
#                                 server of tools/, started alongside
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DYARVO_BUILD_TESTS=OFF -DYARVO_BUILD_BENCH=OFF
if [ "${1:-}" != "--fake-server" ]; then
  cmake --build "$root/build" -j "$(nproc)" --target yarvo
  exec "$root/build/src/app/yarvo" "$@"
fi
shift
cmake --build "$root/build" -j "$(nproc)" --target yarvo yarvo_fake_server
home="$root/build/fake-home"
mkdir -p "$home"
rm -f "$home/ready"
"$root/build/tools/yarvo_fake_server" --home "$home" --ready "$home/ready" &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -f "$home/ready" ] && break; sleep 0.1; done
YARVO_HOME="$home" "$root/build/src/app/yarvo" "$@"
