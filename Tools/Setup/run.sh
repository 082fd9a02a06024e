#!/usr/bin/env bash
# Sets up the machine, builds what the sample run needs into build/release and runs the player
# headless on the sample bundle for 520 frames, printing its log and writing every 20th frame and
# the last as PNG to build/release/Frames (frames 20-60 the lit first level, 80-300 the navigation
# level, 320-520 the terrain level; the README says what they show), with the timeline that taps the sample panel's first
# button at frame 30. Extra arguments go to the player.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
bash Tools/Setup/setup.sh
. Tools/Setup/env.sh
build=build/release
# Only what the run needs: the player, the sample bundle (with the data tools and the managed
# assemblies it is built with) and the game's bundles (the war and the game level the README
# runs after it); no tests, benchmarks or demos.
bash Tools/Setup/build.sh "$build" --target vorna-player --target vorna_sample_data \
  --target vorna_game_data --target vorna_game_flow_data -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Frames of an earlier run would mix with this run's.
rm -f "$build"/Frames/frame-*.png
exec "$build/bin/vorna-player" --bundle "$build" --home "$build/Home" --frames 520 \
  --frames-out "$build/Frames" --frames-every 20 --timeline Samples/Bundle/panel-timeline.txt "$@"
