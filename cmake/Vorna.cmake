# Shared compile options and the helpers every folder's CMakeLists.txt uses.

add_library(vorna_build_options INTERFACE)
target_compile_options(vorna_build_options INTERFACE -Wall -Wextra)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # A batch includes its sources, so GCC takes them for headers and warns about types of the
  # anonymous namespace in them; the build without batches keeps the warning.
  if(VORNA_BATCH)
    target_compile_options(vorna_build_options INTERFACE -Wno-subobject-linkage)
  endif()
  # GCC 12 reports out-of-bounds, overflowing and overlapping copies inside std::string's
  # operator+ that cannot happen (its bugs 105329, 105545 and 105651), more often as more of a
  # batch is inlined.
  if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(vorna_build_options INTERFACE -Wno-array-bounds -Wno-stringop-overread -Wno-restrict
                           -Wno-stringop-overflow)
  endif()
endif()
target_include_directories(vorna_build_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(vorna_build_options INTERFACE
  $<$<CONFIG:Debug>:VORNA_DEBUG=1> $<$<CONFIG:Checked>:VORNA_CHECKED=1>
  $<$<CONFIG:RelWithDebInfo>:VORNA_RELEASE=1>)
# The scripting runtime's flags define _REENTRANT, which glibc reads (and, with _GNU_SOURCE,
# ignores); defined everywhere, one precompiled header serves targets with and without them.
target_compile_definitions(vorna_build_options INTERFACE _REENTRANT)
if(VORNA_WERROR)
  target_compile_options(vorna_build_options INTERFACE -Werror)
endif()
if(VORNA_SANITIZE)
  target_compile_options(vorna_build_options INTERFACE -fsanitize=${VORNA_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(vorna_build_options INTERFACE -fsanitize=${VORNA_SANITIZE})
endif()
# Every library the fuzzers link reports its coverage to them; other programs link the sanitizer
# runtime's empty coverage hooks.
if(VORNA_FUZZ)
  target_compile_options(vorna_build_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# The standard headers nearly every source includes, precompiled (VORNA_PCH); test targets add
# the test framework's. Each kind is compiled once, by a target of its own, and reused by every
# library or test: a copy per target cost a compile and about 100 MB each. Macros a target adds
# are harmless as long as these headers never read them; those they do read come from the same
# interface libraries in the owner (GCC refuses a header compiled under other macros, and
# -Winvalid-pch says so).
set(VORNA_PCH_HEADERS <algorithm> <atomic> <cstdint> <cstring> <functional> <map> <memory> <mutex>
    <string> <unordered_map> <utility> <vector>)
set(VORNA_TEST_PCH_HEADERS ${VORNA_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
function(vorna_precompile target kind)
  if(NOT VORNA_PCH)
    return()
  endif()
  set(owner vorna_pch_${kind})
  if(NOT TARGET ${owner})
    set(source ${PROJECT_BINARY_DIR}/CMakeFiles/${owner}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Owns the shared precompiled header.\n")
    add_library(${owner} OBJECT ${source})
    target_link_libraries(${owner} PRIVATE vorna_build_options)
    if(kind STREQUAL "test")
      target_link_libraries(${owner} PRIVATE GTest::gmock GTest::gtest)
      target_compile_options(${owner} PRIVATE ${VORNA_TEST_OPTIMIZE})
      target_precompile_headers(${owner} PRIVATE ${VORNA_TEST_PCH_HEADERS})
    else()
      target_precompile_headers(${owner} PRIVATE ${VORNA_PCH_HEADERS})
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

# Batched compilation: a target's sources compile as a few translation units that each include
# up to VORNA_BATCH_SIZE of them, so the common headers are parsed once per batch instead of once
# per source. vorna_batch(<target>) enters a target; the top level calls vorna_batch_sources()
# after every folder, when all sources are known. A source that cannot share a batch (its macros
# or file-scope names would leak into the others) sets the source property VORNA_BATCH_SKIP.
function(vorna_batch target)
  set_property(GLOBAL APPEND PROPERTY VORNA_BATCH_TARGETS ${target})
endfunction()

function(vorna_write_batch target binary_dir index content sources_var)
  set(file ${binary_dir}/CMakeFiles/${target}.dir/Batch/Batch${index}.cpp)
  # Written only when its list changes, so a reconfigure rebuilds nothing.
  file(CONFIGURE OUTPUT ${file} CONTENT "${content}" @ONLY)
  list(APPEND ${sources_var} ${file})
  set(${sources_var} ${${sources_var}} PARENT_SCOPE)
endfunction()

function(vorna_batch_sources)
  if(NOT VORNA_BATCH)
    return()
  endif()
  get_property(targets GLOBAL PROPERTY VORNA_BATCH_TARGETS)
  foreach(target ${targets})
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    get_target_property(binary_dir ${target} BINARY_DIR)
    set(content "")
    set(count 0)
    set(index 0)
    set(batches)
    foreach(source ${sources})
      if(NOT source MATCHES "\\.cpp$")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE path)
      get_property(skip SOURCE ${path} TARGET_DIRECTORY ${target} PROPERTY VORNA_BATCH_SKIP)
      get_property(generated SOURCE ${path} TARGET_DIRECTORY ${target} PROPERTY GENERATED)
      if(skip OR generated)
        continue()
      endif()
      # Relative to the batch, so trees of two clones at the same depth share compiler-cache
      # entries.
      cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${binary_dir}/CMakeFiles/${target}.dir/Batch
                 OUTPUT_VARIABLE included)
      string(APPEND content "#include \"${included}\"\n")
      set_property(SOURCE ${path} TARGET_DIRECTORY ${target} PROPERTY HEADER_FILE_ONLY ON)
      math(EXPR count "${count} + 1")
      if(count EQUAL VORNA_BATCH_SIZE)
        vorna_write_batch(${target} ${binary_dir} ${index} "${content}" batches)
        math(EXPR index "${index} + 1")
        set(content "")
        set(count 0)
      endif()
    endforeach()
    if(count GREATER 0)
      vorna_write_batch(${target} ${binary_dir} ${index} "${content}" batches)
    endif()
    if(batches)
      target_sources(${target} PRIVATE ${batches})
    endif()
  endforeach()
endfunction()

# vorna_library(<target> [DIR <dir>] [ENGINE_CLASSES]): a static library of every .cpp under DIR
# (default: here). ENGINE_CLASSES: it holds engine classes that bundles may carry, so programs
# that must know every class link it whole (vorna_link_engine_classes).
function(vorna_library target)
  cmake_parse_arguments(arg "ENGINE_CLASSES" "DIR" "" ${ARGN})
  if(arg_ENGINE_CLASSES)
    set_property(GLOBAL APPEND PROPERTY VORNA_CLASS_LIBRARIES ${target})
  endif()
  if(NOT arg_DIR)
    set(arg_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${arg_DIR}/*.cpp ${arg_DIR}/*.h)
  add_library(${target} STATIC ${sources})
  target_link_libraries(${target} PUBLIC vorna_build_options)
  vorna_batch(${target})
  vorna_precompile(${target} library)
endfunction()

set(VORNA_ASAN_OPTIONS "abort_on_error=0:intercept_tls_get_addr=0")

# vorna_test(<target> LINKS <libs...> [STARTS_RUNTIME] [SHARDS <n>] [ENVIRONMENT <k=v>...]): one
# GoogleTest binary of every .cpp here, run by CTest as one test (the binary's name), so each binary
# pays its start-up, and the scripting runtime's, once; a failing case is named in its output and
# reruns alone with --gtest_filter. SHARDS splits a long binary into n CTest tests
# (<target>.shard<i>), each running every n-th case, so it does not hold up a run on many cores.
# VORNA_TEST_PER_CASE makes each case a CTest test of its own.
# Under AddressSanitizer the tests check for leaks, unless STARTS_RUNTIME says the binary (or a
# program it runs) starts the scripting runtime, which keeps its allocations to the end of the
# process.
option(VORNA_TEST_PER_CASE "One CTest test per GoogleTest case, each in its own process" OFF)
find_program(VORNA_ENV env REQUIRED)
function(vorna_test target)
  cmake_parse_arguments(arg "STARTS_RUNTIME" "SHARDS" "LINKS;ENVIRONMENT" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${arg_LINKS} GTest::gmock GTest::gtest vorna_build_options)
  vorna_batch(${target})
  target_link_libraries(${target} PRIVATE vorna_test_support)
  # The tests' own code is thin glue over the libraries: it compiles several times faster
  # unoptimised, and the libraries under test keep the build type's optimisation.
  target_compile_options(${target} PRIVATE ${VORNA_TEST_OPTIMIZE})
  vorna_precompile(${target} test)
  if(arg_STARTS_RUNTIME)
    set(leaks 0)
  else()
    set(leaks 1)
  endif()
  # The environment reaches the tests through the command that starts them (the discovered tests
  # would split a list-valued ENVIRONMENT property into separate properties). The leak checker's
  # tracking of dynamic TLS (__tls_get_addr) records garbage ranges for the GL driver's blocks and
  # then crashes scanning them at exit, so it is off (VORNA_ASAN_OPTIONS).
  set(environment MONO_DEBUG=no-gdb-backtrace SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null EGL_PLATFORM=surfaceless
      ASAN_OPTIONS=detect_leaks=${leaks}:${VORNA_ASAN_OPTIONS} ${arg_ENVIRONMENT})
  if(VORNA_TEST_PER_CASE)
    list(JOIN environment ";" emulator)
    set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "${VORNA_ENV};${emulator}")
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${target})
  elseif(arg_SHARDS)
    list(LENGTH sources cost)
    math(EXPR last "${arg_SHARDS} - 1")
    foreach(shard RANGE ${last})
      add_test(NAME ${target}.shard${shard} COMMAND ${VORNA_ENV} ${environment} GTEST_TOTAL_SHARDS=${arg_SHARDS}
               GTEST_SHARD_INDEX=${shard} $<TARGET_FILE:${target}>)
      set_tests_properties(${target}.shard${shard} PROPERTIES LABELS ${target} COST ${cost} TIMEOUT 1800)
    endforeach()
  else()
    add_test(NAME ${target} COMMAND ${VORNA_ENV} ${environment} $<TARGET_FILE:${target}>)
    # Larger binaries start first, so the last to finish is not one that started late.
    list(LENGTH sources cost)
    set_tests_properties(${target} PROPERTIES LABELS ${target} COST ${cost} TIMEOUT 1800)
  endif()
endfunction()

# vorna_test_on_gles3(<target> <gtest filter>): the chosen tests of a vorna_test binary run again,
# as one CTest test, on an OpenGL ES 3.0 context with the 3.0 device (the test support reads
# VORNA_TEST_GLES_API), against the same goldens.
function(vorna_test_on_gles3 target filter)
  add_test(NAME ${target}.gles3 COMMAND ${VORNA_ENV} MONO_DEBUG=no-gdb-backtrace EGL_PLATFORM=surfaceless
    "ASAN_OPTIONS=detect_leaks=1:${VORNA_ASAN_OPTIONS}" VORNA_TEST_GLES_API=3 $<TARGET_FILE:${target}>
    "--gtest_filter=${filter}")
  set_tests_properties(${target}.gles3 PROPERTIES LABELS ${target})
endfunction()

# vorna_test_on_simd_paths(<target> <gtest filter>): the chosen tests of a vorna_test binary run
# again, one CTest test per narrower kernel path (VORNA_SIMD=sse2, VORNA_SIMD=sse4.1), against the
# same expectations, so that a path this machine would not pick is still run and a difference
# between paths fails here rather than on a machine of another make. The binary's own run takes
# the widest path the processor has.
function(vorna_test_on_simd_paths target filter)
  foreach(path sse2 sse4.1)
    string(REPLACE "." "" name ${path})
    add_test(NAME ${target}.${name} COMMAND ${VORNA_ENV} MONO_DEBUG=no-gdb-backtrace EGL_PLATFORM=surfaceless
      MESA_GLES_VERSION_OVERRIDE=2.0 "ASAN_OPTIONS=detect_leaks=0:${VORNA_ASAN_OPTIONS}" VORNA_SIMD=${path}
      $<TARGET_FILE:${target}> "--gtest_filter=${filter}")
    set_tests_properties(${target}.${name} PROPERTIES LABELS "${target};simd-paths")
  endforeach()
endfunction()

# vorna_bench(<target> LINKS <libs...> [STARTS_RUNTIME]): a Google Benchmark binary of every
# .cpp here. CTest runs it once, briefly, so a broken benchmark shows up; the numbers come from
# running it by hand. STARTS_RUNTIME turns the leak check off as for vorna_test.
function(vorna_bench target)
  cmake_parse_arguments(arg "STARTS_RUNTIME" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${arg_LINKS} benchmark::benchmark vorna_build_options)
  vorna_batch(${target})
  if(arg_STARTS_RUNTIME)
    set(leaks 0)
  else()
    set(leaks 1)
  endif()
  add_test(NAME ${target}.smoke COMMAND ${target} --benchmark_min_time=0.001 --benchmark_repetitions=1)
  set_tests_properties(${target}.smoke PROPERTIES LABELS bench-smoke
    ENVIRONMENT "MONO_DEBUG=no-gdb-backtrace;EGL_PLATFORM=surfaceless;ASAN_OPTIONS=detect_leaks=${leaks}:${VORNA_ASAN_OPTIONS}")
endfunction()

# vorna_link_engine_classes(<target> [SCRIPTING]): classes register from static constructors in
# their own object files, so a program that must know every class links the libraries holding
# them whole. SCRIPTING adds the scripting host's classes (scripting manager, script
# assets). The libraries are those declared with vorna_library(... ENGINE_CLASSES), which the
# top level enters before any program.
function(vorna_link_engine_classes target)
  cmake_parse_arguments(arg "SCRIPTING" "" "" ${ARGN})
  get_property(libraries GLOBAL PROPERTY VORNA_CLASS_LIBRARIES)
  if(arg_SCRIPTING)
    list(APPEND libraries vorna_mono)
  endif()
  foreach(library ${libraries})
    if(TARGET ${library})
      # One option per library, ahead of the libraries: CMake drops repeated options, which
      # would leave later archives out, and the archive's other appearances then add nothing.
      target_link_options(${target} PRIVATE "LINKER:--whole-archive,$<TARGET_FILE:${library}>,--no-whole-archive")
      target_link_libraries(${target} PRIVATE ${library})
    endif()
  endforeach()
endfunction()

# vorna_engine_assembly_copy(<target> <managed-dir>): a target that copies the built engine
# assembly (and its symbols) into a C# test bundle's Managed folder.
function(vorna_engine_assembly_copy target managed_dir)
  get_property(engine_dll GLOBAL PROPERTY vorna_assembly_VornaEngine_FILE)
  add_custom_command(
    OUTPUT ${managed_dir}/VornaEngine.dll ${managed_dir}/VornaEngine.dll.mdb
    COMMAND ${CMAKE_COMMAND} -E make_directory ${managed_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${engine_dll} ${engine_dll}.mdb ${managed_dir}
    DEPENDS ${engine_dll} vorna_assembly_VornaEngine
    COMMENT "Copying VornaEngine.dll into ${managed_dir}"
    VERBATIM)
  add_custom_target(${target} DEPENDS ${managed_dir}/VornaEngine.dll)
endfunction()

# vorna_nunit_fixtures(<var> <dir>): the sorted, comma-separated NUnit fixtures of <dir>, one per
# <Fixture>Tests.cs file, for one CTest test per fixture.
function(vorna_nunit_fixtures var dir)
  file(GLOB fixture_files CONFIGURE_DEPENDS ${dir}/*Tests.cs)
  set(fixtures)
  foreach(fixture_file ${fixture_files})
    get_filename_component(fixture ${fixture_file} NAME_WE)
    list(APPEND fixtures ${fixture})
  endforeach()
  list(SORT fixtures)
  list(JOIN fixtures "," fixture_list)
  set(${var} "${fixture_list}" PARENT_SCOPE)
endfunction()

# The C# test framework of the installed NUnit (any 2.x version): its framework assembly, which
# test assemblies reference, and the console runner the C# test binaries run in-process.
file(GLOB vorna_nunit_framework_dirs /usr/lib/cli/nunit.framework-*)
find_file(VORNA_NUNIT_FRAMEWORK nunit.framework.dll PATHS ${vorna_nunit_framework_dirs} NO_DEFAULT_PATH REQUIRED)
find_file(VORNA_NUNIT_CONSOLE nunit-console.exe PATHS /usr/lib/nunit NO_DEFAULT_PATH REQUIRED)
