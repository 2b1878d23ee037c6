#!/usr/bin/env bash
# scripts/check-layers.sh on a small tree with a table of its own: silent and 0
# while every include runs down the layers, then one line (and exit code 1) for
# each include that breaks them: an include of a module the folder does not
# name (in app/ and game/ as in platform/), one from below, a library header
# reached through a chain of our own headers; and a table that names a folder
# or a library it does not have.
set -euo pipefail
CHECK="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
put() { mkdir -p "$tree/$(dirname "$1")"; printf '%s\n' "${@:2}" > "$tree/$1"; }
fail() { echo "check_layers_test: $*"; exit 1; }

# The tree's own table, as cmake/Modules.txt writes it.
put cmake/Modules.txt '# folder | target | may include | libraries' \
  'platform/math     | t |                                    |' \
  'platform/core     | t | platform/math                      | json' \
  'platform/input    | t | platform/core                      |' \
  'platform/ui       | t | platform/input                     |' \
  'platform/physics  | t | platform/core                      | bullet' \
  'platform/nav      | t | platform/physics                   | recast' \
  'platform/services | t | platform/core                      | mbedtls sdl' \
  'platform/render   | t | platform/ui                        | gl imgui stb' \
  'platform/window   | t | platform/render platform/services  | sdl gl' \
  'app               | t | platform/ui                        |' \
  'game              | t | app scenes platform/physics        |' \
  'scenes            | t | app game                           |' \
  'main              | t | game platform/window               |'
put main/main.cpp '#include "game/Round.h"' '#include "platform/window/Window.h"' '#include <cstdio>'
put game/Round.h '#pragma once' '#include "scenes/Menu.h"' '#include "app/Frame.h"' '#include <vector>'
put scenes/Menu.h '#pragma once' '#include "game/Round.h"'
put app/Frame.h '#pragma once' '#include "platform/ui/Canvas.h"' '#include <cxxabi.h>' '#include "Frame.inl"'
put platform/ui/Canvas.h '#pragma once' '#include "platform/input/Touch.h"' '#include "platform/core/objects/Object.h"'
put platform/input/Touch.h '#pragma once' '#include "platform/math/Vec2.h"'
put platform/core/objects/Object.h '#pragma once' '#include <unistd.h>'
put platform/core/objects/Object.cpp '#include "platform/core/objects/Object.h"' '#include "platform/core/Json.h"'
put platform/core/Json.h '#pragma once' '#include <nlohmann/json.hpp>'
put platform/core/Record.h '#pragma once' '#include "platform/core/Json.h"'
put platform/physics/Body.cpp '#include <btBulletDynamicsCommon.h>' '#include "platform/core/objects/Object.h"'
put platform/window/Window.cpp '#include <SDL.h>' '#include <epoxy/gl.h>' '#include "platform/render/Draw.h"'

out=$(bash "$CHECK" "$tree") || fail "a clean tree failed the check: $out"
[ -z "$out" ] || fail "a clean tree printed: $out"

# One break of each rule; Record.h brings the JSON library in through Json.h.
put app/Late.cpp '#include "game/Round.h"'
put game/Shown.cpp '#include <SDL.h>' '#include <nlohmann/json.hpp>' '#include <unistd.h>'
put platform/core/Up.cpp '#include "app/Frame.h"' '#include "platform/ui/Canvas.h"'
put platform/physics/Path.cpp '#include <DetourNavMesh.h>' '#include "platform/nav/NavMesh.h"'
put platform/render/Draw.h '#pragma once' '#include "platform/window/Window.h"' '#include <imgui.h>'
put platform/tools/Tool.cpp '#include "platform/core/objects/Object.h"'
put platform/services/Settings.cpp '#include "platform/core/Record.h"'
put scenes/Data.cpp '#include "platform/core/Json.h"'
put app/Body.cpp '#include "platform/physics/Body.h"' '#include "platform/window/Window.h"' '#include "platform/core/Record.h"'
put game/Mesh.cpp '#include "platform/nav/NavMesh.h"' '#include "platform/physics/Body.h"' '#include "platform/render/Draw.h"'

expected="app/Body.cpp:1: includes platform/physics/Body.h: app/ may include only {platform/math platform/core platform/input platform/ui}
app/Body.cpp:2: includes platform/window/Window.h: app/ may include only {platform/math platform/core platform/input platform/ui}
app/Body.cpp:3: includes platform/core/Record.h, which brings nlohmann-json in: only {platform/core} may
app/Late.cpp:1: includes game/Round.h: game/ is above app/
game/Mesh.cpp:1: includes platform/nav/NavMesh.h: game/ may include only {platform/math platform/core platform/input platform/ui platform/physics app scenes}
game/Mesh.cpp:3: includes platform/render/Draw.h: game/ may include only {platform/math platform/core platform/input platform/ui platform/physics app scenes}
game/Shown.cpp:1: includes <SDL.h>: only platform/ includes library or system headers
game/Shown.cpp:2: includes <nlohmann/json.hpp>: only platform/ includes library or system headers
game/Shown.cpp:3: includes <unistd.h>: only platform/ includes library or system headers
platform/core/Up.cpp:1: includes app/Frame.h: app/ is above platform/core/
platform/core/Up.cpp:2: includes platform/ui/Canvas.h: platform/ui/ is above platform/core/
platform/physics/Path.cpp:1: includes <DetourNavMesh.h>: Recast/Detour is wrapped by {platform/nav}, not platform/physics
platform/physics/Path.cpp:2: includes platform/nav/NavMesh.h: platform/nav/ is above platform/physics/
platform/render/Draw.h:2: includes platform/window/Window.h: platform/window/ is above platform/render/
platform/services/Settings.cpp:1: includes platform/core/Record.h, which brings nlohmann-json in: only {platform/core} may
platform/tools/Tool.cpp: platform/tools/ belongs to no module; add a line for it to cmake/Modules.txt
platform/window/Window.cpp:3: includes platform/render/Draw.h, which brings Dear ImGui in: only {platform/render} may
scenes/Data.cpp:1: includes platform/core/Json.h, which brings nlohmann-json in: only {platform/core} may"
set +e
out=$(bash "$CHECK" "$tree")
code=$?
set -e
[ "$code" = 1 ] || fail "exit code $code with includes that break the layers, not 1"
[ "$out" = "$expected" ] || fail "$(printf 'expected:\n%s\ngot:\n%s' "$expected" "$out")"

# A table that names a folder or a library it has no line or headers for is refused too.
broken=$(mktemp -d)
trap 'rm -rf "$tree" "$broken"' EXIT
mkdir -p "$broken/cmake" "$broken/app"
printf '%s\n' 'platform/core | t | | json zlib' 'app | t | platform/ui |' 'game | t |' > "$broken/cmake/Modules.txt"
expected="cmake/Modules.txt:1: platform/core wraps zlib, which scripts/check-layers.sh knows no headers of
cmake/Modules.txt:3: needs four fields: folder | target | may include | libraries
cmake/Modules.txt:2: app may include platform/ui, which is no folder of the table"
set +e
out=$(bash "$CHECK" "$broken")
code=$?
set -e
[ "$code" = 1 ] || fail "exit code $code with a broken table, not 1"
[ "$out" = "$expected" ] || fail "$(printf 'expected:\n%s\ngot:\n%s' "$expected" "$out")"
echo "check_layers_test: passed"
