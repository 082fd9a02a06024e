# Shared compile options and the helpers every folder's CMakeLists.txt uses.

add_library(vorna_build_options INTERFACE)
target_compile_options(vorna_build_options INTERFACE -Wall -Wextra)
target_include_directories(vorna_build_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(vorna_build_options INTERFACE
  $<$<CONFIG:Debug>:VORNA_DEBUG=1> $<$<CONFIG:Checked>:VORNA_CHECKED=1>
  $<$<CONFIG:RelWithDebInfo>:VORNA_RELEASE=1>)
if(VORNA_WERROR)
  target_compile_options(vorna_build_options INTERFACE -Werror)
endif()
if(VORNA_SANITIZE)
  target_compile_options(vorna_build_options INTERFACE -fsanitize=${VORNA_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(vorna_build_options INTERFACE -fsanitize=${VORNA_SANITIZE})
endif()

# vorna_library(<target> [DIR <dir>]): a static library of every .cpp under DIR (default: here).
function(vorna_library target)
  cmake_parse_arguments(arg "" "DIR" "" ${ARGN})
  if(NOT arg_DIR)
    set(arg_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${arg_DIR}/*.cpp ${arg_DIR}/*.h)
  add_library(${target} STATIC ${sources})
  target_link_libraries(${target} PUBLIC vorna_build_options)
endfunction()

# vorna_test(<target> LINKS <libs...> [ENVIRONMENT <k=v>...]): one GoogleTest binary of every
# .cpp here, each test a CTest test.
function(vorna_test target)
  cmake_parse_arguments(arg "" "" "LINKS;ENVIRONMENT" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${arg_LINKS} GTest::gmock GTest::gtest vorna_build_options)
  target_link_libraries(${target} PRIVATE vorna_test_support)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "MONO_DEBUG=no-gdb-backtrace;SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null;EGL_PLATFORM=surfaceless;${arg_ENVIRONMENT}"
    LABELS ${target})
endfunction()

# vorna_bench(<target> LINKS <libs...>): a Google Benchmark binary of every .cpp here. CTest
# runs it once, briefly, so a broken benchmark shows up; the numbers come from running it by hand.
function(vorna_bench target)
  cmake_parse_arguments(arg "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${arg_LINKS} benchmark::benchmark vorna_build_options)
  add_test(NAME ${target}.smoke COMMAND ${target} --benchmark_min_time=0.001 --benchmark_repetitions=1)
  set_tests_properties(${target}.smoke PROPERTIES LABELS bench-smoke)
endfunction()
