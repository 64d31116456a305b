# kesto_library(<target> [DEPS targets...] [PKG pkg-config modules...] [LIBS libraries...]
#               [TEST_FIXTURES CTest fixtures its tests require...])
#
# One library per folder (a platform room, a framework folder or an app module):
# every .cpp below it except *_test.cpp, and one test
# executable of its *_test.cpp files when there are any, each case registered with CTest.
function(kesto_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;PKG;LIBS;PRIVATE_PKG;TEST_DEPS;TEST_FIXTURES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(tests)
    list(REMOVE_ITEM sources ${tests})
  endif()
  if(sources)
    add_library(${target} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_link_libraries(${target} ${scope} ${ARG_DEPS} ${ARG_LIBS})
  foreach(pkg IN LISTS ARG_PKG ARG_PRIVATE_PKG)
    string(MAKE_C_IDENTIFIER "${pkg}" var)
    if(NOT TARGET PkgConfig::${var})
      pkg_check_modules(${var} REQUIRED IMPORTED_TARGET GLOBAL ${pkg})
    endif()
  endforeach()
  foreach(pkg IN LISTS ARG_PKG)
    string(MAKE_C_IDENTIFIER "${pkg}" var)
    target_link_libraries(${target} ${scope} PkgConfig::${var})
  endforeach()
  foreach(pkg IN LISTS ARG_PRIVATE_PKG)
    string(MAKE_C_IDENTIFIER "${pkg}" var)
    if(sources)
      target_link_libraries(${target} PRIVATE PkgConfig::${var})
    else()
      target_link_libraries(${target} INTERFACE PkgConfig::${var})
    endif()
  endforeach()
  if(tests AND KESTO_TESTS)
    kesto_tests(${target} ${tests} DEPS ${target} ${ARG_TEST_DEPS} FIXTURES ${ARG_TEST_FIXTURES})
  endif()
endfunction()

# kesto_tests(<target> <test sources...> [DEPS targets...] [FIXTURES fixtures...]): the test
# executable <target>_test of the sources, its cases registered with CTest when ctest
# starts (cmake/TestCases.cmake): the cases of a suite in a few runs of one process each,
# longer runs for a suite that needs a display. Every name keeps the
# module as its prefix: `ctest -R '^platform_net\.'` runs one module. With FIXTURES, every
# test requires those CTest fixtures (the run's XMPP server "xmpp_server" of
# tests/support), which ctest then starts first. With ALONE, every case is a run of its
# own (cases that each start whole programs gain nothing from sharing a process, and a run
# of several would only make the slowest test of the suite longer).
function(kesto_tests target)
  cmake_parse_arguments(ARG "ALONE" "" "DEPS;FIXTURES" ${ARGN})
  # FatalAssertions.cpp: a failed KESTO_ASSERT aborts the test run.
  add_executable(${target}_test ${ARG_UNPARSED_ARGUMENTS} ${PROJECT_SOURCE_DIR}/cmake/FatalAssertions.cpp)
  target_link_libraries(${target}_test PRIVATE ${ARG_DEPS} kesto_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  set(sources)
  foreach(source IN LISTS ARG_UNPARSED_ARGUMENTS)
    get_filename_component(source "${source}" ABSOLUTE)
    list(APPEND sources "${source}")
  endforeach()
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_test_include.cmake")
  string(CONCAT content
    "include(\"${PROJECT_SOURCE_DIR}/cmake/TestCases.cmake\")\n"
    "kesto_add_cases(\"${target}\" \"$<TARGET_FILE:${target}_test>\" \"${PROJECT_SOURCE_DIR}\"\n"
    "  \"${sources}\" \"${CMAKE_CURRENT_BINARY_DIR}\"\n"
    "  \"KESTO_SOURCE_DIR=${CMAKE_SOURCE_DIR}\" \"${ARG_FIXTURES}\" ${ARG_ALONE})\n")
  file(GENERATE OUTPUT "${script}" CONTENT "${content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()

# kesto_load_order(<program>)
#
# The libraries most of a program's symbols bind to come first in its search list. At start
# the loader looks each symbol up in every library before the one that defines it, and these
# come last by default, behind the libraries that need them: the client's start made about
# 670,000 such probes for its 19,600 symbols, this order about 370,000. mimalloc stays first,
# so it serves every allocation; the sanitized trees bring their own runtime first instead.
function(kesto_load_order target)
  if(KESTO_MIMALLOC)
    # libc by its file: the linker would otherwise keep the C runtime's own place at the end.
    find_file(KESTO_LIBC libc.so.6 PATHS /lib/${CMAKE_LIBRARY_ARCHITECTURE} /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE} REQUIRED NO_DEFAULT_PATH)
    target_link_options(${target} BEFORE PRIVATE
      "SHELL:-Wl,--push-state,--no-as-needed ${KESTO_MIMALLOC} -lcrypto ${KESTO_LIBC} -lstdc++ -lsqlite3 -lglib-2.0 -licuuc -Wl,--pop-state")
  endif()
endfunction()
