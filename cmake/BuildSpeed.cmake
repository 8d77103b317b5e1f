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
# into the build tree instead, so ccache never stops a build.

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
    set(cache_dir "")
    if(NOT DEFINED ENV{CCACHE_DIR})
      execute_process(COMMAND ${MENU_CCACHE} -k cache_dir
                      OUTPUT_VARIABLE default_dir OUTPUT_STRIP_TRAILING_WHITESPACE
                      RESULT_VARIABLE asked ERROR_QUIET)
      set(usable FALSE)
      if(asked EQUAL 0 AND default_dir)
        execute_process(COMMAND ${CMAKE_COMMAND} -E make_directory ${default_dir}
                        RESULT_VARIABLE made OUTPUT_QUIET ERROR_QUIET)
        if(made EQUAL 0)
          execute_process(COMMAND ${CMAKE_COMMAND} -E touch ${default_dir}/.write-test
                          RESULT_VARIABLE written OUTPUT_QUIET ERROR_QUIET)
          if(written EQUAL 0)
            set(usable TRUE)
            file(REMOVE ${default_dir}/.write-test)
          endif()
        endif()
      endif()
      if(NOT usable)
        set(cache_dir ${CMAKE_BINARY_DIR}/ccache)
        message(STATUS "ccache: ${default_dir} is not writable, caching in ${cache_dir}")
      endif()
    endif()
    # Files that include a precompiled header are cached too only with these
    # settings; a fresh build tree makes the header anew, hence the times.
    set(launcher ${CMAKE_BINARY_DIR}/ccache-launcher.sh)
    set(script "#!/bin/sh\n# Compiles through ccache; written by CMake (cmake/BuildSpeed.cmake).\n")
    string(APPEND script "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime\n")
    string(APPEND script "export CCACHE_SLOPPINESS\n")
    if(cache_dir)
      string(APPEND script ": \"\${CCACHE_DIR:=${cache_dir}}\"\nexport CCACHE_DIR\n")
    endif()
    string(APPEND script "exec \"${MENU_CCACHE}\" \"$@\"\n")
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
