#pragma once
// The one place that pulls in the GL function loader; include it from .cpp files only.
#include <epoxy/gl.h>
