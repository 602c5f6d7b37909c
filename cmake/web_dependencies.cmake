# The libraries of the browser build. tools/install-web-deps builds SDL2 and
# its companions, freetype and Box2D for WebAssembly into one prefix; they are
# linked by the paths of their archives, since emscripten quietly swaps some
# -l names for ports that download their sources. The header-only libraries
# come from Debian's include folder through links to just their folders, so no
# other host header reaches the WebAssembly code.

set(RAGDUEL_WEB_PREFIX "" CACHE PATH "Prefix of the WebAssembly libraries, the last line tools/install-web-deps prints")
if(NOT EXISTS "${RAGDUEL_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "RAGDUEL_WEB_PREFIX (\"${RAGDUEL_WEB_PREFIX}\") holds no WebAssembly SDL2: run tools/install-web-deps")
endif()

function(web_library target archive)
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${RAGDUEL_WEB_PREFIX}/include;${RAGDUEL_WEB_PREFIX}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${RAGDUEL_WEB_PREFIX}/lib/${archive};${ARGN}")
endfunction()

web_library(SDL2::SDL2 libSDL2.a)
web_library(web_freetype libfreetype.a)
web_library(SDL2_image::SDL2_image libSDL2_image.a SDL2::SDL2)
web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a web_freetype SDL2::SDL2)
web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a SDL2::SDL2)
web_library(box2d::box2d libbox2d.a)

set(RAGDUEL_WEB_HEADERS ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${RAGDUEL_WEB_HEADERS})
foreach(folder nlohmann tweeny CLI)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: run tools/install-deps")
  endif()
  if(NOT EXISTS ${RAGDUEL_WEB_HEADERS}/${folder})
    file(CREATE_LINK /usr/include/${folder} ${RAGDUEL_WEB_HEADERS}/${folder} SYMBOLIC)
  endif()
endforeach()
# Tweeny has no target of its own: the engine's interface includes it from here.
include_directories(SYSTEM ${RAGDUEL_WEB_HEADERS})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
add_library(CLI11::CLI11 INTERFACE IMPORTED)

# The game throws and catches: emscripten leaves exceptions out unless asked.
# A routine hands over to the next by a tail call (symmetric transfer), which
# WebAssembly has as a feature of its own.
add_compile_options(-fexceptions -mtail-call)
# Its C++ library has coroutines only as std::experimental (web-compat/coroutine), which clang 14 calls deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)

# What the C++ library of emscripten 3.1.6 (libc++ 13) names differently.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web-compat)
