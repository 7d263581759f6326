#!/usr/bin/env bash
# Installs what is missing, builds and starts the application.
#   scripts/run.sh                the application, as the user's own
#   scripts/run.sh --fake-server  the application in a home of its own
#                                 (build/fake-home) against the fake music
#                                 server of tools/, started alongside with
#                                 its stand-in Twitter and Facebook services
# It builds in build/, as the test command's plain run does, and sets the
# one option it relies on there (no sanitizers); the tests stay as
# configured, so either command may run first.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DYARVO_SANITIZE=OFF
fake=no
if [ "${1:-}" = "--fake-server" ]; then
  fake=yes
  shift
fi
targets=(yarvo)
[ "$fake" = yes ] && targets+=(yarvo_fake_server)
cmake --build "$root/build" -j "$(nproc)" --target "${targets[@]}"
if [ -z "${QT_QPA_PLATFORM:-}" ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Yarvo opens a window and needs a graphical session, but there is no display here" >&2
  echo "(neither DISPLAY nor WAYLAND_DISPLAY is set). Start it from a desktop session, or" >&2
  echo "run it without a window: QT_QPA_PLATFORM=offscreen scripts/run.sh" >&2
  exit 1
fi
if [ "$fake" = no ]; then
  exec "$root/build/src/app/yarvo" "$@"
fi
home="$root/build/fake-home"
mkdir -p "$home"
rm -f "$home/ready"
"$root/build/tools/yarvo_fake_server" --home "$home" --ready "$home/ready" --twitter --facebook &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -f "$home/ready" ] && break; sleep 0.1; done
YARVO_HOME="$home" "$root/build/src/app/yarvo" "$@"
