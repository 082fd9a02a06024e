#!/usr/bin/env bash
# build.sh <build-dir> [--target T]... [cmake options...]: configures and builds one tree with
# Ninja, the whole tree or just the targets named. A tree is configured again, from a fresh
# cache, whenever the options given differ from those it was configured with, so a reused tree
# never keeps old options.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
dir=$1; shift
target=()
while [[ "${1:-}" == --target ]]; do target+=(--target "$2"); shift 2; done
wanted=$(printf '%s\n' "CC=${CC:-}" "CXX=${CXX:-}" "$@")
stamp="$dir/.vorna-configure-options"
if [[ ! -f "$dir/build.ninja" || ! -f "$stamp" || "$(cat "$stamp")" != "$wanted" ]]; then
  # The stamp goes first: a configure that fails must not leave the old options looking current.
  rm -rf "$stamp" "$dir/CMakeCache.txt" "$dir/CMakeFiles"
  cmake -S "$root" -B "$dir" -G Ninja -Wno-dev "$@" >/dev/null
  printf '%s' "$wanted" >"$stamp"
fi
cmake --build "$dir" "${target[@]}"
