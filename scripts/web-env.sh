# Sourced by the web scripts: points Debian's emscripten at a writable copy of
# its cache and at the local SDL2 sources, so nothing is downloaded.
#   PELLORA_EM_CACHE   the writable cache (default: ~/.cache/pellora/emscripten-<version>)
#   PELLORA_WEB_SRC    where the unpacked library sources live (set by web-deps.sh)

EMSCRIPTEN_SYSTEM_CACHE=/usr/share/emscripten/cache
EMSCRIPTEN_VERSION=$(tr -d "\"[:space:]" < /usr/share/emscripten/emscripten-version.txt 2>/dev/null || echo unknown)
: "${PELLORA_EM_CACHE:=${XDG_CACHE_HOME:-$HOME/.cache}/pellora/emscripten-$EMSCRIPTEN_VERSION}"

# Debian freezes the cache in /usr/share; a copy of it may be filled by the
# build (ports, system libraries at other settings). Copied once, then reused
# by every clone on this machine; a half-made copy is never used.
web_prepare_cache() {
  if [ ! -f "$PELLORA_EM_CACHE/.pellora-complete" ]; then
    echo "web: copying emscripten's cache to $PELLORA_EM_CACHE (once)"
    rm -rf "$PELLORA_EM_CACHE.partial"
    mkdir -p "$(dirname "$PELLORA_EM_CACHE")"
    cp -a "$EMSCRIPTEN_SYSTEM_CACHE" "$PELLORA_EM_CACHE.partial"
    chmod -R u+w "$PELLORA_EM_CACHE.partial"
    touch "$PELLORA_EM_CACHE.partial/.pellora-complete"
    rm -rf "$PELLORA_EM_CACHE"
    mv "$PELLORA_EM_CACHE.partial" "$PELLORA_EM_CACHE"
  fi
  export EM_CACHE="$PELLORA_EM_CACHE"
  # Empty, not 0: emscripten treats any non-empty text as "frozen".
  export EM_FROZEN_CACHE=
  # emscripten's JS optimiser needs acorn, which Debian keeps here.
  export NODE_PATH=/usr/share/nodejs
}
