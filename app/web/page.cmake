# The browser page: index.html, its script, its WebAssembly and its packed
# files in <build>/site, a folder any static web server can serve.

set(RAGDUEL_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(web ${CMAKE_CURRENT_SOURCE_DIR}/web)

add_executable(ragduel_web ${CMAKE_CURRENT_SOURCE_DIR}/web_main.cpp ${CMAKE_CURRENT_SOURCE_DIR}/level_shortcut.cpp)
target_include_directories(ragduel_web PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(ragduel_web PRIVATE game engine SDL2::SDL2 CLI11::CLI11)
set_target_properties(ragduel_web PROPERTIES
  OUTPUT_NAME index
  SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY ${RAGDUEL_SITE_DIR})

# The content keeps the fonts at their Debian paths (/usr/share/fonts/...),
# so the page packs each at the same path: those the font assets name, and
# the engine's last resort.
file(GLOB font_assets ${RAGDUEL_ASSETS_DIR}/ui/fonts/*.json)
set(fonts)
foreach(named_in IN LISTS font_assets ITEMS ${CMAKE_SOURCE_DIR}/engine/draw/font_face.h)
  file(STRINGS ${named_in} lines REGEX "/usr/share/fonts/")
  string(REGEX MATCHALL "/usr/share/fonts/[^\"]+" found "${lines}")
  list(APPEND fonts ${found})
endforeach()
list(REMOVE_DUPLICATES fonts)
set(packed "SHELL:--preload-file ${RAGDUEL_ASSETS_DIR}@/assets")
foreach(font IN LISTS fonts)
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing: run tools/install-deps")
  endif()
  list(APPEND packed "SHELL:--preload-file ${font}@${font}")
endforeach()

target_link_options(ragduel_web PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sMINIFY_HTML=0
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  # SDL resumes its audio context through these on the first touch or key;
  # from a file, as their names begin with a $ no generator escapes alike.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-functions.json
  -sEXPORTED_FUNCTIONS=_main,_ragduel_debug_state,_ragduel_debug_win
  -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString
  "SHELL:--shell-file ${web}/shell.html"
  "SHELL:--pre-js ${web}/pre.js"
  ${packed})
set_property(TARGET ragduel_web APPEND PROPERTY LINK_DEPENDS ${web}/shell.html ${web}/pre.js ${web}/library-functions.json)
