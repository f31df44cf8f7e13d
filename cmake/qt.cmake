# Finds Qt. Qt 6 everywhere but one build: the compatible Windows build, for Windows 7 and
# 32-bit Windows, which Qt 6 does not run on, uses Qt 5.15 (QUORLIN_QT_MAJOR=5). What the two
# Qts' CMake packages do differently is said here, once; the code's differences are in
# src/core/qtcompat.h.
set(QUORLIN_QT_MAJOR 6 CACHE STRING "The Qt to build with: 6, or 5 for the compatible Windows build")
set_property(CACHE QUORLIN_QT_MAJOR PROPERTY STRINGS 6 5)

if(QUORLIN_QT_MAJOR EQUAL 5)
  find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Widgets Test)
  # What qt_standard_project_setup() turns on in Qt 6.
  set(CMAKE_AUTOMOC ON)
  set(CMAKE_AUTOUIC ON)
  # Qt 5 has no qt_add_executable(); Qt 6's adds nothing a non-static, non-Android build needs.
  function(qt_add_executable name)
    add_executable(${name} ${ARGN})
  endfunction()
  set(_quorlin_qt_core Qt5::Core)
elseif(QUORLIN_QT_MAJOR EQUAL 6)
  # The oldest Qt 6 Quorlin is built and tested with: Debian 12's, which the 64-bit Windows
  # build's static Qt is also made from. The newest is Debian 13's, 6.8.2.
  find_package(Qt6 6.4.2 REQUIRED COMPONENTS Core Gui Widgets Test)
  qt_standard_project_setup()
  set(_quorlin_qt_core Qt6::Core)
else()
  message(FATAL_ERROR "QUORLIN_QT_MAJOR is 6 or 5, not ${QUORLIN_QT_MAJOR}")
endif()

get_target_property(_qt_core_type ${_quorlin_qt_core} TYPE)
if(_qt_core_type STREQUAL "STATIC_LIBRARY")
  set(QUORLIN_QT_STATIC ON)
endif()

# quorlin_add_resources(<target> <name> PREFIX <prefix> BASE <folder> FILES <file>...): files
# built into <target>'s users, found under ":<prefix>". Qt 5's rcc takes a .qrc file only, and
# nothing in a static library's resource object is called, so the linker would drop it: the
# object goes straight into every program that links <target>, as Qt 6 does by itself.
function(quorlin_add_resources target name)
  cmake_parse_arguments(ARG "" "PREFIX;BASE" "FILES" ${ARGN})
  if(QUORLIN_QT_MAJOR EQUAL 6)
    qt_add_resources(${target} ${name} PREFIX ${ARG_PREFIX} BASE ${ARG_BASE} FILES ${ARG_FILES})
    return()
  endif()
  set(qrc "<RCC><qresource prefix=\"${ARG_PREFIX}\">")
  foreach(file IN LISTS ARG_FILES)
    file(RELATIVE_PATH alias ${ARG_BASE} ${file})
    string(APPEND qrc "<file alias=\"${alias}\">${file}</file>")
  endforeach()
  string(APPEND qrc "</qresource></RCC>\n")
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}.qrc "${qrc}")
  qt5_add_resources(sources ${CMAKE_CURRENT_BINARY_DIR}/${name}.qrc OPTIONS -name ${name})
  add_library(${name} OBJECT ${sources})
  target_link_libraries(${name} PRIVATE Qt5::Core)
  target_sources(${target} INTERFACE $<TARGET_OBJECTS:${name}>)
endfunction()
