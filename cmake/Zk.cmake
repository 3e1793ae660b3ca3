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
endfunction()

# zk_test(NAME SOURCES a_test.cpp ... DEPS module ...): one GoogleTest program,
# its cases registered with CTest one by one.
function(zk_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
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
