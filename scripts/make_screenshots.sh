#!/usr/bin/env bash
# Regenerates every picture in docs/screenshots/ from the current build:
#   scripts/make_screenshots.sh            (after `make build`)
# Each picture starts from a fresh, empty data folder (--data-dir), reaches its
# level by playing headless rounds there with a fixed seed, and is then rendered
# at 720 x 1280 with a fixed seed and a fixed frame count (screenshot runs step
# 1/60 s per frame), so the same build always gives the same pictures.
# PELLORA_BIN overrides the game binary; OUT the folder written to.
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=${PELLORA_BIN:-build/pellora}
OUT=${OUT:-docs/screenshots}
WINDOW=720x1280
LEVEL_SEED=1 # the rounds that bring a fresh folder to its level

if [ ! -x "$BIN" ]; then
  echo "make_screenshots: no game binary at $BIN; run 'make build' first" >&2
  exit 1
fi
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$OUT"

# reach DATA LEVEL: a fresh data folder DATA brought to LEVEL (0 is the first) by headless rounds.
reach() {
  local data=$1 level=$2
  mkdir -p "$data"
  if [ "$level" -gt 0 ]; then
    "$BIN" --headless --scene Game --games "$level" --seed "$LEVEL_SEED" --data-dir "$data" \
      --events "$data/levels.jsonl" 2>&1 | grep -E '^\[(warning|error)\]' >&2 || true
  fi
}

# finish_frame LEVEL SEED: the first frame after which the round at LEVEL played with SEED (by the
# pilot PILOT names, full unless given) has finished (a headless run plays the same frames as a
# screenshot run).
finish_frame() {
  local level=$1 seed=$2 base="$WORK/finish-$1-$2" lo=1 hi=12000 mid probe
  reach "$base" "$level"
  while [ "$lo" -lt "$hi" ]; do
    mid=$(((lo + hi) / 2))
    probe="$base-probe"
    rm -rf "$probe" && cp -r "$base" "$probe"
    "$BIN" --headless --scene Game --pilot "${PILOT:-full}" --seed "$seed" --data-dir "$probe" \
      --events "$probe/probe.jsonl" --frames "$mid" >/dev/null 2>&1 || true
    if grep -q '"event":"game_finished"' "$probe/probe.jsonl"; then hi=$mid; else lo=$((mid + 1)); fi
  done
  echo "$lo"
}

# shot NAME LEVEL SEED FRAMES [VAR=VALUE ...]: the picture NAME.png of frame
# FRAMES of a round at LEVEL (0 is the first) played with SEED, in the environment given,
# steered by the pilot PILOT names (full unless given).
shot() {
  local name=$1 level=$2 seed=$3 frames=$4
  shift 4
  local data="$WORK/$name"
  reach "$data" "$level"
  env "$@" "$BIN" --scene Game --pilot "${PILOT:-full}" --seed "$seed" --window "$WINDOW" --data-dir "$data" \
    --events "$data/shot.jsonl" --frames "$frames" --screenshot "$OUT/$name.png" 2>&1 |
    grep -E '^\[(warning|error)\]' >&2 || true
  [ -s "$OUT/$name.png" ] || { echo "make_screenshots: $name.png was not written" >&2; exit 1; }
  echo "$OUT/$name.png"
}

# The white cover while the field builds names the level.
shot cover-level 3 5 6
# The countdown runs while the field builds; "2" as the cover lifts off the field, the hints on plates.
shot countdown 0 5 112
# A round under way: mown paths, name labels, the markers of rivals out of sight, the level on the bar.
shot round-in-progress 0 3 1300
# The same round with the device in Japanese.
shot round-in-progress-japanese 0 3 1300 LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
# The last tenth of a round played as a person plays: the green badge at the edge points the way to
# the nearest grass out of view, with the count of tiles left.
GUIDE_END=$(PILOT=person finish_frame 0 3)
# (a second before the end found headless: a run in a window may fall a little behind or ahead of it)
PILOT=person shot last-tiles-guide 0 3 $((GUIDE_END - 60))
# The camera at the fences of the two narrow fields stays on the field.
shot fence-level0 0 5 700
shot fence-level1 1 5 1800
# The end of a won round: "FINISH!" over the field, then the ranking 4 s after the end:
# the scores counted up, the player's grass and gems, the star it earned, the confetti.
WIN_END=$(finish_frame 0 1)
shot finish 0 1 $((WIN_END + 12))
shot ranking-win 0 1 $((WIN_END + 270))
# A lost round, its ranking counted: the place, and why ("Short by ...: Sky took ... gems").
LOSS_END=$(finish_frame 0 25)
shot ranking-loss 0 25 $((LOSS_END + 150))
# The second won round earns the second star, which unlocks a colour, put on at once.
UNLOCK_END=$(finish_frame 1 3)
shot reward-unlocked 1 3 $((UNLOCK_END + 150))
# The next round with the colour on: the mower, its name plate and its score in pink.
shot unlocked-colour 2 3 700

# The settings panel over a round with two stars earned (the colours they unlock): opened by taking out, in a copy of the
# assets, the component that keeps it closed until the button is pressed.
ASSETS="$WORK/assets"
cp -r assets "$ASSETS"
python3 - "$ASSETS/Templates/ExtrasHud.json" <<'EOF'
import json, sys
path = sys.argv[1]
hud = json.load(open(path))
hud['components'] = [c for c in hud['components'] if c.get('type') != 'Pellora.SettingsPanel']
json.dump(hud, open(path, 'w'), indent=2)
EOF
shot settings-panel 2 5 600 PELLORA_ASSETS="$ASSETS"

# The round in progress as a player with deuteranopia sees it.
python3 scripts/colour_blind_view.py "$OUT/round-in-progress.png" "$OUT/round-in-progress-deuteranopia.png" \
  --kind deutan
echo "$OUT/round-in-progress-deuteranopia.png"
