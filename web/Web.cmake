# The game built to WebAssembly. The libraries come from web/deps.sh (GAME_WEB_DEPS);
# the pictures, sounds and font are packed separately (web/stage.sh), so the page
# loads them beside game.js and changing data never relinks the game.
set(GAME_WEB_DEPS "" CACHE PATH "Prefix holding the browser builds of SDL2, its companions and Box2D")
if(NOT EXISTS "${GAME_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "GAME_WEB_DEPS must name the prefix web/deps.sh filled")
endif()

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/app/*.cpp
  ${CMAKE_SOURCE_DIR}/kit/*.cpp
  ${CMAKE_SOURCE_DIR}/physics/*.cpp
  ${CMAKE_SOURCE_DIR}/screens/*.cpp
  ${CMAKE_SOURCE_DIR}/games/*.cpp)
# The browser's own pacing, not the desktop's.
list(FILTER GAME_SOURCES EXCLUDE REGEX "/kit/pacing/Desktop\\.cpp$")

# zlib for the scene links: Debian's sources (web/zlib.sh), the deflate and inflate
# files alone, compiled here.
set(GAME_WEB_ZLIB "" CACHE PATH "Folder holding Debian's zlib sources")
if(NOT EXISTS "${GAME_WEB_ZLIB}/zlib.h")
  message(FATAL_ERROR "GAME_WEB_ZLIB must name the folder web/zlib.sh printed")
endif()
set(ZLIB_FILES adler32 crc32 deflate inffast inflate inftrees trees zutil)
list(TRANSFORM ZLIB_FILES PREPEND ${GAME_WEB_ZLIB}/)
list(TRANSFORM ZLIB_FILES APPEND .c)
add_library(zlib STATIC ${ZLIB_FILES})
target_include_directories(zlib PUBLIC ${GAME_WEB_ZLIB})
# FreeType carries zlib's inflate under zlib's own names: ours take a z_ prefix
# (zlib.h maps every name for the code that includes it).
target_compile_definitions(zlib PUBLIC Z_PREFIX PRIVATE z_errmsg=game_z_errmsg)  # the one name Z_PREFIX leaves
target_compile_options(zlib PRIVATE -Os -w)  # a share link's deflate is no pass's work

add_executable(game ${GAME_SOURCES})
target_link_libraries(game PRIVATE zlib)
# JSON for scene files is header-only: the system's copy of its folder alone, since
# the system's include folder as a whole must not reach the browser build.
find_path(GAME_NLOHMANN_JSON_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH)
if(NOT GAME_NLOHMANN_JSON_DIR)
  message(FATAL_ERROR "nlohmann/json.hpp not found (Debian's nlohmann-json3-dev)")
endif()
file(COPY ${GAME_NLOHMANN_JSON_DIR}/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/json-include)
target_include_directories(game PRIVATE ${CMAKE_BINARY_DIR}/json-include)
set_target_properties(game PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
# emcc's own sysroot carries SDL 1 headers: the SDL2 folder must come first.
target_include_directories(game PRIVATE ${CMAKE_SOURCE_DIR} ${GAME_WEB_DEPS}/include/SDL2 ${GAME_WEB_DEPS}/include)
# -O3, and WebAssembly SIMD, which gives the kit's turning loop its SSE2 path
# (Emscripten maps those intrinsics onto wasm SIMD) and vectorises its loop that
# hands the screen to the canvas. LTO over the game's own code is left off: the
# libraries are not built for it, and the profile (web/tests/profile.mjs) put most
# of a pass in SDL's blits and the canvas, not in calls across the game's files.
option(GAME_WEB_SIMD "Build the game with WebAssembly SIMD (browsers from 2021 on)" ON)
option(GAME_WEB_LTO "Link-time optimisation across the game's own code" OFF)
option(GAME_WEB_PROFILING "Keep function names in game.wasm for web/tests/profile.mjs" OFF)
set(GAME_WEB_OPT -O3)
if(GAME_WEB_SIMD)
  list(APPEND GAME_WEB_OPT -msimd128 -msse2)
endif()
# Bulk memory: large copies stay in WebAssembly (kit/browser/WholeCopies.cpp).
list(APPEND GAME_WEB_OPT -mbulk-memory)
if(GAME_WEB_LTO)
  list(APPEND GAME_WEB_OPT -flto)
endif()
target_compile_options(game PRIVATE -Wall -Wextra ${GAME_WEB_OPT})
# The screens' and games' rules, the app and the scene files run a little code each
# pass next to the drawing (the kit) and the world (physics): small code downloads
# sooner there and costs a pass nothing it would notice.
# So do the kit's input, sound, storage, start-up and text files (a line of text is
# rendered once and kept) and the world's wrapper: the pass's own loops are in the
# kit's drawing files and in the physics library, which keep -O3.
file(GLOB_RECURSE GAME_SMALL_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/screens/*.cpp ${CMAKE_SOURCE_DIR}/games/*.cpp
  ${CMAKE_SOURCE_DIR}/physics/*.cpp)
foreach(file InputQueue KitCore KitImages KitInput KitLocale KitPad KitPaths KitRandom KitSound KitStartup
        KitStorage KitTestSeams KitText KitTouch PictureHeader SayOnce TouchLayout DrawLog)
  list(APPEND GAME_SMALL_SOURCES ${CMAKE_SOURCE_DIR}/kit/${file}.cpp)
endforeach()
set_source_files_properties(${GAME_SMALL_SOURCES} PROPERTIES COMPILE_OPTIONS -Os)
# By full path: -lSDL2 would make emcc reach for its own (absent) SDL port.
foreach(lib SDL2_mixer SDL2_ttf SDL2_image freetype box2d SDL2)
  target_link_libraries(game PRIVATE ${GAME_WEB_DEPS}/lib/lib${lib}.a)
endforeach()
if(GAME_WEB_PROFILING)
  target_link_options(game PRIVATE --profiling-funcs)
endif()
target_link_options(game PRIVATE
  ${GAME_WEB_OPT}
  -sASYNCIFY
  -sALLOW_MEMORY_GROWTH=1
  -sFORCE_FILESYSTEM=1
  -sINVOKE_RUN=0
  # The player's settings and progress in the browser's storage (web/page.js).
  -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=[callMain,ENV,FS]
)
# A self-built SDL2 calls these from its JavaScript. Given as raw flags: CMake would
# escape the dollar signs of a link option once too often.
set_property(TARGET game APPEND_STRING PROPERTY LINK_FLAGS
  " '-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall'")
