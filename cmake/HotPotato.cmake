# Helpers shared by the platform layers, the tests and the benchmarks.

# hp_engine_system(target folder [EXCLUDE regex ...] LINKS target ...)
# One library per engine system: every source under `folder` (new files need no edit here, only
# a reconfigure), linked to Core and the system's own platform layers and to nothing else.
function(hp_engine_system target folder)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  foreach(regex ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${regex}")
  endforeach()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_LINKS})
endfunction()

# hp_read_layers(file)
# Reads the layer table (cmake/layers.txt): sets HP_LAYERS_<Folder> to the layer targets of each
# "folder" row (hp_<layer>, in the row's order). Stops the configuration when a row names a layer
# with no target, or a platform layer has no "layer" row, so that the table and the tree agree.
function(hp_read_layers file)
  file(STRINGS ${file} lines REGEX "^[a-z]")
  set(described "")
  foreach(line ${lines})
    string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
    list(POP_FRONT fields kind name)
    if(kind STREQUAL "folder")
      set(targets "")
      foreach(layer ${fields})
        string(TOLOWER "hp_${layer}" target)
        if(NOT TARGET ${target})
          message(FATAL_ERROR "${file}: folder ${name} names the layer ${layer}, but there is no target ${target}")
        endif()
        list(APPEND targets ${target})
      endforeach()
      set(HP_LAYERS_${name} ${targets} PARENT_SCOPE)
    elseif(kind STREQUAL "layer")
      list(APPEND described ${name})
    elseif(NOT kind STREQUAL "tests")
      message(FATAL_ERROR "${file}: unknown row kind '${kind}'")
    endif()
  endforeach()
  file(GLOB layer_lists ${CMAKE_SOURCE_DIR}/Platform/*/CMakeLists.txt)
  foreach(list ${layer_lists})
    get_filename_component(dir ${list} DIRECTORY)
    get_filename_component(layer ${dir} NAME)
    if(NOT layer IN_LIST described)
      message(FATAL_ERROR "${file}: the platform layer ${layer} has no 'layer ${layer} <families>' row")
    endif()
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
endfunction()

# Environment every test process gets: headless video, no sound card.
set(HP_TEST_ENV
  "SDL_VIDEODRIVER=offscreen"
  "SDL_AUDIODRIVER=dummy"
  "ALSOFT_DRIVERS=null"
  "HP_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
  "HP_FIXTURES=${CMAKE_SOURCE_DIR}/Tests/Fixtures")

# hp_add_gtest(name SOURCES ... [ENGINE library] [LIBS ...] [LABELS gl|threads] [ENV VAR=value ...]
#              [TIMEOUT seconds])
# Builds one GoogleTest program; every test case runs as its own ctest entry and
# so in its own process (fresh interned keys, pools and working folder). The program links the
# whole engine unless ENGINE names the one library (with what it links) it tests, which lets the
# ThreadSanitizer stage build only what its programs need.
# Test code is compiled without optimisation; the engine it links keeps its own flags. Test
# bodies are mostly GoogleTest macro expansions, which take longer to optimise than to run, and
# they are most of what the test command compiles.
function(hp_add_gtest name)
  cmake_parse_arguments(ARG "" "ENGINE;TIMEOUT" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  if(NOT ARG_ENGINE)
    set(ARG_ENGINE hotpotato_engine)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_ENGINE} GTest::gtest GTest::gmock GTest::gtest_main ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/Tests)
  target_compile_options(${name} PRIVATE -O0)
  # A program's sources compile a few at a time as one unit: they share most of their headers and
  # template instantiations, which are most of what a test source costs to compile. A source whose
  # file-local names clash with a neighbour's sets SKIP_UNITY_BUILD_INCLUSION.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  # GoogleTest and the standard headers are parsed once per build (Tests/CMakeLists.txt), not once
  # per test source.
  if(TARGET hp_test_pch)
    target_precompile_headers(${name} REUSE_FROM hp_test_pch)
    # SDL's flags define _REENTRANT, which the standard headers test, and a header is only reused
    # under the macros it was built with; every program defines it so that all can share one.
    target_compile_definitions(${name} PRIVATE _REENTRANT)
  endif()

  # Test discovery flattens list-valued properties, so the environment travels through the
  # launcher (`env VAR=value ...`) and each program gets a single label: unit, unit_gl, unit_threads
  # (scripts/run-tests.sh selects them by exact name and fails on a test with none of them).
  set(env ${HP_TEST_ENV} ${ARG_ENV})
  set(label unit)
  if("gl" IN_LIST ARG_LABELS)
    set(label unit_gl)
    # Mesa keeps a small allocation until exit that LeakSanitizer reports. The window tests'
    # suppressions need full stacks on every allocation, which llvmpipe's shader compiler makes
    # too slow for the test timeout under AddressSanitizer.
    list(APPEND env "ASAN_OPTIONS=detect_leaks=0")
    # llvmpipe starts one thread per core in every context; with as many GL tests running as
    # there are cores that is cores squared threads, so each process keeps to two.
    list(APPEND env "LP_NUM_THREADS=2")
  endif()
  if("threads" IN_LIST ARG_LABELS)
    set(label unit_threads)
    add_dependencies(hp_thread_tests ${name})
  endif()
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "/usr/bin/env;${env}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${label} TIMEOUT ${ARG_TIMEOUT})
endfunction()

# Test programs labelled "threads" are also run under ThreadSanitizer; this target builds just them.
add_custom_target(hp_thread_tests)
