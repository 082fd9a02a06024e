#!/usr/bin/env bash
# format.sh [--check]: applies .clang-format to every C++ and C# source of the work tree (tracked
# or new), or with --check names the files that differ from it and fails.
set -euo pipefail
cd "$(dirname "$0")/../.."
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' '*.cs')
# In batches over the cores: one process for every file takes a minute.
run() { printf '%s\0' "${files[@]}" | xargs -0 -n 40 -P "$(nproc)" clang-format "$@"; }
if [[ "${1:-}" != --check ]]; then
  run -i
  exit 0
fi
if ! out=$(run --dry-run -Werror 2>&1); then
  echo "format: these files differ from .clang-format (run bash Tools/Setup/format.sh):"
  grep -o '^[^:]*:[0-9]*:[0-9]*: error' <<<"$out" | cut -d: -f1 | sort -u
  exit 1
fi
