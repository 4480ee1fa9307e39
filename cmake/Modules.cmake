# One static library per engine folder; sources are found by glob so that a new class needs no edit here.
set(SC_WARNINGS -Wall -Wextra)

function(sc_module name)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${SC_WARNINGS})
    target_link_libraries(${name} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# A GoogleTest binary from every .cpp below tests/<dir>; each case becomes a CTest test.
function(sc_test_suite name dir)
  cmake_parse_arguments(T "" "" "LIBS;SKIP" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
  # SKIP: files of the folder built elsewhere (a fixture several suites share).
  foreach(skip IN LISTS T_SKIP)
    list(REMOVE_ITEM srcs ${PROJECT_SOURCE_DIR}/tests/${dir}/${skip})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE ${SC_WARNINGS})
  target_compile_definitions(${name} PRIVATE SC_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  # A value-parameterised case is named by its name or index: a printed value (a record's bytes, some of
  # them addresses) made names of 250 characters that changed from build to build.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "SC_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# One Google Benchmark executable per .cpp under bench/.
function(sc_bench file)
  cmake_parse_arguments(B "" "" "LIBS" ${ARGN})
  get_filename_component(stem ${file} NAME_WE)
  add_executable(bench_${stem} ${file})
  target_include_directories(bench_${stem} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(bench_${stem} PRIVATE ${SC_WARNINGS})
  target_compile_definitions(bench_${stem} PRIVATE SC_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(bench_${stem} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
