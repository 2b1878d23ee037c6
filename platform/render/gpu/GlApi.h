#pragma once
// The one place that pulls in the GL API; include it from .cpp files only.
// Desktop loads GL ES 3.0 through epoxy; the browser's WebGL2 is GL ES 3.0 itself.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
