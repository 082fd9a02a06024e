#!/usr/bin/env bash
# Sets up the machine, then checks the tree as CI does, printing each stage's wall and CPU time and,
# as its last lines, a summary of every stage's wall time and the whole run's:
#   format   the C++ and C# sources against .clang-format;
#   layers   the includes and links between subsystem folders point one way (check-layers.py);
#   csharp   no public mutable static field or public delegate field in Managed/ outside the
#            check's allow-list (check-csharp.py);
#   size     no new file over 800 lines, function over 150 lines or repeat of six lines or more in
#            product code (check-size.py, against its baseline);
#   build    one tree (ci-tree.sh): clang, Checked (-O1, asserts on) with AddressSanitizer and
#            UndefinedBehaviorSanitizer, warnings as errors, the libraries instrumented for the
#            fuzzers, which it builds too; no benchmarks;
#   test     every test once in that tree;
#   syntax   every source, benchmarks and tools included, compiled on its own by g++ with
#            -fsyntax-only and warnings as errors (syntax-check.py);
#   fuzz     a bounded run of every fuzzer of that tree: about VORNA_FUZZ_BUDGET (default 240)
#            seconds in all, shared out over the cores, 15 to 60 seconds each.
# VORNA_SKIP_FUZZ=1 skips the fuzzing stage; VORNA_BUILD_ROOT (default: build) holds the trees.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
bash Tools/Setup/setup.sh
. Tools/Setup/env.sh
jobs=$(nproc)
trees=${VORNA_BUILD_ROOT:-build}
summary=()
started=$SECONDS

# stage <name> <command...>: runs the command and prints its wall time and the CPU time of all
# it ran.
stage() {
  local name=$1; shift
  local TIMEFORMAT="stage $name: wall %0Rs, cpu %0Us user + %0Ss sys"
  local begun=$SECONDS
  echo "stage $name: $*"
  time "$@"
  summary+=("$(printf '%-8s %5ds' "$name" $((SECONDS - begun)))")
}

stage format bash Tools/Setup/format.sh --check
stage layers python3 Tools/Setup/check-layers.py
stage csharp python3 Tools/Setup/check-csharp.py
stage size python3 Tools/Setup/check-size.py
stage build bash Tools/Setup/ci-tree.sh "$trees/ci"
stage test ctest --test-dir "$trees/ci" --output-on-failure -j"$jobs" --timeout 900
stage syntax python3 Tools/Setup/syntax-check.py "$trees/syntax" --jobs "$jobs"

if [[ "${VORNA_SKIP_FUZZ:-0}" != 1 ]]; then
  fuzzers=$(find "$trees/ci/bin" -maxdepth 1 -name 'vorna_*_fuzz' -type f | wc -l)
  seconds=$(( ${VORNA_FUZZ_BUDGET:-240} * jobs / (fuzzers > 0 ? fuzzers : 1) ))
  seconds=$(( seconds < 15 ? 15 : seconds > 60 ? 60 : seconds ))
  stage fuzz bash Tools/Setup/fuzz.sh "$trees/ci" "${VORNA_FUZZ_SECONDS:-$seconds}"
fi

echo "summary: $jobs cores"
printf 'summary: %s\n' "${summary[@]}"
printf 'summary: %-8s %5ds\n' all $((SECONDS - started))
