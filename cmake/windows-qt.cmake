# A Windows build from Debian finds the Qt that scripts/windows-qt.sh (Qt 6, 64-bit, static)
# or scripts/windows-qt5.sh (Qt 5.15, 32-bit, DLLs: the compatible build) built for it,
# unless the caller names one (CMAKE_PREFIX_PATH, Qt6_DIR or Qt5_DIR).
if(QUORLIN_QT_MAJOR EQUAL 5)
  set(_quorlin_qt_script windows-qt5.sh)
else()
  set(_quorlin_qt_script windows-qt.sh)
endif()
if(NOT Qt6_DIR AND NOT Qt5_DIR AND NOT CMAKE_PREFIX_PATH)
  execute_process(COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/${_quorlin_qt_script} --print
    OUTPUT_VARIABLE _quorlin_windows_qt OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE _quorlin_windows_qt_result)
  if(NOT _quorlin_windows_qt_result EQUAL 0 OR NOT EXISTS "${_quorlin_windows_qt}/.complete")
    message(FATAL_ERROR "No Qt for Windows yet: run scripts/${_quorlin_qt_script} first "
      "(about 20 to 30 minutes the first time)")
  endif()
  list(APPEND CMAKE_PREFIX_PATH "${_quorlin_windows_qt}")
endif()

if(NOT QUORLIN_QT_MAJOR EQUAL 5)
  # One program file that imports only the system's DLLs: Qt is linked in statically, and so
  # are the compiler's runtime and its threads.
  add_link_options(-static -static-libgcc -static-libstdc++)
  return()
endif()

# The compatible build runs as its zip has it: every program beside Qt's DLLs, the
# compiler's runtime DLLs (which Qt's DLLs import too, so that one runtime serves both) and
# the plugins in the folders Qt looks for them in. QUORLIN_RUNTIME_FILES lists them,
# relative to the build folder, for the packaging; Qt's Test DLL and the offscreen platform
# are for the tests only. Called once Qt is found.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
# Qt 6's package asks for the wide Windows functions by itself; Qt 5's leaves it to us.
add_compile_definitions(UNICODE _UNICODE)
function(quorlin_copy_windows_runtime)
  get_filename_component(qt_prefix "${Qt5_DIR}/../../.." ABSOLUTE)
  set(files "")
  foreach(dll libgcc_s_dw2-1.dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
      OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
      message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${dll} is")
    endif()
    file(COPY ${path} DESTINATION ${PROJECT_BINARY_DIR})
    list(APPEND files ${dll})
  endforeach()
  foreach(file bin/Qt5Core.dll bin/Qt5Gui.dll bin/Qt5Widgets.dll
               plugins/platforms/qwindows.dll plugins/styles/qwindowsvistastyle.dll
               bin/Qt5Test.dll plugins/platforms/qoffscreen.dll)
    string(REGEX REPLACE "^(bin|plugins)/?" "" to "${file}")
    get_filename_component(to_dir "${PROJECT_BINARY_DIR}/${to}" DIRECTORY)
    file(COPY ${qt_prefix}/${file} DESTINATION ${to_dir})
    if(NOT file MATCHES "Qt5Test|qoffscreen")
      list(APPEND files ${to})
    endif()
  endforeach()
  string(REPLACE ";" "\n" list "${files}")
  file(WRITE ${PROJECT_BINARY_DIR}/runtime-files.txt "${list}\n")
  set(QUORLIN_RUNTIME_FILES ${files} PARENT_SCOPE)
endfunction()
