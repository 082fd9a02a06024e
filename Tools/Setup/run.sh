#!/usr/bin/env bash
# Sets up the machine, builds the player and the game's bundles into build/release and plays the
# game's scripted session (Samples/Game/Timelines/globe-war.timeline) headless: the splash, the
# title, the help pages, the main menu, Alliance2 picked, its briefing, the war started on the
# whole globe against two computer players, and the player's orders through the radial menus and
# the salvo button (fire orders, builds, invasions, research, camera turns) until the opponents'
# nations have fallen, and the results counted up. Its log (the war's events, then "eventlog sha256=...
# end=won") goes to the console, every 20th frame and the last as PNG to build/release/Frames.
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
# Only what the run needs: the player, the game level's bundle, the AI war's and the small
# world's (the README runs them after the session), and with --sample the sample bundle (with the data tools and the managed
# assemblies they are built with); no tests, benchmarks or demos.
targets=(--target vorna-player --target vorna_game_data --target vorna_game_flow_data --target vorna_game_small_world_data)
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
# The timeline carries the options it was written for (480 x 320, 10 frames a second, its seeds).
# It plays from a new player's home: the wars an earlier run won unlock alliances, and the
# computer players are drawn from the unlocked ones.
home="$build/Game/SessionHome"
rm -rf "$home"
exec "$build/bin/vorna-player" --bundle "$build/Game" --home "$home" --timeline Samples/Game/Timelines/globe-war.timeline \
  --frames-out "$build/Frames" --frames-every 20 "$@"
