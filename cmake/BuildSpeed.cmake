# Build time: precompiled headers and ccache.
#
# Precompiled headers: the Qt and standard headers nearly every file reads are
# compiled once. menu_platform compiles them for the program's code and the
# tools, menu_testsupport (with GoogleTest) for the tests; every other target
# reuses one of the two (menu_reuse_pch). All targets share the compile
# options that matter to GCC (-O, -g, -fPIC, -std); they differ only in -D
# values that the headers below never read, so the reuse is valid.
#
# ccache: used when installed (MENU_USE_CCACHE). When its usual cache folder
# cannot be made or written (no home folder, a read-only one), the cache goes
# into the build tree instead; a compile that finds no usable cache folder
# runs the compiler directly, so ccache never stops a build.

set(MENU_PCH_HEADERS
  <algorithm> <functional> <memory> <optional> <utility> <vector>
  <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QJsonArray>
  <QJsonDocument> <QJsonObject> <QJsonValue> <QList> <QMap> <QObject>
  <QPointer> <QString> <QStringList> <QVariant>
  <QImage> <QPainter> <QPixmap>
  <QLabel> <QLineEdit> <QPushButton> <QWidget>)

# Compiles the shared headers for target (plus any extra headers given).
function(menu_precompile target)
  if(MENU_USE_PCH)
    target_precompile_headers(${target} PRIVATE ${MENU_PCH_HEADERS} ${ARGN})
  endif()
endfunction()

# Lets target use the headers that from compiled.
function(menu_reuse_pch target from)
  if(MENU_USE_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()

if(MENU_USE_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(MENU_CCACHE ccache)
  if(MENU_CCACHE)
    # The cache folder: ccache's own unless it cannot be made or written.
    execute_process(COMMAND ${MENU_CCACHE} -k cache_dir
                    OUTPUT_VARIABLE cache_dir OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE asked ERROR_QUIET)
    set(usable FALSE)
    if(asked EQUAL 0 AND IS_ABSOLUTE "${cache_dir}")
      execute_process(COMMAND ${CMAKE_COMMAND} -E make_directory ${cache_dir}
                      RESULT_VARIABLE made OUTPUT_QUIET ERROR_QUIET)
      if(made EQUAL 0)
        execute_process(COMMAND ${CMAKE_COMMAND} -E touch ${cache_dir}/.write-test
                        RESULT_VARIABLE written OUTPUT_QUIET ERROR_QUIET)
        if(written EQUAL 0)
          set(usable TRUE)
          file(REMOVE ${cache_dir}/.write-test)
        endif()
      endif()
    endif()
    if(NOT usable)
      message(STATUS "ccache: ${cache_dir} cannot be written, caching in ${CMAKE_BINARY_DIR}/ccache")
      set(cache_dir ${CMAKE_BINARY_DIR}/ccache)
    endif()
    # The launcher names the folder (a CCACHE_DIR set when building wins) and
    # checks it at each compile: when it cannot be made or written then, the
    # compiler runs without ccache. Files that include a precompiled header
    # are cached only with the sloppiness below; a fresh build tree makes the
    # header anew, hence the times.
    set(launcher ${CMAKE_BINARY_DIR}/ccache-launcher.sh)
    string(CONCAT script
      "#!/bin/sh\n"
      "# Compiles through ccache; written by CMake (cmake/BuildSpeed.cmake).\n"
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime\n"
      ": \"\${CCACHE_DIR:=${cache_dir}}\"\n"
      "export CCACHE_SLOPPINESS CCACHE_DIR\n"
      "mkdir -p \"\$CCACHE_DIR\" 2>/dev/null && [ -w \"\$CCACHE_DIR\" ] && exec \"${MENU_CCACHE}\" \"$@\"\n"
      "exec \"$@\"\n")
    file(CONFIGURE OUTPUT ${launcher} CONTENT "${script}" @ONLY)
    file(CHMOD ${launcher} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                        WORLD_READ WORLD_EXECUTE)
    set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
    if(MENU_USE_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      add_compile_options(-fpch-preprocess)
    endif()
    message(STATUS "ccache: ${MENU_CCACHE}")
  endif()
endif()
