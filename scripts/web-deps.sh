#!/usr/bin/env bash
# Unpacks the sources of the libraries the web build compiles into DEST, at
# the versions of the desktop build's Debian packages. Each one comes from
# PELLORA_WEB_DEPS (a folder holding NAME/ or NAME.tar.xz / .tar.gz), and only
# when it is not there from its upstream repository at the same tag.
# Usage: web-deps.sh DEST
#        web-deps.sh --can-get DEST   exit 0 when every source is unpacked in DEST, in
#                                     PELLORA_WEB_DEPS, or its upstream answers; else say which is not
set -euo pipefail
CAN_GET=0
if [ "${1:-}" = "--can-get" ]; then
  CAN_GET=1
  shift
fi
DEST=${1:?usage: web-deps.sh [--can-get] DEST}
DEPS=${PELLORA_WEB_DEPS:-$(cd "$(dirname "$0")/../.." && pwd)/shared/deps}

# name, upstream repository, tag or commit
LIBS=(
  "SDL2-2.0.20 https://github.com/libsdl-org/SDL.git release-2.0.20"
  "bullet3-3.24 https://github.com/bulletphysics/bullet3.git 3.24"
  "recastnavigation-e75adf8 https://github.com/recastnavigation/recastnavigation.git e75adf8"
  "imgui-1.86 https://github.com/ocornut/imgui.git v1.86"
  "mbedtls-2.28.3 https://github.com/Mbed-TLS/mbedtls.git v2.28.3"
)

if [ "$CAN_GET" = 1 ]; then
  for entry in "${LIBS[@]}"; do
    read -r name repo ref <<<"$entry"
    if [ -f "$DEST/$name/.pellora-unpacked" ] || [ -d "$DEPS/$name" ] ||
       [ -f "$DEPS/$name.tar.xz" ] || [ -f "$DEPS/$name.tar.gz" ]; then
      continue
    fi
    if ! timeout 20 git ls-remote -q "$repo" > /dev/null 2>&1; then
      echo "web-deps: $name is not in $DEPS and $repo does not answer"
      exit 1
    fi
  done
  exit 0
fi

mkdir -p "$DEST"
for entry in "${LIBS[@]}"; do
  read -r name repo ref <<<"$entry"
  [ -f "$DEST/$name/.pellora-unpacked" ] && continue
  rm -rf "$DEST/$name" "$DEST/$name.partial"
  if [ -d "$DEPS/$name" ]; then
    cp -a "$DEPS/$name" "$DEST/$name.partial"
  elif [ -f "$DEPS/$name.tar.xz" ] || [ -f "$DEPS/$name.tar.gz" ]; then
    archive="$DEPS/$name.tar.xz"
    [ -f "$archive" ] || archive="$DEPS/$name.tar.gz"
    mkdir -p "$DEST/$name.partial"
    tar -xf "$archive" -C "$DEST/$name.partial" --strip-components=1
  else
    echo "web-deps: $name is not in $DEPS; fetching $repo at $ref"
    git init -q "$DEST/$name.partial"
    # A tag fetches shallow; a short commit id needs the whole history to be found.
    if ! { git -C "$DEST/$name.partial" fetch -q --depth 1 "$repo" "$ref" 2>/dev/null &&
           git -C "$DEST/$name.partial" -c advice.detachedHead=false checkout -q FETCH_HEAD; } &&
       ! { git -C "$DEST/$name.partial" fetch -q "$repo" &&
           git -C "$DEST/$name.partial" -c advice.detachedHead=false checkout -q "$ref"; }; then
      echo "web-deps: $name could not be fetched from $repo at $ref;" \
           "put $name.tar.xz (or the folder $name/) into PELLORA_WEB_DEPS ($DEPS)" >&2
      rm -rf "$DEST/$name.partial"
      exit 1
    fi
    rm -rf "$DEST/$name.partial/.git"
  fi
  touch "$DEST/$name.partial/.pellora-unpacked"
  mv "$DEST/$name.partial" "$DEST/$name"
done
