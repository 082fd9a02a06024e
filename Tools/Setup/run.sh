#!/usr/bin/env bash
# Sets up the machine, builds the Release tree and runs the main program headless.
# Extra arguments go to the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
bash Tools/Setup/setup.sh
. Tools/Setup/env.sh
bash Tools/Setup/build.sh build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
exec build/release/bin/vorna-demo "$@"
