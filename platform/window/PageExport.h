#pragma once
// Marks a function that the browser page's script calls: kept by the linker
// and exported from the .wasm (what emscripten's EMSCRIPTEN_KEEPALIVE is,
// written out so that code above the platform layer needs no emscripten
// header). Only the browser build has such functions.
#ifdef __EMSCRIPTEN__
#define PELLORA_PAGE_EXPORT extern "C" __attribute__((used))
#endif
