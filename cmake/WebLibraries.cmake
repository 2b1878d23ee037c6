# The browser build's libraries. Debian's binaries cannot link into
# WebAssembly, so the sources of the desktop build's versions are compiled here
# (scripts/web-deps.sh unpacks them into PELLORA_WEB_SRC); nlohmann-json and
# stb are header-only and come from Debian's headers. Defines the same
# PELLORA_LIB_* names as the desktop build (CMakeLists.txt).

set(PELLORA_WEB_SRC "" CACHE PATH "Folder with the unpacked library sources (scripts/web-deps.sh)")
if(NOT IS_DIRECTORY "${PELLORA_WEB_SRC}")
  message(FATAL_ERROR "PELLORA_WEB_SRC='${PELLORA_WEB_SRC}' is not a folder: build with `make web`")
endif()
set(WEB_BULLET ${PELLORA_WEB_SRC}/bullet3-3.24)
set(WEB_RECAST ${PELLORA_WEB_SRC}/recastnavigation-e75adf8)
set(WEB_IMGUI ${PELLORA_WEB_SRC}/imgui-1.86)
set(WEB_MBEDTLS ${PELLORA_WEB_SRC}/mbedtls-2.28.3)

# Threads are off in the browser build; exceptions are on (the loader and the
# save store report failures by throwing). Both must match at compile and link.
set(PELLORA_WEB_FLAGS -fexceptions -sUSE_SDL=2)
add_compile_options(${PELLORA_WEB_FLAGS})
add_link_options(${PELLORA_WEB_FLAGS})

# Header-only libraries: a folder of links to Debian's headers per library,
# never all of /usr/include, so each is seen only by the module that links it.
set(WEB_HEADERS ${CMAKE_BINARY_DIR}/debian-headers)
file(MAKE_DIRECTORY ${WEB_HEADERS}/json ${WEB_HEADERS}/stb)
file(CREATE_LINK /usr/include/nlohmann ${WEB_HEADERS}/json/nlohmann SYMBOLIC)
file(CREATE_LINK /usr/include/stb ${WEB_HEADERS}/stb/stb SYMBOLIC)
add_library(web_json INTERFACE)
target_include_directories(web_json SYSTEM INTERFACE ${WEB_HEADERS}/json)
add_library(web_stb_headers INTERFACE)
target_include_directories(web_stb_headers SYSTEM INTERFACE ${WEB_HEADERS}/stb ${WEB_HEADERS}/stb/stb)

# stb's implementations, which Debian's libstb carries compiled on desktop.
set(WEB_STB_IMPL ${CMAKE_BINARY_DIR}/stb_implementation.c)
file(WRITE ${WEB_STB_IMPL} "#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n"
  "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n"
  "#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb_truetype.h>\n")
add_library(web_stb STATIC ${WEB_STB_IMPL})
target_link_libraries(web_stb PUBLIC web_stb_headers)
target_compile_options(web_stb PRIVATE -w)

file(GLOB_RECURSE WEB_BULLET_SRCS ${WEB_BULLET}/src/LinearMath/*.cpp ${WEB_BULLET}/src/BulletCollision/*.cpp
  ${WEB_BULLET}/src/BulletDynamics/*.cpp)
add_library(web_bullet STATIC ${WEB_BULLET_SRCS})
target_include_directories(web_bullet SYSTEM PUBLIC ${WEB_BULLET}/src)
target_compile_options(web_bullet PRIVATE -w)

file(GLOB WEB_RECAST_SRCS ${WEB_RECAST}/Recast/Source/*.cpp ${WEB_RECAST}/Detour/Source/*.cpp
  ${WEB_RECAST}/DetourCrowd/Source/*.cpp)
add_library(web_recast STATIC ${WEB_RECAST_SRCS})
target_include_directories(web_recast SYSTEM PUBLIC ${WEB_RECAST}/Recast/Include ${WEB_RECAST}/Detour/Include
  ${WEB_RECAST}/DetourCrowd/Include)
target_compile_options(web_recast PRIVATE -w)

add_library(web_imgui STATIC ${WEB_IMGUI}/imgui.cpp ${WEB_IMGUI}/imgui_draw.cpp ${WEB_IMGUI}/imgui_tables.cpp
  ${WEB_IMGUI}/imgui_widgets.cpp ${WEB_IMGUI}/imgui_demo.cpp)
target_include_directories(web_imgui SYSTEM PUBLIC ${WEB_IMGUI})
target_compile_options(web_imgui PRIVATE -w)

# mbedTLS's own build, its crypto library only.
set(ENABLE_PROGRAMS OFF CACHE BOOL "" FORCE)
set(ENABLE_TESTING OFF CACHE BOOL "" FORCE)
set(MBEDTLS_FATAL_WARNINGS OFF CACHE BOOL "" FORCE)
set(GEN_FILES OFF CACHE BOOL "" FORCE)
set(INSTALL_MBEDTLS_HEADERS OFF CACHE BOOL "" FORCE)
add_subdirectory(${WEB_MBEDTLS} ${CMAKE_BINARY_DIR}/mbedtls EXCLUDE_FROM_ALL)
# Its headers are a library's: our warnings are not for them.
set_target_properties(mbedcrypto PROPERTIES SYSTEM TRUE)

set(PELLORA_LIB_JSON web_json)
# SDL2 and WebGL 2 come with emscripten: -sUSE_SDL=2 above, the GLES3 headers
# and the WebGL link options of cmake/WebPage.cmake.
set(PELLORA_LIB_SDL "")
set(PELLORA_LIB_GL "")
set(PELLORA_LIB_BULLET web_bullet)
set(PELLORA_LIB_RECAST web_recast)
set(PELLORA_LIB_IMGUI web_imgui)
set(PELLORA_LIB_STB web_stb)
set(PELLORA_LIB_MBEDTLS mbedcrypto)
set(PELLORA_SYSTEM_LIBS "")

# libc++ 13 has coroutines only as <experimental/coroutine> (see platform/core/tasks/Coroutine.h).
list(APPEND PELLORA_WARNINGS -Wno-deprecated-experimental-coroutine)
