#!/usr/bin/env bash
# Lists every #include of the program's sources that runs against the layers,
# one line each, and prints nothing when there is none (exit code 1 if any).
#   scripts/check-layers.sh [ROOT]      (ROOT: the source tree, default this one)
#
# The layers, top to bottom; a folder may include its own layer and those below:
#   main/                the program's entry and the registration of everything
#   game/, scenes/       the game (one layer: each may include the other)
#   app/                 the application frame
#   platform/<module>/   our engine layer; its modules may include only what
#                        PLATFORM_DEPS below lets them (CMakeLists.txt links the same)
#   libraries            included only by the platform modules LIBRARY_USERS names
# Outside platform/ the only headers in angle brackets are the C++ standard
# library's (a name with no folder and no extension) and <cxxabi.h>, which the
# C++ runtime ships. The build runs this check (CMakeLists.txt) and refuses to
# go on while it prints anything. Tests, benchmarks and fuzz targets sit above
# every layer and are not checked.
set -euo pipefail
ROOT=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$ROOT"

# platform module: the platform modules it may include besides itself.
PLATFORM_DEPS='
math:
core: math
scene: core math
physics: core math
nav: physics core math
anim: core math
input: core math
ui: input core math
services: core math
audio: core math
render: ui input anim scene core math
window: render audio services ui input anim scene core math
'

# library: the platform modules that wrap it | the headers that belong to it
# (extended regular expressions on the name between the angle brackets).
LIBRARY_USERS='
nlohmann-json: core scene | ^nlohmann/
SDL2: window audio services | ^SDL[^/]*[.]h$|^SDL2/
OpenGL ES: render window | ^(epoxy|GLES[0-9]*|GL|EGL|KHR)/
Bullet: physics | ^(bt[A-Za-z]*[.]h|LinearMath/|BulletCollision/|BulletDynamics/|bullet/)
Recast/Detour: nav | ^(Recast|Detour|DetourCrowd|DetourTileCache)[A-Za-z]*[.]h$|^recastnavigation/
Dear ImGui: render | ^imgui
stb: render | ^stb[_/]
mbedTLS: services | ^(mbedtls|psa)/
emscripten: window services | ^emscripten
GoogleTest: | ^(gtest|gmock|benchmark)/
'

dirs=()
for d in main game scenes app platform; do
  [ -d "$d" ] && dirs+=("$d")
