#!/usr/bin/env bash
# Sets up the machine, builds the Release tree with its data bundle and runs the player headless
# for a few hundred frames, printing its log and writing every 20th frame as PNG to
# <build>/Frames (frames 20 and 40 show the lit first level; the second level follows at frame
# 60), and the timeline that taps the sample panel's first button at frame 30. Extra arguments go
# to the player.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
bash Tools/Setup/setup.sh
. Tools/Setup/env.sh
build=build/release
bash Tools/Setup/build.sh "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The sample bundle the build makes in <build>/Data; until there is one, the player tests' own.
bundle="$build"
if [[ ! -f "$bundle/Data/mainData" ]]; then
  bundle="$build/player-bundle"
  "$build/bin/vorna-bundle" tests/Host/Fixtures/bundle.json -o "$bundle/Data"
fi
exec "$build/bin/vorna-player" --bundle "$bundle" --home "$build/Home" --frames 300 \
  --frames-out "$build/Frames" --frames-every 20 --timeline Samples/Bundle/panel-timeline.txt "$@"
