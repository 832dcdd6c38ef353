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

# virno_add_manual(PROGRAM SOURCE [HEADER include/path.hh] [NAMESPACE ns])
# The man page and the --help text of the program target PROGRAM, both made from the
# manual text SOURCE by manpage.cmake: the page is installed in man1, and the header
# (by default FOLDER/PROGRAM_usage.hh, FOLDER being this folder of the source tree)
# defines NAMESPACE::kUsageText and NAMESPACE::kVersion (NAMESPACE defaults to PROGRAM).
set(VIRNO_MANPAGE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/manpage.cmake)
function(virno_add_manual program source)
  cmake_parse_arguments(arg "" "HEADER;NAMESPACE" "" ${ARGN})
  if(NOT arg_HEADER)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set(arg_HEADER ${folder}/${program}_usage.hh)
  endif()
  if(NOT arg_NAMESPACE)
    set(arg_NAMESPACE ${program})
  endif()
  cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/manual/${program})
  set(page ${CMAKE_CURRENT_BINARY_DIR}/manual/${program}.1)
  add_custom_command(
    OUTPUT ${generated}/${arg_HEADER} ${page}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${source} -DMAN=${page} -DHEADER=${generated}/${arg_HEADER}
            -DVERSION=${PROJECT_VERSION} -DNAMESPACE=${arg_NAMESPACE} -P ${VIRNO_MANPAGE_SCRIPT}
    DEPENDS ${source} ${VIRNO_MANPAGE_SCRIPT}
    COMMENT "Making the ${program} man page and usage text"
    VERBATIM)
  target_sources(${program} PRIVATE ${generated}/${arg_HEADER})
  target_include_directories(${program} PRIVATE ${generated})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
