#!/usr/bin/env bash
# fuzz.sh <fuzz-build-dir> [seconds]: a bounded libFuzzer run of every fuzzer the tree built
# (bin/vorna_*_fuzz), each for the given seconds (default 60) on its seed corpus, as many at once
# as there are cores, with leak checks on. A fuzzer may keep extra libFuzzer flags in
# bin/<fuzzer>.flags (one that starts the scripting runtime turns leak checks off there). Fails when
# any fuzzer finds a crash, a leak or an input that runs 30 seconds; what it found is kept
# beside its log. The mutation seed is fixed (FUZZ_SEED, default 1) so a failure seen in CI
# replays here; give another seed to explore further.
set -euo pipefail
dir=$1
seconds=${2:-60}
mapfile -t fuzzers < <(find "$dir/bin" -maxdepth 1 -name 'vorna_*_fuzz' -type f | sort)
((${#fuzzers[@]})) || { echo "fuzz: no fuzzers in $dir/bin"; exit 1; }
run_one() {
  local fuzzer=$1 name flags=() seed=${FUZZ_SEED:-1}
  name=$(basename "$fuzzer")
  if [[ -f "$fuzzer.flags" ]]; then read -r -a flags <"$fuzzer.flags"; fi
  mkdir -p "$dir/corpus-run/$name" "$dir/fuzz-corpus/$name"
  local leaks=1
  [[ " ${flags[*]} " == *" -detect_leaks=0 "* ]] && leaks=0
  # The tests' environment: the audio device a loaded scene opens is the dummy one (probing the
  # real ones cost the scene fuzzer about 40% of each run), GL contexts need no display.
  if MONO_DEBUG=no-gdb-backtrace SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null EGL_PLATFORM=surfaceless \
    ASAN_OPTIONS=detect_leaks=$leaks:abort_on_error=0 "$fuzzer" -seed="$seed" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 -artifact_prefix="$dir/$name-" \
    "${flags[@]}" "$dir/corpus-run/$name" "$dir/fuzz-corpus/$name" \
    >"$dir/$name.log" 2>&1; then
    echo "fuzz $name: no crash in ${seconds}s ($(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/$name.log" | grep -o '[0-9]*$') runs)"
  else
    echo "fuzz $name: FAILED"; tail -n 40 "$dir/$name.log"; return 1
  fi
}
status=0
pids=()
for fuzzer in "${fuzzers[@]}"; do
  run_one "$fuzzer" & pids+=($!)
  if ((${#pids[@]} >= $(nproc))); then wait "${pids[0]}" || status=1; pids=("${pids[@]:1}"); fi
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status
