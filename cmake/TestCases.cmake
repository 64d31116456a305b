# Read by ctest from each test program's include file (cmake/Kesto.cmake, kesto_tests):
# registers the program's cases, listed by the program itself (`--gtest_list_tests`, run
# again only when the program is newer than the list it left).
#
# The cases of a suite run together, in runs of a few cases in one process, each run one
# CTest test: <target>.<Suite> (or <target>.<Suite>.<first>-<last> when the suite takes
# several runs, <target>.<Suite>.<Case> for a run of one case), so `ctest -j` still
# spreads a module over every core. A suite that needs a display (its source, or a
# project header it includes at any depth, uses KESTO_NEED_DISPLAY of
# tests/support/Display.h) takes longer runs, of up to `kesto_cases_per_engine_run`
# cases: starting the web engine costs a process seconds, a case after it a fraction of
# that. Each case still starts from fresh singletons in a sandbox of its own
# (KestoTest); a failed run names its failed cases ([  FAILED  ] lines, gathered by
# `./kesto test`). Every engine run holds one slot of the CTest resource "engine": with a
# resource file (`ctest --resource-spec-file`, written by the test command) no more of
# them run at once than it has slots, and the other tests fill the rest of ctest's jobs.

# KESTO_ENGINE_CASES_PER_RUN, read when ctest starts, changes it (1: every case alone).
set(kesto_cases_per_engine_run 12)
if("$ENV{KESTO_ENGINE_CASES_PER_RUN}" MATCHES "^[1-9][0-9]*$")
  set(kesto_cases_per_engine_run "$ENV{KESTO_ENGINE_CASES_PER_RUN}")
endif()
# The other suites run in the same way, up to kesto_cases_per_run cases a process: a test
# program links the whole platform, and loading it costs a process about as much CPU as a
# few of its cases. KESTO_CASES_PER_RUN changes it (1: every case its own CTest test).
set(kesto_cases_per_run 8)
if("$ENV{KESTO_CASES_PER_RUN}" MATCHES "^[1-9][0-9]*$")
  set(kesto_cases_per_run "$ENV{KESTO_CASES_PER_RUN}")
endif()

# A run's time limit is the case's (KESTO_CASE_TIMEOUT seconds, else 300) times its
# cases: on a loaded machine one web case may take minutes, twelve must not share its limit.
set(kesto_case_timeout 300)
if("$ENV{KESTO_CASE_TIMEOUT}" MATCHES "^[1-9][0-9]*$")
  set(kesto_case_timeout "$ENV{KESTO_CASE_TIMEOUT}")
endif()

# Whether the file, or a project header it includes at any depth, asks for a display.
function(kesto_needs_display root file out)
  get_property(known GLOBAL PROPERTY "kesto_display_${file}" SET)
  if(known)
    get_property(answer GLOBAL PROPERTY "kesto_display_${file}")
    set(${out} ${answer} PARENT_SCOPE)
    return()
  endif()
  set_property(GLOBAL PROPERTY "kesto_display_${file}" FALSE) # an include cycle ends here
  set(answer FALSE)
  if(NOT file MATCHES "/tests/support/Display\\.h$")
    file(STRINGS "${file}" marks REGEX "KESTO_NEED_DISPLAY\\(")
    if(marks)
      set(answer TRUE)
    else()
      file(STRINGS "${file}" includes REGEX "^#include \"[^\"]+\"")
      foreach(line IN LISTS includes)
        string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
        if(EXISTS "${root}/${header}")
          kesto_needs_display("${root}" "${root}/${header}" inner)
          if(inner)
            set(answer TRUE)
            break()
          endif()
        endif()
      endforeach()
    endif()
  endif()
  set_property(GLOBAL PROPERTY "kesto_display_${file}" ${answer})
  set(${out} ${answer} PARENT_SCOPE)
endfunction()

# The suites declared in the sources that need a display.
function(kesto_engine_suites root sources out)
  set(suites)
  foreach(source IN LISTS sources)
    if(NOT EXISTS "${source}")
      continue()
    endif()
    kesto_needs_display("${root}" "${source}" engine)
    if(engine)
      file(STRINGS "${source}" cases REGEX "^(TEST|TEST_F|TEST_P)\\([A-Za-z0-9_]+,")
      foreach(line IN LISTS cases)
        string(REGEX REPLACE "^TEST[_FP]*\\(([A-Za-z0-9_]+),.*" "\\1" suite "${line}")
        list(APPEND suites "${suite}")
      endforeach()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES suites)
  set(${out} "${suites}" PARENT_SCOPE)
