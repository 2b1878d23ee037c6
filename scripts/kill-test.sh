#!/usr/bin/env bash
# The crash-safe save test with more kills than the suite's 300: a process
# saves in a loop and is killed with SIGKILL at random moments; after every
# kill the save file must load and hold the old or the new data whole.
#   scripts/kill-test.sh [KILLS]     (default 1000; BUILD_DIR defaults to build)
set -euo pipefail
cd "$(dirname "$0")/.."
DIR=${BUILD_DIR:-build}
cmake --build "$DIR" -j "$(nproc)" --target pellora_reliability_tests > /dev/null
PELLORA_KILL_ROUNDS=${1:-1000} "$DIR/pellora_reliability_tests" --gtest_filter='CrashSafeSave.*' --gtest_brief=1
