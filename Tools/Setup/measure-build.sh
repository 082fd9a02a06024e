#!/usr/bin/env bash
# measure-build.sh [--cores N | --cpus LIST] [--rev REV]: what CI pays for the tree at REV (default
# HEAD) from nothing: clones it into a scratch folder, runs the README's test command there with
# the compiler cache off and pinned to N cores (default 2, the first ones) or to the cpus LIST
# (for example 6,7, to stay clear of other work), and prints each stage's wall and CPU time,
# the whole run's, the lines of C++ and the build stages' CPU seconds per thousand lines. The whole
# log is kept as /tmp/vorna-measure-<rev>.log.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cores=2
cpus=
rev=HEAD
while (($#)); do
  case $1 in
    --cores) cores=$2; shift 2 ;;
    --cpus) cpus=$2; cores=$(tr ',' '\n' <<<"$2" | grep -c .); shift 2 ;;
    --rev) rev=$2; shift 2 ;;
    *) echo "usage: measure-build.sh [--cores N | --cpus LIST] [--rev REV]" >&2; exit 2 ;;
  esac
done
scratch=$(mktemp -d /tmp/vorna-measure.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
git -C "$root" worktree add --quiet --detach "$scratch/tree" "$rev"
trap 'git -C "$root" worktree remove --force "$scratch/tree"; rm -rf "$scratch"' EXIT

lines=$(cd "$scratch/tree" && git ls-files -- '*.cpp' '*.h' | xargs cat | wc -l)
[[ -n $cpus ]] || cpus=$(seq -s, 0 $((cores - 1)))
echo "measure: $(git -C "$root" rev-parse --short "$rev"), $lines lines of C++, cores $cpus, compiler cache off"
TIMEFORMAT="run: wall %0Rs, cpu %0Us user + %0Ss sys"
keep=/tmp/vorna-measure-$(git -C "$root" rev-parse --short "$rev").log
time (cd "$scratch/tree" && CCACHE_DISABLE=1 CI=true taskset -c "$cpus" bash .ci/run) 2>&1 | tee "$keep" |
  grep -E '^(stage [a-z]+: wall|fuzz |summary: |syntax: [0-9]|run: |FAILED)' || true
# The compile stages' cost per thousand lines, and what twice and five times the code would cost on
# these cores (compiles and tests grow with the code, the fuzzers' time is fixed).
awk -v lines="$lines" -v cores="$cores" '
  /^stage (build|syntax): wall/ { gsub(/s/, "", $6); gsub(/s/, "", $9); cpu += $6 + $9 }
  /^stage (test|fuzz): wall/ { gsub(/s/, "", $4); if ($2 == "test:") test = $4; else fuzz = $4 }
  END { if (cpu) printf "build cpu: %ds, %.1f s per thousand lines; at twice the code on %d cores: about %d min, at five times about %d min\n",
          cpu, cpu * 1000 / lines, cores, (2 * cpu / cores + 2 * test + fuzz) / 60, (5 * cpu / cores + 5 * test + fuzz) / 60 }' "$keep"