endfunction()

# kesto_add_cases(<target> <program> <source root> <sources> <working folder>
#                 <environment> <fixtures> <alone>)
function(kesto_add_cases target program root sources workdir environment fixtures alone)
  if(alone)
    set(kesto_cases_per_run 1)
    set(kesto_cases_per_engine_run 1)
  endif()
  set(common WORKING_DIRECTORY "${workdir}" ENVIRONMENT "${environment}")
  if(fixtures)
    # Several fixtures stay one value of the property.
    string(REPLACE ";" "\\;" fixtures "${fixtures}")
    list(APPEND common FIXTURES_REQUIRED "${fixtures}")
  endif()
  if(NOT EXISTS "${program}")
    # Fails with "Could not find executable": the program was not built.
    add_test("${target}.NOT_BUILT" "${program}")
    return()
  endif()
  set(list_file "${workdir}/${target}_test_cases.txt")
  if(NOT EXISTS "${list_file}" OR "${program}" IS_NEWER_THAN "${list_file}")
    execute_process(COMMAND "${program}" --gtest_list_tests
      WORKING_DIRECTORY "${workdir}" TIMEOUT 120
      OUTPUT_VARIABLE listed ERROR_VARIABLE errors RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      file(REMOVE "${list_file}")
      message(WARNING "${program} --gtest_list_tests: ${result}\n${errors}")
      add_test("${target}.LIST_FAILED" "${program}" --gtest_list_tests)
      return()
    endif()
    file(WRITE "${list_file}" "${listed}")
  else()
    file(READ "${list_file}" listed)
  endif()

  kesto_engine_suites("${root}" "${sources}" engine_suites)
  # Suite lines end in "." (an instantiated suite reads "Table/Suite."); case lines are
  # indented; a parameter's value follows "#".
  string(REGEX REPLACE " +#[^\n]*" "" listed "${listed}")
  string(REPLACE "\n" ";" lines "${listed}")
  set(suite "")
  set(run_cases "")
  foreach(line IN LISTS lines ITEMS "END.")
    if(line MATCHES "^  ([^ ]+)$")
      list(APPEND run_cases "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^([^ ]+)\\.$")
      if(run_cases)
        kesto_add_runs("${target}" "${program}" "${suite}" "${run_cases}" "${common}" "${engine}")
      endif()
      set(suite "${CMAKE_MATCH_1}")
      set(run_cases "")
      string(REGEX REPLACE "^.*/" "" bare "${suite}")
      list(FIND engine_suites "${bare}" found)
      if(found EQUAL -1)
        set(engine FALSE)
      else()
        set(engine TRUE)
      endif()
    endif()
  endforeach()
endfunction()

# The cases of one suite, in runs of up to kesto_cases_per_engine_run (a suite on the
# engine, which holds a slot of the "engine" resource) or kesto_cases_per_run cases.
function(kesto_add_runs target program suite cases common engine)
  if(engine)
    set(per_run ${kesto_cases_per_engine_run})
    set(engine_properties RESOURCE_GROUPS engine:1 LABELS engine)
  else()
    set(per_run ${kesto_cases_per_run})
    set(engine_properties)
  endif()
  list(LENGTH cases count)
  set(first 0)
  while(first LESS count)
    math(EXPR last "${first} + ${per_run} - 1")
    if(last GREATER_EQUAL count)
      math(EXPR last "${count} - 1")
    endif()
    set(filter "")
    foreach(index RANGE ${first} ${last})
      list(GET cases ${index} test)
      string(APPEND filter "${suite}.${test}:")
    endforeach()
    if(first EQUAL last)
      set(name "${target}.${suite}.${test}")
    elseif(count GREATER per_run)
      math(EXPR from "${first} + 1")
      math(EXPR to "${last} + 1")
      set(name "${target}.${suite}.${from}-${to}")
    else()
      set(name "${target}.${suite}")
    endif()
    add_test("${name}" "${program}" "--gtest_filter=${filter}")
    # Skipped when every case of the run skipped (no display); a skip would win over a
    # failure, so a run with any case that did not skip is judged by its exit.
    math(EXPR ran "${last} - ${first} + 1")
    math(EXPR timeout "${kesto_case_timeout} * ${ran}")
    set_tests_properties("${name}" PROPERTIES ${common} ${engine_properties}
      TIMEOUT ${timeout}
      SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\] ${ran} tests?, listed below")
    math(EXPR first "${last} + 1")
  endwhile()
endfunction()
