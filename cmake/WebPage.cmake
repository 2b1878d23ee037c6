# The browser build's page: pellora.js, pellora.wasm, pellora.data (scene data
# and the font subset, packed), index.html, the web app manifest, its icons and
# the service worker, all in PELLORA_WEB_OUT.

set(PELLORA_WEB_OUT ${CMAKE_BINARY_DIR}/site CACHE PATH "Folder of the finished page")
set(WEB_FONT_SOURCE /usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf)
set(WEB_FONT ${CMAKE_BINARY_DIR}/font/VL-Gothic-Regular.ttf)
set(WEB_FONT_NOTICE ${PELLORA_WEB_OUT}/VL-Gothic-COPYRIGHT.txt)

# The font holds only the characters the game can show; it is made again
# whenever the scene data, the text tables or the game's sources change.
file(GLOB_RECURSE WEB_TEXT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*
  ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/game/*.h ${CMAKE_SOURCE_DIR}/app/*.cpp
  ${CMAKE_SOURCE_DIR}/app/*.h ${CMAKE_SOURCE_DIR}/scenes/*.cpp ${CMAKE_SOURCE_DIR}/scenes/*.h)
add_custom_command(OUTPUT ${WEB_FONT} ${WEB_FONT_NOTICE}
  COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/web-font-subset.py ${CMAKE_SOURCE_DIR} ${WEB_FONT_SOURCE}
    ${WEB_FONT} ${WEB_FONT_NOTICE}
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/web-font-subset.py ${WEB_TEXT_SOURCES}
  COMMENT "Cutting the font down to the characters the game shows")
add_custom_target(pellora_web_font DEPENDS ${WEB_FONT} ${WEB_FONT_NOTICE})
add_dependencies(pellora pellora_web_font)

set_target_properties(pellora PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${PELLORA_WEB_OUT}
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pellora-pre.js;${WEB_FONT};${WEB_TEXT_SOURCES}")
target_link_options(pellora PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web
  -lidbfs.js
  # The save folder from outside: the budget script puts a save of the largest level there.
  -sEXPORTED_RUNTIME_METHODS=FS,ccall
  # Named here, since nothing in the program calls it and the linker would leave its object out.
  -sEXPORTED_FUNCTIONS=_main,_pellora_page_arguments
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pellora-pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--exclude-file README.md"
  "SHELL:--preload-file ${WEB_FONT}@/fonts/VL-Gothic-Regular.ttf")

# The page around the program, made after every link: it names the build after
# the contents of its files (scripts/web-page.py).
set(WEB_PAGE_SOURCES ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/sw.js
  ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${CMAKE_SOURCE_DIR}/web/icons/icon-192.png
  ${CMAKE_SOURCE_DIR}/web/icons/icon-512.png ${CMAKE_SOURCE_DIR}/web/icons/icon-maskable-512.png
  ${CMAKE_SOURCE_DIR}/web/icons/favicon-48.png)
add_custom_command(OUTPUT ${PELLORA_WEB_OUT}/sw.js ${PELLORA_WEB_OUT}/index.html
  COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/web-page.py ${CMAKE_SOURCE_DIR}/web ${PELLORA_WEB_OUT}
  DEPENDS pellora ${CMAKE_SOURCE_DIR}/scripts/web-page.py ${WEB_PAGE_SOURCES}
  COMMENT "Finishing the page: manifest, icons, versioned addresses and the service worker")
add_custom_target(pellora_web_page ALL DEPENDS ${PELLORA_WEB_OUT}/sw.js)
