#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game: in a window when there is a
# display, headless otherwise (arguments are passed to the game).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "play: no display found; starting headless (playing two levels by itself)."
  echo "play: to play in a window, run scripts/play.sh in a desktop session (or with DISPLAY set, e.g. ssh -X)."
  exec build/idiom --headless --autoplay 2 "$@"
fi
exec build/idiom "$@"
