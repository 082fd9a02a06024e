#!/usr/bin/env bash
# Sets up the machine, builds and runs every test: once in the Checked build with warnings as
# errors, then a bounded fuzzing run (clang), then every test again under AddressSanitizer and
# UndefinedBehaviorSanitizer in a second tree.
# VORNA_SKIP_FUZZ=1 and VORNA_SKIP_SANITIZERS=1 skip those steps while developing.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
bash Tools/Setup/setup.sh
. Tools/Setup/env.sh
jobs=$(nproc)

bash Tools/Setup/build.sh build/checked -DCMAKE_BUILD_TYPE=Checked -DVORNA_WERROR=ON
(cd build/checked && ctest --output-on-failure -j"$jobs" --timeout 300)

# A bounded libFuzzer run over opening serialized files from memory and reading every object.
if [[ "${VORNA_SKIP_FUZZ:-0}" != 1 ]] && command -v clang++ >/dev/null; then
  CC=clang CXX=clang++ bash Tools/Setup/build.sh build/fuzz --target vorna_serialize_fuzz \
    -DCMAKE_BUILD_TYPE=Debug -DVORNA_FUZZ=ON -DVORNA_SANITIZE=address,undefined \
    "-DCMAKE_CXX_FLAGS=-O1 -fsanitize=fuzzer-no-link"
  mkdir -p build/fuzz/corpus-run
  build/fuzz/bin/vorna_serialize_fuzz -max_total_time="${VORNA_FUZZ_SECONDS:-60}" -print_final_stats=1 \
    build/fuzz/corpus-run build/fuzz/fuzz-corpus/serialized-file 2>&1 | tail -n 12
fi

if [[ "${VORNA_SKIP_SANITIZERS:-0}" != 1 ]]; then
  bash Tools/Setup/build.sh build/asan -DCMAKE_BUILD_TYPE=Debug -DVORNA_WERROR=ON \
    -DVORNA_SANITIZE=address,undefined -DCMAKE_CXX_FLAGS=-O1
  (cd build/asan && ctest --output-on-failure -j"$jobs" --timeout 600 -LE bench-smoke)
fi
