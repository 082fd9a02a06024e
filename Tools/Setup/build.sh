#!/usr/bin/env bash
# build.sh <build-dir> [cmake options...]: configures (once) and builds one tree with Ninja.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
dir=$1; shift
if [[ ! -f "$dir/build.ninja" ]]; then
  cmake -S "$root" -B "$dir" -G Ninja -Wno-dev "$@" >/dev/null
fi
cmake --build "$dir"
