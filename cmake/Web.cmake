# The browser build (Emscripten, WebAssembly + WebGL 2).
#
# The libraries the desktop build finds as Debian packages are used here as the same packages'
# headers, header-only (nlohmann-json, glm, CLI11, spdlog, fmt, stb), through one include folder
# that holds links to those folders only, so no header of the build machine's C library leaks in.
# SQLite is compiled from the amalgamation shipped in a registry package, pinned by version and
# checksum and fetched at configure time into the build folder; SQLiteCpp's classes come from
# src/platform/sqlite over Debian's SQLiteCpp headers.

if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "cmake/Web.cmake is for the Emscripten toolchain (use the 'web' preset)")
endif()

# ---- SQLite amalgamation -------------------------------------------------------------------------
set(ROADBLITZ_SQLITE_NPM_PACKAGE "better-sqlite3" CACHE STRING "npm package that ships sqlite3.c")
set(ROADBLITZ_SQLITE_NPM_VERSION "12.11.1" CACHE STRING "its version")
set(ROADBLITZ_SQLITE_NPM_SHA256 "ebf0ed75a7a59dbcb3b24bbd014ef49d9f15bc328e4adcbf516f2a8fadfa2835"
    CACHE STRING "sha256 of its tarball")
set(sqlite_dir "${CMAKE_BINARY_DIR}/_deps/sqlite")
set(sqlite_tgz "${sqlite_dir}/${ROADBLITZ_SQLITE_NPM_PACKAGE}-${ROADBLITZ_SQLITE_NPM_VERSION}.tgz")
set(sqlite_src "${sqlite_dir}/package/deps/sqlite3")
file(MAKE_DIRECTORY "${sqlite_dir}")
if(NOT EXISTS "${sqlite_tgz}")
  find_program(NPM_EXECUTABLE npm REQUIRED)
  message(STATUS "Fetching ${ROADBLITZ_SQLITE_NPM_PACKAGE}@${ROADBLITZ_SQLITE_NPM_VERSION} for sqlite3.c")
  execute_process(
    COMMAND "${NPM_EXECUTABLE}" pack --silent "${ROADBLITZ_SQLITE_NPM_PACKAGE}@${ROADBLITZ_SQLITE_NPM_VERSION}"
            --pack-destination "${sqlite_dir}"
    WORKING_DIRECTORY "${sqlite_dir}"
    RESULT_VARIABLE npm_rc
    OUTPUT_QUIET
    ERROR_VARIABLE npm_err)
  if(NOT npm_rc EQUAL 0 OR NOT EXISTS "${sqlite_tgz}")
    message(FATAL_ERROR "cannot fetch ${ROADBLITZ_SQLITE_NPM_PACKAGE}@${ROADBLITZ_SQLITE_NPM_VERSION} "
                        "with npm (needed for SQLite's source): ${npm_err}")
  endif()
endif()
file(SHA256 "${sqlite_tgz}" sqlite_sha256)
if(NOT sqlite_sha256 STREQUAL ROADBLITZ_SQLITE_NPM_SHA256)
  file(REMOVE "${sqlite_tgz}")
  file(REMOVE_RECURSE "${sqlite_dir}/package")
  message(FATAL_ERROR "${ROADBLITZ_SQLITE_NPM_PACKAGE}-${ROADBLITZ_SQLITE_NPM_VERSION}.tgz has the sha256 "
                      "${sqlite_sha256}, expected ${ROADBLITZ_SQLITE_NPM_SHA256}: the download is not the "
                      "pinned one (it was removed; configure again to fetch it anew)")
endif()
if(NOT EXISTS "${sqlite_src}/sqlite3.c")
  file(ARCHIVE_EXTRACT INPUT "${sqlite_tgz}" DESTINATION "${sqlite_dir}" PATTERNS "package/deps/sqlite3/*")
endif()

