# Helpers shared by every folder's CMakeLists.txt.
#
# Modules are shared libraries so that component classes registered by static
# initialisers are always loaded, even when only scene data names them.

# zk_module(NAME SOURCES a.cpp b.cpp DEPS other_module glm ...)
function(zk_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} SHARED ${M_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${M_DEPS})
  # Calls within a module go to its own functions without a symbol lookup
  # at start (data, type info and statics stay shared across modules).
  target_link_options(${name} PRIVATE -Wl,-Bsymbolic-functions)
endfunction()

# zk_test(NAME SOURCES a_test.cpp ... DEPS module ...): one GoogleTest program,
# its cases registered with CTest one by one. A parameterised case is named by
# its own name alone: with pretty values CTest would append the printed
# parameter, the raw bytes of a struct that change from build to build.
function(zk_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "ZKGAME_ASSETS=${CMAKE_SOURCE_DIR}/assets;ZKGAME_DATA=${CMAKE_BINARY_DIR}/test-data")
endfunction()

# zk_bench(NAME SOURCES a_bench.cpp ... DEPS module ...)
function(zk_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${B_DEPS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# zk_add_folder(DIR [BINARY_DIR]): builds an optional folder. A folder that is
# not there yet is skipped; one that holds sources but no CMakeLists.txt is a
# configure error, never a part silently left out of the build.
function(zk_add_folder dir)
  set(_src ${CMAKE_SOURCE_DIR}/${dir})
  if(EXISTS ${_src}/CMakeLists.txt)
    add_subdirectory(${_src} ${ARGN})
  elseif(IS_DIRECTORY ${_src})
    file(GLOB_RECURSE _sources ${_src}/*.cpp ${_src}/*.h)
    if(_sources)
      message(FATAL_ERROR "${dir}/ holds sources but no CMakeLists.txt")
    endif()
  endif()
endfunction()

# zk_folder_sources(OUT DIR): the sources DIR/sources.cmake lists (as
# ZK_<DIR>_SOURCES), as full paths. Nothing for a folder that is not there
# yet; a configure error for one with sources but no list, and for a .cpp the
# list leaves out.
function(zk_folder_sources out dir)
  set(_src ${CMAKE_SOURCE_DIR}/${dir})
  set(_list)
  if(EXISTS ${_src}/sources.cmake)
    string(TOUPPER ${dir} _D)
    include(${_src}/sources.cmake)
    foreach(s ${ZK_${_D}_SOURCES})
      if(NOT EXISTS ${_src}/${s})
        message(FATAL_ERROR "${dir}/sources.cmake lists ${s}, which is not there")
      endif()
      list(APPEND _list ${_src}/${s})
    endforeach()
    file(GLOB_RECURSE _found ${_src}/*.cpp)
    foreach(f ${_found})
      if(NOT f IN_LIST _list)
        file(RELATIVE_PATH _rel ${_src} ${f})
        message(FATAL_ERROR "${dir}/${_rel} is not listed in ${dir}/sources.cmake")
      endif()
    endforeach()
  elseif(IS_DIRECTORY ${_src})
    file(GLOB_RECURSE _sources ${_src}/*.cpp ${_src}/*.h)
    if(_sources)
      message(FATAL_ERROR "${dir}/ holds sources but no sources.cmake")
    endif()
  endif()
  set(${out} ${_list} PARENT_SCOPE)
endfunction()
