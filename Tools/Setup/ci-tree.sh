#!/usr/bin/env bash
# ci-tree.sh <build-dir> [--target T]... [cmake options...]: configures and builds the one tree CI
# tests in: clang; Checked (asserts on) at -O1 with AddressSanitizer and UndefinedBehaviorSanitizer,
# warnings as errors and line tables; every library instrumented for the fuzzers, which it builds
# too; the tests' own sources unoptimised; no benchmarks or programs that no test runs. Options
# given after the targets come first (-DVORNA_PCH=OFF lets trees of two clones share the compiler
# cache).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=$1; shift
CC=clang CXX=clang++ exec bash "$here/build.sh" "$dir" "$@" -DCMAKE_BUILD_TYPE=Checked -DVORNA_WERROR=ON \
  -DVORNA_SANITIZE=address,undefined -DVORNA_DEBUG_INFO=lines -DVORNA_CHECKED_OPTIMIZE=-O1 -DVORNA_FUZZ=ON \
  -DVORNA_TEST_OPTIMIZE=-O0 -DVORNA_EXTRAS=OFF
