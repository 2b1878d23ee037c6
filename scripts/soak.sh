#!/usr/bin/env bash
# The long soak: 200 headless rounds of the game scene in a row (the scene
# reloads between rounds), in the regular build, printing what is alive and the
# memory after every tenth round. Fails if anything is left behind by a scene
# reload or the memory after the last round is more than 3 % above the first
# round that builds level 0's field again (round 20, with 20 level patterns).
#   scripts/soak.sh [ROUNDS]      (a multiple of the pattern count, default 200; BUILD_DIR defaults to build)
set -euo pipefail
cd "$(dirname "$0")/.."
DIR=${BUILD_DIR:-build}
cmake --build "$DIR" -j "$(nproc)" --target pellora_reliability_tests > /dev/null
PELLORA_SOAK_ROUNDS=${1:-200} "$DIR/pellora_reliability_tests" --gtest_filter='Soak.*' --gtest_brief=1
