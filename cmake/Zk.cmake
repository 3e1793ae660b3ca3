# Helpers shared by every folder's CMakeLists.txt.
#
# Every folder is a module of its own (its sources, its dependencies, its
# tests), but the modules' code builds into a few shared libraries (named by
# ZK_MODULE_LIBRARY where the folder is added) that the game, the tests, the
# benchmarks and the window library link. Shared, so that component classes
# registered by static initialisers are always loaded, even when only scene
# data names them; few, so the registrations run once and most calls between
# modules bind when the library is linked rather than by a symbol lookup
# across a dozen libraries at every start.

# zk_module(NAME SOURCES a.cpp b.cpp DEPS other_module glm ...)
#
# NAME_objects compiles the sources (a folder sets its own private
# definitions there); NAME is what programs and other modules link: the
# library holding the module and the module's usage requirements.
function(zk_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS" ${ARGN})
  set(_lib ${ZK_MODULE_LIBRARY})
  if(NOT _lib)
    message(FATAL_ERROR "zk_module(${name}): no ZK_MODULE_LIBRARY set for ${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  if(NOT TARGET ${_lib})
    add_library(${_lib} SHARED)
    # Calls within the library go to its own functions without a symbol
    # lookup at start (data, type info and statics stay shared with the
    # programs). System libraries nothing in it calls are left out.
    target_link_options(${_lib} PRIVATE -Wl,-Bsymbolic-functions -Wl,--as-needed)
  endif()
  add_library(${name}_objects OBJECT ${M_SOURCES})
  set_target_properties(${name}_objects PROPERTIES POSITION_INDEPENDENT_CODE ON ZK_LIBRARY ${_lib})
  target_include_directories(${name}_objects PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${_lib} PRIVATE ${name}_objects)
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${_lib} ${name}_objects)
  # A module declared further on (or a plain library name) is tied at the
  # end of the configure, by zk_link_modules; what is known now (imported
  # targets, which only this folder sees) is tied here.
  set(_later)
  foreach(d ${M_DEPS})
    if(TARGET ${d})
      _zk_tie(${name} ${d})
    else()
      list(APPEND _later ${d})
    endif()
  endforeach()
  set_target_properties(${name}_objects PROPERTIES ZK_LATER_DEPS "${_later}")
  set_property(GLOBAL APPEND PROPERTY ZK_MODULE_NAMES ${name})
endfunction()

# Module NAME depends on DEP: a module in the same library is a compile-time
# dependency only (its code is already there), one in another library brings
# that library, anything else (glm, SQLite...) is linked as given.
function(_zk_tie name dep)
  get_target_property(_lib ${name}_objects ZK_LIBRARY)
  if(TARGET ${dep}_objects)
    get_target_property(_dlib ${dep}_objects ZK_LIBRARY)
    if(_dlib STREQUAL _lib)
      set(dep ${dep}_objects)
    endif()
  endif()
  target_link_libraries(${name}_objects PUBLIC ${dep})
endfunction()

# Ties the dependencies zk_module left for later, once every module is known.
function(zk_link_modules)
  get_property(_modules GLOBAL PROPERTY ZK_MODULE_NAMES)
  foreach(m ${_modules})
    get_target_property(_deps ${m}_objects ZK_LATER_DEPS)
    foreach(d ${_deps})
      _zk_tie(${m} ${d})
    endforeach()
  endforeach()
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
