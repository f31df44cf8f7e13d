# A Windows build from Debian finds the Qt that scripts/windows-qt.sh built for it, unless
# the caller names one (CMAKE_PREFIX_PATH or Qt6_DIR).
if(NOT Qt6_DIR AND NOT CMAKE_PREFIX_PATH)
  execute_process(COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/windows-qt.sh --print
    OUTPUT_VARIABLE _quorlin_windows_qt OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE _quorlin_windows_qt_result)
  if(NOT _quorlin_windows_qt_result EQUAL 0 OR NOT EXISTS "${_quorlin_windows_qt}/.complete")
    message(FATAL_ERROR "No Qt for Windows yet: run scripts/windows-qt.sh first "
      "(about 20 to 30 minutes the first time)")
  endif()
  list(APPEND CMAKE_PREFIX_PATH "${_quorlin_windows_qt}")
endif()

# One program file that imports only the system's DLLs: Qt is linked in statically, and so are
# the compiler's runtime and its threads.
add_link_options(-static -static-libgcc -static-libstdc++)
