#!/usr/bin/env bash
# Sets up the machine, builds the player and the game's bundles into build/release and plays the
# game's scripted session (Samples/Game/Timelines/session.timeline) headless: the splash, the title,
# the main menu, an alliance picked, the war started, a nation's panel, a build, a fire order, a
# salvo and the war's end on the results screen. Its log (the war's events, then
# "eventlog sha256=... end=won") goes to the console, every 20th frame and the last as PNG to
# build/release/Frames. The session starts from a fresh home whose help pages are all seen.
#
# run.sh --sample plays the engine sample instead: 520 frames of its three levels (frames 20-60 the
# lit first level, 80-300 the navigation level, 320-520 the terrain level; the README says what they
# show) with the timeline that works the sample panel. Extra arguments go to the player.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
sample=0
if [[ "${1:-}" == --sample ]]; then
  sample=1
  shift
fi
bash Tools/Setup/setup.sh
. Tools/Setup/env.sh
build=build/release
# Only what the run needs: the player, the game level's bundle and the AI war's (the README runs
# it after the session), and with --sample the sample bundle (with the data tools and the managed
# assemblies they are built with); no tests, benchmarks or demos.
targets=(--target vorna-player --target vorna_game_data --target vorna_game_flow_data)
if ((sample)); then
  targets+=(--target vorna_sample_data)
fi
bash Tools/Setup/build.sh "$build" "${targets[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Frames of an earlier run would mix with this run's.
rm -f "$build"/Frames/frame-*.png
if ((sample)); then
  exec "$build/bin/vorna-player" --bundle "$build" --home "$build/Home" --frames 520 \
    --frames-out "$build/Frames" --frames-every 20 --timeline Samples/Bundle/panel-timeline.txt "$@"
fi
# A home of the session's own, made anew: the war's result of an earlier run would change the
# opponents the menu offers, and unseen help pages would wait at the war's start.
home=$build/SessionHome
rm -rf "$home"
mkdir -p "$home/Library/Cloud"
{
  printf '{'
  for page in $(seq 0 18); do printf '"HelpPage%sUnseen": 0, ' "$page"; done
  printf '"Letters": ""}\n'
} >"$home/Library/Cloud/KeyValueStore.json"
exec "$build/bin/vorna-player" --bundle "$build/Game" --home "$home" --screen 480x320 --refresh-rate 10 \
  --random-seed 81 --timeline Samples/Game/Timelines/session.timeline --frames-out "$build/Frames" \
  --frames-every 20 "$@" seed=81
