#!/usr/bin/env bash
# Installs what is missing, builds and starts the application.
# It builds in build/, as the test command's plain run does, and sets the
# one option it relies on there (no sanitizers); the tests stay as
# configured, so either command may run first.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DYARVO_SANITIZE=OFF
cmake --build "$root/build" -j "$(nproc)" --target yarvo
if [ -z "${QT_QPA_PLATFORM:-}" ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Yarvo opens a window and needs a graphical session, but there is no display here" >&2
  echo "(neither DISPLAY nor WAYLAND_DISPLAY is set). Start it from a desktop session, or" >&2
  echo "run it without a window: QT_QPA_PLATFORM=offscreen scripts/run.sh" >&2
  exit 1
fi
exec "$root/build/src/app/yarvo" "$@"
