#!/usr/bin/env bash
# regenerate-goldens.sh <build-dir>: runs the OpenGL ES device tests of a built tree with
# VORNA_UPDATE_GOLDENS set, which rewrites tests/GfxDevice/GLES20/Goldens/*.png from the frames
# Mesa draws. Look at every changed PNG (git status) before committing it.
set -euo pipefail
dir=${1:?usage: regenerate-goldens.sh <build-dir>}
cd "$dir/tests/GfxDevice"
EGL_PLATFORM=surfaceless VORNA_UPDATE_GOLDENS=1 "$dir/bin/vorna_gfxdevice_tests" --gtest_filter='GLES20DeviceTest.*'
