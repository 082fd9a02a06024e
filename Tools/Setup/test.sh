#!/usr/bin/env bash
# Sets up the machine, builds and runs every test: once in the Checked build with warnings as
# errors, then again under AddressSanitizer and UndefinedBehaviorSanitizer in a second tree.
# VORNA_SKIP_SANITIZERS=1 skips the second run while developing.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
bash Tools/Setup/setup.sh
. Tools/Setup/env.sh
jobs=$(nproc)

bash Tools/Setup/build.sh build/checked -DCMAKE_BUILD_TYPE=Checked -DVORNA_WERROR=ON
(cd build/checked && ctest --output-on-failure -j"$jobs" --timeout 300)

if [[ "${VORNA_SKIP_SANITIZERS:-0}" != 1 ]]; then
  bash Tools/Setup/build.sh build/asan -DCMAKE_BUILD_TYPE=Debug -DVORNA_WERROR=ON \
    -DVORNA_SANITIZE=address,undefined -DCMAKE_CXX_FLAGS=-O1
  (cd build/asan && ctest --output-on-failure -j"$jobs" --timeout 600 -LE bench-smoke)
fi
