#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the headless runs need.
# Idempotent: apt-get runs only when something is missing.
# With --web, also what the browser build and its headless test need.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libmbedtls-dev nlohmann-json3-dev libstb-dev
  libbullet-dev librecast-dev
  libsdl2-dev libepoxy-dev libgles-dev libegl-dev libgl1-mesa-dri
  libimgui-dev fonts-vlgothic
  clang libclang-rt-14-dev
  xvfb xauth
)
if [ "${1:-}" = "--web" ]; then
  # emscripten compiles the browser build, fonttools cuts its font down,
  # chromium runs it headless in the tests, openssl makes the certificates
  # that serve it to a phone over HTTPS (scripts/web-cert.sh).
  PACKAGES+=(emscripten fonttools chromium openssl)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
