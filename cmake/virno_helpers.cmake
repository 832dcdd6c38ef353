# Helpers shared by the subsystem folders.

# virno_add_gtest(NAME SOURCES a.cc b.cc LIBS lib1 lib2)
# One GoogleTest executable; every TEST in it becomes a CTest test. A test of the
# editor (LIBS virno_editor) gets the main that wires the editor first.
function(virno_add_gtest name)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS" ${ARGN})
  if("virno_editor" IN_LIST arg_LIBS)
    add_executable(${name} ${arg_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/editor_test_main.cc)
    target_link_libraries(${name} PRIVATE ${arg_LIBS} GTest::gtest GTest::gmock)
  else()
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # The tests run through env(1) with both variables set: a two-entry ENVIRONMENT list
  # would not survive test discovery, which splits it at the ";".
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "env;VIRNO_BUILD=${CMAKE_BINARY_DIR};VIRNO_SOURCE=${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60)
endfunction()

# virno_add_script_test(NAME COMMAND args...)
# A test that runs a script (batch, end-to-end, differential); exit 0 passes.
function(virno_add_script_test name)
  cmake_parse_arguments(arg "" "" "COMMAND" ${ARGN})
  add_test(NAME ${name} COMMAND ${arg_COMMAND} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "VIRNO_BUILD=${CMAKE_BINARY_DIR};VIRNO_SOURCE=${CMAKE_SOURCE_DIR}")
endfunction()
