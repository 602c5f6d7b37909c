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
# Each cut down to the characters the assets show (tools/subset-font, which
# checks the cut against every text of the assets): a tenth of the bytes.
find_program(RAGDUEL_FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
execute_process(COMMAND ${RAGDUEL_FONT_PYTHON} -c "import fontTools" RESULT_VARIABLE no_font_tools OUTPUT_QUIET ERROR_QUIET)
if(no_font_tools)
  message(FATAL_ERROR "Debian's fonttools is missing: run tools/install-deps")
endif()
file(GLOB_RECURSE asset_texts CONFIGURE_DEPENDS ${RAGDUEL_ASSETS_DIR}/*.json)
set(packed "SHELL:--preload-file ${RAGDUEL_ASSETS_DIR}@/assets")
set(subset_fonts)
foreach(font IN LISTS fonts)
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing: run tools/install-deps")
  endif()
  get_filename_component(font_name ${font} NAME)
  set(subset_font ${CMAKE_BINARY_DIR}/subset-fonts/${font_name})
  add_custom_command(OUTPUT ${subset_font}
    COMMAND ${RAGDUEL_FONT_PYTHON} ${CMAKE_SOURCE_DIR}/tools/subset-font ${font} ${subset_font} ${RAGDUEL_ASSETS_DIR}
    DEPENDS ${font} ${CMAKE_SOURCE_DIR}/tools/subset-font ${asset_texts}
    VERBATIM)
  list(APPEND subset_fonts ${subset_font})
  list(APPEND packed "SHELL:--preload-file ${subset_font}@${font}")
endforeach()
add_custom_target(ragduel_web_fonts DEPENDS ${subset_fonts})
add_dependencies(ragduel_web ragduel_web_fonts)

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
  "SHELL:--pre-js ${web}/phone.js"
  ${packed})
set_property(TARGET ragduel_web APPEND PROPERTY LINK_DEPENDS ${web}/shell.html ${web}/pre.js ${web}/phone.js
  ${web}/library-functions.json ${subset_fonts})

# What makes it a phone app: the manifest, its icons (tools/make-icons) and
# the service worker that keeps the page for offline starts, its version the
# hash of the files beside it.
set(app_files ${web}/manifest.webmanifest ${web}/icons/icon-192.png ${web}/icons/icon-512.png)
add_custom_command(TARGET ragduel_web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${web}/manifest.webmanifest ${RAGDUEL_SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${web}/icons ${RAGDUEL_SITE_DIR}/icons
  COMMAND ${CMAKE_COMMAND} -DSITE=${RAGDUEL_SITE_DIR} -DTEMPLATE=${web}/service-worker.js
          -P ${web}/write_service_worker.cmake
  VERBATIM)
set_property(TARGET ragduel_web APPEND PROPERTY LINK_DEPENDS ${app_files} ${web}/service-worker.js
  ${web}/write_service_worker.cmake)
