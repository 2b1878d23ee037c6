#!/usr/bin/env bash
# `make run`: a window when a display is present, otherwise a headless game of
# three rounds steered by the autopilot, with a readable summary on stdout.
# Options given here (or as `make run ARGS="..."`) go to the game; later ones win.
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=build/pellora
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${PELLORA_HEADLESS:-0}" != "1" ]; then
  exec "$BIN" "$@"
fi
exec "$BIN" --headless --scene Game --games 3 --summary "$@"
