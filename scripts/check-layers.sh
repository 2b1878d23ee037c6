#!/usr/bin/env bash
# Lists every #include of the program's sources that runs against the layers,
# one line each, and prints nothing when there is none (exit code 1 if any).
#   scripts/check-layers.sh [ROOT]      (ROOT: the source tree, default this one)
#
# What each folder may include is cmake/Modules.txt, the table the build makes
# its libraries from: a file includes its own module and those its module
# names, with all that those name in turn (main/ -> game/ and scenes/ -> app/
# -> platform/<module>/ -> libraries). A library header is included only by the
# modules whose line wraps it, directly or through our own headers. Outside
# platform/ the only headers in angle brackets are the C++ standard library's
# (a name with no folder and no extension) and <cxxabi.h>, which the C++
# runtime ships. The build runs this check (CMakeLists.txt) and refuses to go
# on while it prints anything. Tests, benchmarks and fuzz targets sit above
# every layer and are not checked.
set -euo pipefail
ROOT=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$ROOT"
TABLE=cmake/Modules.txt
[ -f "$TABLE" ] || { echo "$TABLE: missing; the layer check reads the modules from it"; exit 1; }

# library (as cmake/Modules.txt names it): its name in messages | the headers
# that belong to it (an extended regular expression on the name between the
# angle brackets). A library that no module wraps may be included nowhere.
LIBRARY_HEADERS='
json: nlohmann-json | ^nlohmann/
sdl: SDL2 | ^SDL[^/]*[.]h$|^SDL2/
gl: OpenGL ES | ^(epoxy|GLES[0-9]*|GL|EGL|KHR)/
bullet: Bullet | ^(bt[A-Za-z]*[.]h|LinearMath/|BulletCollision/|BulletDynamics/|bullet/)
recast: Recast/Detour | ^(Recast|Detour|DetourCrowd|DetourTileCache)[A-Za-z]*[.]h$|^recastnavigation/
imgui: Dear ImGui | ^imgui
stb: stb | ^stb[_/]
mbedtls: mbedTLS | ^(mbedtls|psa)/
emscripten: emscripten | ^emscripten
gtest: GoogleTest | ^(gtest|gmock|benchmark)/
'

# The top folders of the table's modules are the ones checked.
dirs=()
for d in $(sed -e 's/#.*//' -e '/[|]/!d' -e 's/^[[:space:]]*//' -e 's/[[:space:]|/].*//' "$TABLE" | sort -u); do
  [ -d "$d" ] && dirs+=("$d")
