#!/usr/bin/env bash
# Builds the whole project with AddressSanitizer and UndefinedBehaviorSanitizer
# (clang; the libFuzzer targets come with it), runs every test under them, and
# then a leak-checked headless game. Any finding fails the run.
#   scripts/test-sanitize.sh [--build-only]
# SANITIZE_DIR (default build-asan) and JOBS (default nproc) can be set.
set -euo pipefail
cd "$(dirname "$0")/.."

DIR=${SANITIZE_DIR:-build-asan}
JOBS=${JOBS:-$(nproc)}
BUILD_ONLY=0
[ "${1:-}" = "--build-only" ] && BUILD_ONLY=1

bash scripts/install-deps.sh
# Warnings are errors here as in the regular (gcc) build.
cmake -S . -B "$DIR" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLORA_SANITIZE=ON -DPELLORA_FUZZ=ON \
  -DPELLORA_WERROR=ON -DPELLORA_BENCH=OFF > /dev/null
# The compiler's lines go to a log, shown only when the build fails.
echo "test-sanitize: building $DIR (clang, ASan + UBSan; log: $DIR/build.log)"
cmake --build "$DIR" -j "$JOBS" > "$DIR/build.log" 2>&1 || {
  tail -n 60 "$DIR/build.log"; echo "test-sanitize: the build failed (the lines above say why)"; exit 1; }
[ "$BUILD_ONLY" = 1 ] && exit 0

source scripts/sanitizer-env.sh

echo "test-sanitize: the test suite under ASan + UBSan ($DIR)"
(cd "$DIR" && LD_PRELOAD="$SANITIZE_GL_PRELOAD" ctest --output-on-failure --progress -j "$JOBS")

echo "test-sanitize: --check-data under ASan + UBSan"
"$DIR/pellora" --check-data

# Three headless rounds (two scene reloads), leak-checked at exit (LeakSanitizer is part of ASan).
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
echo "test-sanitize: leak-checked headless run (--scene Game --games 3, two reloads)"
"$DIR/pellora" --headless --scene Game --games 3 --seed 1 --autopilot \
  --data-dir "$tmp/data" --events "$tmp/events.jsonl" 2> "$tmp/stderr" || {
    tail -n 60 "$tmp/stderr"; echo "test-sanitize: the leak-checked run failed"; exit 1; }
grep -q '"event":"game_finished"' "$tmp/events.jsonl" || {
  tail -n 20 "$tmp/stderr"; echo "test-sanitize: the leak-checked run did not finish a game"; exit 1; }
echo "test-sanitize: leak check: no leaks"
echo "test-sanitize: no findings"
