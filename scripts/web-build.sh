#!/usr/bin/env bash
# `make web`: builds the browser version of the game into WEB_DIR (default
# build-web/: index.html, pellora.js, pellora.wasm, pellora.data, the manifest,
# its icons and the service worker). Installs emscripten and the other tools it
# needs, makes a writable copy of emscripten's cache, and compiles the
# libraries from their sources (PELLORA_WEB_DEPS, default ../shared/deps; see
# scripts/web-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
WEB_DIR=$(realpath -m "${WEB_DIR:-build-web}")
OBJ_DIR=$(realpath -m "${WEB_OBJ_DIR:-build-web-obj}")
JOBS=${JOBS:-6}

bash scripts/install-deps.sh --web
source scripts/web-env.sh
web_prepare_cache
bash scripts/web-deps.sh "$OBJ_DIR/deps"
# emscripten's SDL2 port, built from the local sources instead of downloaded.
export EMCC_LOCAL_PORTS="sdl2=$OBJ_DIR/deps/SDL2-2.0.20"

if [ ! -f "$OBJ_DIR/CMakeCache.txt" ]; then
  emcmake cmake -S "$ROOT" -B "$OBJ_DIR" -DCMAKE_BUILD_TYPE=Release \
    -DPELLORA_WEB_SRC="$OBJ_DIR/deps" -DPELLORA_WEB_OUT="$WEB_DIR" -DPELLORA_BENCH=OFF > /dev/null
fi
# The default target: the program and the page around it (and the build files again when they changed).
cmake --build "$OBJ_DIR" -j "$JOBS"
echo "web: built $WEB_DIR (serve it with: make serve-web)"