done
[ ${#dirs[@]} -eq 0 ] && exit 0
files=()
# (With none at all, awk reads the empty stdin: the table is still checked.)
while IFS= read -r -d '' f; do files+=("$f"); done < <(
  find "${dirs[@]}" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.hpp' -o -name '*.inl' \) -print0 | sort -z)

# Two passes over the files: the first finds which platform headers bring a
# library in (themselves or through headers they include), the second checks
# every include.
awk -v table="$TABLE" -v libraryHeaders="$LIBRARY_HEADERS" '
function trim(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); return s }
function problem(text) { print text; bad = 1 }
# The module (a folder of the table) that holds a path of ours: the longest folder that starts it.
function moduleOf(path,   i, best) {
  best = ""
  for (i = 1; i <= modules; ++i)
    if ((path == folder[i] || index(path, folder[i] "/") == 1) && length(folder[i]) > length(best))
      best = folder[i]
  return best
}
function isHeader(path) { return path ~ /[.](h|hpp|inl)$/ }
function isPlatform(path) { return index(path, "platform/") == 1 }
function quoted(line) { sub(/^[^"]*"/, "", line); sub(/".*/, "", line); return line }
function angled(line) { sub(/^[^<]*</, "", line); sub(/>.*/, "", line); return line }
# The library a header in angle brackets belongs to (its index), 0 for none.
function libraryOf(name,   i) {
  for (i = 1; i <= libraries; ++i)
    if (name ~ libPattern[i]) return i
  return 0
}
# What module m may include besides itself, in table order.
function allowedText(m,   i, text) {
  text = ""
  for (i = 1; i <= modules; ++i)
    if ((m, folder[i]) in allowed) text = text (text == "" ? "" : " ") folder[i]
  return text
}
# The modules that wrap library l, in table order.
function usersText(l,   i, text) {
  text = ""
  for (i = 1; i <= modules; ++i)
    if ((l, folder[i]) in libUser) text = text (text == "" ? "" : " ") folder[i]
  return text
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
  libraries = 0
  n = split(libraryHeaders, lines, "\n")
  for (i = 1; i <= n; ++i) {
    line = trim(lines[i]); if (line == "") continue
    ++libraries
    key = trim(substr(line, 1, index(line, ":") - 1))
    libIndex[key] = libraries
    rest = substr(line, index(line, ":") + 1)
    libName[libraries] = trim(substr(rest, 1, index(rest, "|") - 1))
    libPattern[libraries] = trim(substr(rest, index(rest, "|") + 1))
  }
  # The table: folder | target | may include | libraries.
  modules = 0
  lineNo = 0
  while ((getline line < table) > 0) {
    ++lineNo
    sub(/#.*/, "", line)
    if (trim(line) == "") continue
    if (split(line, field, "|") != 4) {
      problem(table ":" lineNo ": needs four fields: folder | target | may include | libraries")
      continue
    }
    m = trim(field[1])
    folder[++modules] = m
    declared[m] = trim(field[3])
    declaredAt[m] = lineNo
    k = split(trim(field[4]), wraps, /[ \t]+/)
    for (j = 1; j <= k; ++j) {
      if (!(wraps[j] in libIndex)) {
        problem(table ":" lineNo ": " m " wraps " wraps[j] ", which scripts/check-layers.sh knows no headers of")
        continue
      }
      libUser[libIndex[wraps[j]], m] = 1
    }
  }
  close(table)
  for (i = 1; i <= modules; ++i) {
    m = folder[i]
    k = split(declared[m], deps, /[ \t]+/)
    for (j = 1; j <= k; ++j) {
      if (!(deps[j] in declared)) {
        problem(table ":" declaredAt[m] ": " m " may include " deps[j] ", which is no folder of the table")
        continue
      }
      if (deps[j] != m) allowed[m, deps[j]] = 1
    }
  }
  # With all that the named modules may include in turn.
  do {
    changed = 0
    for (i = 1; i <= modules; ++i)
      for (j = 1; j <= modules; ++j)
        if ((folder[i], folder[j]) in allowed)
          for (k = 1; k <= modules; ++k)
            if (k != i && ((folder[j], folder[k]) in allowed) && !((folder[i], folder[k]) in allowed)) {
              allowed[folder[i], folder[k]] = 1
              changed = 1
            }
  } while (changed)
}
pass == 1 {
  if (!isPlatform(FILENAME) || !isHeader(FILENAME)) nextfile
  if ($0 ~ /^[ \t]*#[ \t]*include[ \t]*"/) {
    inc = quoted($0)
    if (isPlatform(inc)) edges[FILENAME] = (FILENAME in edges) ? edges[FILENAME] SUBSEP inc : inc
  } else if ($0 ~ /^[ \t]*#[ \t]*include[ \t]*</) {
    if ((l = libraryOf(angled($0))) > 0) exposes[FILENAME, l] = 1
  }
  next
}
FNR == 1 {
  if (!closed) closeExposure()
  file = FILENAME; fileModule = moduleOf(file)
  if (fileModule == "") {
    dir = file; sub(/\/[^\/]*$/, "", dir)
    problem(file ": " dir "/ belongs to no module; add a line for it to " table)
  }
}
/^[ \t]*#[ \t]*include[ \t]*"/ {
  if (fileModule == "") next
  inc = quoted($0)
  incModule = moduleOf(inc)
  if (incModule == "") next # a header beside the file, or not ours
  if (incModule != fileModule && !((fileModule, incModule) in allowed)) {
    if ((incModule, fileModule) in allowed)
      problem(file ":" FNR ": includes " inc ": " incModule "/ is above " fileModule "/")
    else
      problem(file ":" FNR ": includes " inc ": " fileModule "/ may include only {" allowedText(fileModule) "}")
    next
  }
  for (l = 1; l <= libraries; ++l)
    if (((inc, l) in exposes) && !((l, fileModule) in libUser)) {
      problem(file ":" FNR ": includes " inc ", which brings " libName[l] " in: only {" usersText(l) "} may")
      break
    }
  next
}
/^[ \t]*#[ \t]*include[ \t]*</ {
  if (fileModule == "") next
  inc = angled($0)
  if (!isPlatform(file)) {
    if (inc !~ /[.\/]/ || inc == "cxxabi.h") next
    problem(file ":" FNR ": includes <" inc ">: only platform/ includes library or system headers")
    next
  }
  if ((l = libraryOf(inc)) > 0 && !((l, fileModule) in libUser))
    problem(file ":" FNR ": includes <" inc ">: " libName[l] " is wrapped by {" usersText(l) "}, not " fileModule)
}
END { exit bad }
' pass=1 "${files[@]}" pass=2 "${files[@]}" < /dev/null
