#!/usr/bin/env bash
# Runs the libFuzzer targets of the sanitizer build for a bounded time each.
#   scripts/fuzz.sh [-t SECONDS] [-j JOBS] [target...]
# Defaults: every target, FUZZ_SECONDS (60) seconds each, FUZZ_JOBS (nproc)
# targets at a time, the build in SANITIZE_DIR (build-asan; build it with
# scripts/test-sanitize.sh --build-only). Seeds come from fuzz/corpus/<target>;
# what the fuzzer finds new is kept in $SANITIZE_DIR/fuzz-corpus/<target>, so
# later runs start from there. A crash, a failed check, a leak or a unit that
# runs longer than 10 s fails the run; the input is kept and the command to
# replay it is printed.
set -euo pipefail
cd "$(dirname "$0")/.."

DIR=${SANITIZE_DIR:-build-asan}
SECONDS_EACH=${FUZZ_SECONDS:-60}
JOBS=${FUZZ_JOBS:-$(nproc)}
while getopts "t:j:" opt; do
  case $opt in
    t) SECONDS_EACH=$OPTARG ;;
    j) JOBS=$OPTARG ;;
    *) echo "usage: $0 [-t SECONDS] [-j JOBS] [target...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi
for t in "${targets[@]}"; do
  if [ ! -x "$DIR/$t" ]; then
    echo "fuzz: $DIR/$t is not built (run scripts/test-sanitize.sh --build-only)" >&2
    exit 2
  fi
done

source scripts/sanitizer-env.sh
# In memory where possible: the save targets flush every file they write.
scratch=$(mktemp -d -p "$( [ -d /dev/shm ] && echo /dev/shm || echo /tmp )")
trap 'rm -rf "$scratch"' EXIT
logs="$DIR/fuzz-logs"
mkdir -p "$logs"

run_one() {
  local t=$1
  local work="$DIR/fuzz-corpus/$t" artifacts="$DIR/fuzz-artifacts/$t/"
  local seeds="fuzz/corpus/$t" dict="fuzz/${t#pellora_fuzz_}.dict"
  mkdir -p "$work" "$artifacts" "$scratch/$t"
  local args=(-max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2560 -max_len=8192
              -print_final_stats=1 -artifact_prefix="$artifacts")
  [ -f "$dict" ] && args+=(-dict="$dict")
  local dirs=("$work")
  [ -d "$seeds" ] && dirs+=("$seeds")
  if PELLORA_FUZZ_SCRATCH="$scratch/$t" "$DIR/$t" "${args[@]}" "${dirs[@]}" > "$logs/$t.log" 2>&1; then
    local runs corpus
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$t.log" | tail -n 1)
    corpus=$(find "$work" -type f | wc -l)
    echo "fuzz: $t: ${runs:-?} executions in ${SECONDS_EACH} s, corpus $corpus, no finding"
  else
    echo "fuzz: $t: FINDING (log: $logs/$t.log)"
    grep -v '^    #[0-9]' "$logs/$t.log" | grep -E 'ERROR|SUMMARY|runtime error|fuzz check failed|Test unit written' | head -n 8
    local unit
    unit=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$logs/$t.log" | tail -n 1)
    [ -n "$unit" ] && echo "fuzz: replay with: $DIR/$t $unit"
    return 1
  fi
}

echo "fuzz: ${#targets[@]} target(s), $SECONDS_EACH s each, $JOBS at a time"
failed=0
running=0
pids=()
for t in "${targets[@]}"; do
  run_one "$t" & pids+=($!)
  running=$((running + 1))
  if [ "$running" -ge "$JOBS" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
[ "$failed" = 0 ] && echo "fuzz: no findings" || { echo "fuzz: findings above"; exit 1; }