done
[ ${#dirs[@]} -eq 0 ] && exit 0
files=()
while IFS= read -r -d '' f; do files+=("$f"); done < <(
  find "${dirs[@]}" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.hpp' -o -name '*.inl' \) -print0 | sort -z)

# Two passes over the files: the first finds which platform headers bring a
# library in (themselves or through headers they include), the second checks
# every include.
awk -v platformDeps="$PLATFORM_DEPS" -v libraryUsers="$LIBRARY_USERS" '
function trim(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); return s }
# The layer of a path of ours: main 4, game and scenes 3, app 2, platform 1; 0 if none.
function rank(path,   top) {
  top = path; sub(/\/.*/, "", top)
  if (top == "main") return 4
  if (top == "game" || top == "scenes") return 3
  if (top == "app") return 2
  if (top == "platform") return 1
  return 0
}
function platformModule(path,   parts) {
  split(path, parts, "/")
  return parts[1] == "platform" ? parts[2] : ""
}
function topFolder(path) { sub(/\/.*/, "", path); return path "/" }
function isHeader(path) { return path ~ /[.](h|hpp|inl)$/ }
function quoted(line) { sub(/^[^"]*"/, "", line); sub(/".*/, "", line); return line }
function angled(line) { sub(/^[^<]*</, "", line); sub(/>.*/, "", line); return line }
# The library a header in angle brackets belongs to (its index), 0 for none.
function libraryOf(name,   i) {
  for (i = 1; i <= libraries; ++i)
    if (name ~ libPattern[i]) return i
  return 0
}
# Which platform headers bring which library in, through any chain of our headers.
function closeExposure(   changed, h, n, k, parts, l) {
  do {
    changed = 0
    for (h in edges) {
      n = split(edges[h], parts, SUBSEP)
      for (k = 1; k <= n; ++k)
        for (l = 1; l <= libraries; ++l)
          if (((parts[k], l) in exposes) && !((h, l) in exposes)) { exposes[h, l] = 1; changed = 1 }
    }
  } while (changed)
  closed = 1
}
BEGIN {
  n = split(platformDeps, lines, "\n")
  for (i = 1; i <= n; ++i) {
    line = trim(lines[i]); if (line == "") continue
    module = trim(substr(line, 1, index(line, ":") - 1))
    known[module] = 1
    allowedText[module] = trim(substr(line, index(line, ":") + 1))
    m = split(allowedText[module], deps, " ")
    for (j = 1; j <= m; ++j) allowed[module, deps[j]] = 1
  }
  libraries = 0
  n = split(libraryUsers, lines, "\n")
  for (i = 1; i <= n; ++i) {
    line = trim(lines[i]); if (line == "") continue
    ++libraries
    libName[libraries] = trim(substr(line, 1, index(line, ":") - 1))
    rest = substr(line, index(line, ":") + 1)
    libUsersText[libraries] = trim(substr(rest, 1, index(rest, "|") - 1))
    libPattern[libraries] = trim(substr(rest, index(rest, "|") + 1))
    m = split(libUsersText[libraries], users, " ")
    for (j = 1; j <= m; ++j) libUser[libraries, users[j]] = 1
  }
}
pass == 1 {
  if (FILENAME !~ /^platform\// || !isHeader(FILENAME)) nextfile
  if ($0 ~ /^[ \t]*#[ \t]*include[ \t]*"/) {
    inc = quoted($0)
    if (inc ~ /^platform\//) edges[FILENAME] = (FILENAME in edges) ? edges[FILENAME] SUBSEP inc : inc
  } else if ($0 ~ /^[ \t]*#[ \t]*include[ \t]*</) {
    if ((l = libraryOf(angled($0))) > 0) exposes[FILENAME, l] = 1
  }
  next
}
FNR == 1 {
  if (!closed) closeExposure()
  file = FILENAME; fileRank = rank(file); fileModule = platformModule(file); unknown = 0
  if (fileModule != "" && !(fileModule in known)) {
    printf "%s: platform/%s/ is not a module of this check; add it to PLATFORM_DEPS in scripts/check-layers.sh\n", file, fileModule
    unknown = 1
  }
}
/^[ \t]*#[ \t]*include[ \t]*"/ {
  inc = quoted($0)
  incRank = rank(inc)
  if (incRank == 0) next # a header beside the file, or not ours
  if (incRank > fileRank) {
    printf "%s:%d: includes %s: %s is above %s\n", file, FNR, inc, topFolder(inc), topFolder(file)
    next
  }
  incModule = platformModule(inc)
  if (fileModule != "" && !unknown && incModule != "" && incModule != fileModule && !((fileModule, incModule) in allowed)) {
    printf "%s:%d: includes %s: platform/%s may include only platform/{%s}\n", file, FNR, inc, fileModule,
      allowedText[fileModule]
    next
  }
  for (l = 1; l <= libraries && !unknown; ++l)
    if (((inc, l) in exposes) && !(fileModule != "" && ((l, fileModule) in libUser))) {
      printf "%s:%d: includes %s, which brings %s in: only platform/{%s} may\n", file, FNR, inc, libName[l],
        libUsersText[l]
      break
    }
  next
}
/^[ \t]*#[ \t]*include[ \t]*</ {
  inc = angled($0)
  if (fileModule == "") {
    if (inc !~ /[.\/]/ || inc == "cxxabi.h") next
    printf "%s:%d: includes <%s>: only platform/ includes library or system headers\n", file, FNR, inc
    next
  }
  if (!unknown && (l = libraryOf(inc)) > 0 && !((l, fileModule) in libUser))
    printf "%s:%d: includes <%s>: %s is wrapped by platform/{%s}, not platform/%s\n", file, FNR, inc, libName[l],
      libUsersText[l], fileModule
}
' pass=1 "${files[@]}" pass=2 "${files[@]}" | {
  found=0
  while IFS= read -r line; do
    echo "$line"
    found=1
  done
  exit $found
}
