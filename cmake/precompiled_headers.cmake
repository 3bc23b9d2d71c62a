# Precompiled headers for the build's heaviest parsing: Qt Widgets and GoogleTest.
# Parsing those headers was more than half of compiling a window source; with one
# precompiled copy shared by every target of the same kind, a full build (and the
# sanitizer build of CI) takes far less time. The sources do not rely on it: each still
# includes what it uses, and a build with ZELVO_PRECOMPILED_HEADERS=OFF is the check.
#
# zelvo_precompile_headers() runs once all targets exist. Each target of the project is
# put in a kind by what it links, directly or through our own libraries: its Qt modules
# when Qt Widgets is among them, and GoogleTest. A target with neither is left as it is,
# so the core libraries never see a Qt header. Each kind compiles its headers once, in a
# small host target, and the others reuse that copy.

option(ZELVO_PRECOMPILED_HEADERS "Share precompiled Qt and GoogleTest headers" ON)
# ccache caches compiles that use a precompiled header only when GCC leaves a mark of it
# in the preprocessed text (and with CCACHE_SLOPPINESS=pch_defines,time_macros).
set(ZELVO_PCH_OPTIONS "")
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(ZELVO_PCH_OPTIONS -fpch-preprocess)
endif()

set(ZELVO_PCH_STD <algorithm> <array> <filesystem> <functional> <map> <memory> <optional>
                  <string> <string_view> <vector>)
set(ZELVO_PCH_QT <QApplication> <QByteArray> <QComboBox> <QDialog> <QHeaderView>
                 <QKeyEvent> <QLabel> <QLineEdit> <QMenuBar> <QMessageBox> <QPlainTextEdit>
                 <QPointer> <QPushButton> <QString> <QTimer> <QTreeWidget> <QWidget>)
set(ZELVO_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)

# Every target named in `libraries`, and what those link in turn, into `out`.
function(_zelvo_link_closure out)
  set(seen "")
  set(queue ${ARGN})
  while(queue)
    list(POP_FRONT queue item)
    if(item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen "${item}")
    if(TARGET "${item}")
      get_target_property(aliased "${item}" ALIASED_TARGET)
      if(aliased)
        list(APPEND queue "${aliased}")
      endif()
      get_target_property(imported "${item}" IMPORTED)
      if(NOT imported)
        get_target_property(direct "${item}" LINK_LIBRARIES)
        if(direct)
          list(APPEND queue ${direct})
        endif()
      endif()
      get_target_property(interface "${item}" INTERFACE_LINK_LIBRARIES)
      if(interface)
        list(APPEND queue ${interface})
      endif()
    endif()
  endwhile()
  set(${out} "${seen}" PARENT_SCOPE)
endfunction()

# All build-system targets defined in `dir` and below.
function(_zelvo_targets_below dir out)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _zelvo_targets_below("${sub}" more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} "${targets}" PARENT_SCOPE)
endfunction()

# A target that only holds the precompiled headers of one kind: an executable for
# executables (compiled -fPIE), an object library for libraries (-fPIC).
function(_zelvo_pch_host name type)
  cmake_parse_arguments(H "" "" "LIBS;HEADERS" ${ARGN})
  set(source "${CMAKE_BINARY_DIR}/pch/${name}.cpp")
  if(type STREQUAL "EXECUTABLE")
    file(WRITE "${source}" "// Holds the shared precompiled headers.\nint main() { return 0; }\n")
    add_executable(${name} "${source}")
  else()
    file(WRITE "${source}" "// Holds the shared precompiled headers.\n")
    add_library(${name} OBJECT "${source}")
  endif()
  target_link_libraries(${name} PRIVATE ${H_LIBS})
  target_precompile_headers(${name} PRIVATE ${H_HEADERS})
  target_compile_options(${name} PRIVATE ${ZELVO_PCH_OPTIONS})
endfunction()

function(zelvo_precompile_headers)
  if(NOT ZELVO_PRECOMPILED_HEADERS)
    return()
  endif()
  find_package(Qt6 REQUIRED COMPONENTS Widgets Network Test)
  if(ZELVO_BUILD_TESTS)
    find_package(GTest REQUIRED)
  endif()
  _zelvo_targets_below("${PROJECT_SOURCE_DIR}" targets)
  set(hosts "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|MODULE_LIBRARY|SHARED_LIBRARY|EXECUTABLE|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    if(NOT sources)
      continue()
    endif()
    get_target_property(direct ${target} LINK_LIBRARIES)
    if(NOT direct)
      continue()
    endif()
    _zelvo_link_closure(closure ${direct})
    # A precompiled header only serves a target compiled with the same Qt module
    # macros (QT_NETWORK_LIB, ...), so each set of Qt modules has its own kind.
    set(kind "")
    set(libs "")
    set(headers ${ZELVO_PCH_STD})
    if("Qt6::Widgets" IN_LIST closure)
      # Not Qt Test: it defines QT_TESTCASE_BUILDDIR per folder, which would make its
      # own kind of every test folder; its macros are not used by the headers shared.
      foreach(module Widgets Network)
        if("Qt6::${module}" IN_LIST closure)
          string(APPEND kind "_qt${module}")
          list(APPEND libs Qt6::${module})
        endif()
      endforeach()
      list(APPEND headers ${ZELVO_PCH_QT})
    endif()
    if("GTest::gtest" IN_LIST closure)
      string(APPEND kind "_test")
      list(APPEND libs GTest::gtest GTest::gmock)
      list(APPEND headers ${ZELVO_PCH_TEST})
    endif()
    if(NOT kind)
      continue()
    endif()
    # Executables and libraries differ in -fPIE and -fPIC, which a header must match.
    if(type STREQUAL "EXECUTABLE")
      set(host_type EXECUTABLE)
      string(APPEND kind "_exe")
    else()
      set(host_type LIBRARY)
    endif()
    string(TOLOWER "zelvo_pch${kind}" host)
    list(LENGTH sources count)
    if(NOT host IN_LIST hosts)
      list(APPEND hosts ${host})
      set(${host}_sources 0)
      set(${host}_targets "")
      set(${host}_type ${host_type})
      set(${host}_libs ${libs})
      set(${host}_headers ${headers})
    endif()
    math(EXPR ${host}_sources "${${host}_sources} + ${count}")
    list(APPEND ${host}_targets ${target})
  endforeach()

  # A precompiled header costs about as much as compiling several sources; a kind of
  # only a few sources is compiled as it is.
  foreach(host IN LISTS hosts)
    if(${host}_sources LESS 6)
      continue()
    endif()
    _zelvo_pch_host(${host} ${${host}_type} LIBS ${${host}_libs} HEADERS ${${host}_headers})
    foreach(target IN LISTS ${host}_targets)
      set_property(TARGET ${target} PROPERTY PRECOMPILE_HEADERS_REUSE_FROM ${host})
      set_property(TARGET ${target} APPEND PROPERTY COMPILE_OPTIONS ${ZELVO_PCH_OPTIONS})
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # With libstdc++ precompiled, GCC 12 reports -Warray-bounds and
        # -Wstringop-overflow inside std::string's own copies (char_traits.h) that it
        # does not report when the same headers are parsed: its known false positives
        # for inlined string code, which lose the mark of a system header here. They stay
        # warnings, shown but not failing a -Werror build.
        set_property(TARGET ${target} APPEND PROPERTY COMPILE_OPTIONS -Wno-error=array-bounds
                                                                      -Wno-error=stringop-overflow)
      endif()
    endforeach()
  endforeach()
endfunction()
