#!/usr/bin/env bash
# build.sh <build-dir> [--target T] [cmake options...]: configures (once) and builds one tree
# with Ninja, the whole tree or just T.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
dir=$1; shift
target=()
if [[ "${1:-}" == --target ]]; then target=(--target "$2"); shift 2; fi
if [[ ! -f "$dir/build.ninja" ]]; then
  cmake -S "$root" -B "$dir" -G Ninja -Wno-dev "$@" >/dev/null
fi
cmake --build "$dir" "${target[@]}"