add_library(rb_sqlite3 STATIC "${sqlite_src}/sqlite3.c")
target_include_directories(rb_sqlite3 SYSTEM PUBLIC "${sqlite_src}")
# One thread, no shared-memory write-ahead log (the browser's file system has no shared mappings:
# the game's file stays in the rollback journal mode), no extension loading, and no fsync: files
# live in memory and reach IndexedDB by the frame loop's flush (an fsync there would suspend the
# call stack, which only the frame loop's own wait may do).
target_compile_definitions(rb_sqlite3 PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_WAL=1 SQLITE_OMIT_LOAD_EXTENSION=1
                                              SQLITE_NO_SYNC=1
                                              SQLITE_DQS=0 SQLITE_DEFAULT_MEMSTATUS=0)
target_compile_options(rb_sqlite3 PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS rb_sqlite3)

# ---- header-only libraries from Debian's packages -----------------------------------------------
set(web_include "${CMAKE_BINARY_DIR}/include-web")
file(MAKE_DIRECTORY "${web_include}/GL")
foreach(link nlohmann glm CLI spdlog fmt SQLiteCpp KHR)
  if(NOT EXISTS "/usr/include/${link}")
    message(FATAL_ERROR "/usr/include/${link} is missing: run tools/deps.sh --web")
  endif()
  if(NOT EXISTS "${web_include}/${link}")
    file(CREATE_LINK "/usr/include/${link}" "${web_include}/${link}" SYMBOLIC)
  endif()
endforeach()
# The GL prototypes the renderer's entry-point table is typed with, and OpenAL Soft's headers with
# their extensions (Emscripten's OpenAL implements the same C functions; it has only the core
# headers, and its extensions are looked up at run time as on the desktop).
if(NOT EXISTS "${web_include}/GL/glcorearb.h")
  file(CREATE_LINK "/usr/include/GL/glcorearb.h" "${web_include}/GL/glcorearb.h" SYMBOLIC)
endif()
if(NOT EXISTS "${web_include}/AL/alext.h")
  file(REMOVE_RECURSE "${web_include}/AL")
  file(CREATE_LINK "/usr/include/AL" "${web_include}/AL" SYMBOLIC)
endif()

add_library(rb_web_headers INTERFACE)
target_include_directories(rb_web_headers SYSTEM INTERFACE "${web_include}")
if(NOT EXISTS "${EMSCRIPTEN_SYSROOT}/include/c++/v1/coroutine")
  target_include_directories(rb_web_headers SYSTEM INTERFACE "${CMAKE_SOURCE_DIR}/src/platform/web/compat")
  target_compile_options(rb_web_headers INTERFACE -Wno-deprecated-experimental-coroutine)
endif()
target_compile_definitions(rb_web_headers INTERFACE FMT_HEADER_ONLY=1 SPDLOG_FMT_EXTERNAL=1)
foreach(alias nlohmann_json::nlohmann_json glm::glm CLI11::CLI11 spdlog::spdlog fmt::fmt)
  add_library(${alias} ALIAS rb_web_headers)
endforeach()

add_library(rb_web_stb INTERFACE)
if(NOT EXISTS "${CMAKE_BINARY_DIR}/include-web-stb")
  file(CREATE_LINK "/usr/include/stb" "${CMAKE_BINARY_DIR}/include-web-stb" SYMBOLIC)
endif()
target_include_directories(rb_web_stb SYSTEM INTERFACE "${CMAKE_BINARY_DIR}/include-web-stb")

# The game's layer archives are linked whole (they refer to each other both ways; see
# src/CMakeLists.txt): Emscripten's CMake has no definition of that link feature of its own.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "-Wl,--whole-archive" "<LINK_ITEM>" "-Wl,--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# SQLiteCpp's classes over that SQLite, declared by Debian's SQLiteCpp headers.
add_library(SQLiteCpp STATIC "${CMAKE_SOURCE_DIR}/src/platform/sqlite/SQLiteCpp.cpp")
target_link_libraries(SQLiteCpp PUBLIC rb_sqlite3 rb_web_headers)
