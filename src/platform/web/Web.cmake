# The browser backend and the page around it (included by src/CMakeLists.txt in Emscripten builds).
#
# The browser's runner: its frame loop, canvas, input and storage, with the GL renderers and the
# OpenAL sound the desktop build uses too (src/platform/gl, src/platform/openal). The game is
# linked into build/web/bin as game.js + game.wasm + game.data (the content folder) beside
# index.html.

set(web_dir "${CMAKE_CURRENT_LIST_DIR}")
add_library(rb_platform_web STATIC "${web_dir}/WebRunner.cpp" "${web_dir}/GlApiWeb.cpp" "${web_dir}/FolderLock.cpp")
target_link_libraries(rb_platform_web PUBLIC rb_platform_gl rb_platform_openal PRIVATE nlohmann_json::nlohmann_json)
roadblitz_warnings(rb_platform_web)

set_target_properties(roadblitz PROPERTIES OUTPUT_NAME game SUFFIX ".js")
target_link_options(roadblitz PRIVATE
  -fexceptions
  # The code is compiled at -O2 (a few files at -O1, see src/CMakeLists.txt) and optimised for
  # size as it is linked.
  -Os
  "SHELL:-s ENVIRONMENT=web"
  "SHELL:-s MIN_WEBGL_VERSION=2"
  "SHELL:-s MAX_WEBGL_VERSION=2"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  "SHELL:-s INITIAL_MEMORY=64MB"
  # The frame loop waits for the next animation frame inside App's run (see WebRunner.h): only the
  # functions on the stack at that wait (asyncify-only.txt) are made resumable, which keeps the
  # build small and quick. A function added to that chain must be listed there. The optimiser
  # may fold app::main into main (or app::run's running step into app::run), and then says the
  # list names a function it did not find; both are listed, so the chain holds either way.
  "SHELL:-s ASYNCIFY=1"
  "SHELL:-s ASYNCIFY_ONLY=@${web_dir}/asyncify-only.txt"
  "SHELL:-s ASYNCIFY_STACK_SIZE=65536"
  "SHELL:-s EXIT_RUNTIME=0"
  "SHELL:-s EXPORTED_FUNCTIONS=_main,_roadblitz_probe,_roadblitz_vibration,_roadblitz_set_vibration,_roadblitz_export_save"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,FS"
  -lidbfs.js
  -lopenal
  "SHELL:--pre-js ${web_dir}/storage.pre.js"
  "SHELL:--preload-file ${ROADBLITZ_CONTENT_DIR}@/content")
file(GLOB_RECURSE web_content CONFIGURE_DEPENDS "${ROADBLITZ_CONTENT_DIR}/*")
set_property(TARGET roadblitz APPEND PROPERTY LINK_DEPENDS "${web_dir}/storage.pre.js"
                                                        "${web_dir}/asyncify-only.txt" "${web_dir}/index.html" ${web_content}
                                                        "${web_dir}/sw.js" "${web_dir}/manifest.webmanifest"
                                                        "${CMAKE_SOURCE_DIR}/tools/web/pack.mjs" "${CMAKE_SOURCE_DIR}/tools/web/icons.mjs")
# Beside the page: the icons, the manifest, the service worker named after the build and every
# file's brotli and gzip twin (tools/web/pack.mjs).
find_program(ROADBLITZ_NODE NAMES node nodejs REQUIRED)
add_custom_command(TARGET roadblitz POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${web_dir}/index.html" "$<TARGET_FILE_DIR:roadblitz>/index.html"
  COMMAND "${ROADBLITZ_NODE}" "${CMAKE_SOURCE_DIR}/tools/web/pack.mjs" "$<TARGET_FILE_DIR:roadblitz>" "${web_dir}"
  VERBATIM)
