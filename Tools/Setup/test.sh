#!/usr/bin/env bash
# Sets up the machine, then checks the tree as CI does, printing each stage's wall and CPU time:
#   format   the C++ sources against .clang-format;
#   layers   the includes and links between subsystem folders point one way (check-layers.py);
#   build    one tree: Checked (optimised at -O1, asserts on) with AddressSanitizer and
#            UndefinedBehaviorSanitizer, warnings as errors, line-table debug information;
#   test     every test once in that tree;
#   fuzz     the fuzzing targets only, built with clang from sources compiled one by one (so each
#            of the libraries they link is checked to compile on its own), then a bounded run.
# VORNA_SKIP_FUZZ=1 skips the fuzzing stage; VORNA_BUILD_ROOT (default: build) holds the trees.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
bash Tools/Setup/setup.sh
. Tools/Setup/env.sh
jobs=$(nproc)
trees=${VORNA_BUILD_ROOT:-build}

# stage <name> <command...>: runs the command and prints its wall time and the CPU time of all
# it ran.
stage() {
  local name=$1; shift
  local TIMEFORMAT="stage $name: wall %0Rs, cpu %0Us user + %0Ss sys"
  echo "stage $name: $*"
  time "$@"
}

stage format bash Tools/Setup/format.sh --check
stage layers python3 Tools/Setup/check-layers.py

stage build bash Tools/Setup/build.sh "$trees/ci" -DCMAKE_BUILD_TYPE=Checked -DVORNA_WERROR=ON \
  -DVORNA_SANITIZE=address,undefined -DVORNA_DEBUG_INFO=lines -DVORNA_CHECKED_OPTIMIZE=-O1
stage test ctest --test-dir "$trees/ci" --output-on-failure -j"$jobs" --timeout 600

fuzz() {
  CC=clang CXX=clang++ bash Tools/Setup/build.sh "$trees/fuzz" --target vorna_fuzz_targets \
    -DCMAKE_BUILD_TYPE=Debug -DVORNA_FUZZ=ON -DVORNA_BATCH=OFF -DVORNA_PCH=OFF -DVORNA_DEBUG_INFO=lines \
    -DVORNA_SANITIZE=address,undefined "-DCMAKE_CXX_FLAGS=-O1 -fsanitize=fuzzer-no-link"
  bash Tools/Setup/fuzz.sh "$trees/fuzz" "${VORNA_FUZZ_SECONDS:-60}"
}
if [[ "${VORNA_SKIP_FUZZ:-0}" != 1 ]] && command -v clang++ >/dev/null; then
  stage fuzz fuzz
fi
