#!/usr/bin/env bash
# regenerate-goldens.sh <build-dir>: runs the tests of a built tree that draw through the OpenGL ES
# device with VORNA_UPDATE_GOLDENS set, which rewrites their Goldens/*.png (tests/GfxDevice/GLES20,
# tests/Textures, tests/Audio, tests/Camera, tests/Particles, tests/GUI, tests/IMGUI, tests/Host,
# tests/Lines/Player, tests/Pooled/Scene, tests/Game/Assertions, tests/TerrainRendering,
# tests/PhysicsRendering, tests/Game/Flow, tests/Game/Globe, tests/Game/Toolkit2D/Player,
# tests/ManagedServices/Player) from the frames, the gesture traces (tests/Game/Gestures/Player)
# Mesa draws, and the render loops', the sample level's, the pooled scene's and the legacy
# animation timeline's text goldens. Look at every changed PNG (git status) before committing it.
set -euo pipefail
dir=${1:?usage: regenerate-goldens.sh <build-dir>}
# The environment each binary's tests get under CTest comes first.
run() {
  (cd "$dir/tests/$2" && env EGL_PLATFORM=surfaceless VORNA_UPDATE_GOLDENS=1 $( [[ $1 == - ]] || echo "$1" ) "$dir/bin/$3" --gtest_filter="$4")
}
run MESA_GLES_VERSION_OVERRIDE=2.0 GfxDevice vorna_gfxdevice_tests 'GLES20DeviceTest.*'
run - Textures vorna_textures_tests 'RenderTextureGLES20Test.*'
run MESA_GLES_VERSION_OVERRIDE=2.0 Audio vorna_audio_tests 'WebCamTextureRendering.*'
run MESA_GLES_VERSION_OVERRIDE=2.0 Camera vorna_camera_tests 'ImageFiltersGLES20Test.*:HaloFlareGoldenTest.*:RenderLoop*:PrePassRenderLoop*:PrePassDepthTest.*:TextRendering*:ShadowRendering*:ShaderRenderServices*'
run MESA_GLES_VERSION_OVERRIDE=2.0 Particles vorna_particles_tests 'ParticleRendering*'
run MESA_GLES_VERSION_OVERRIDE=2.0 GUI vorna_gui_tests 'GUIRendering*:CanvasRendering*'
run MESA_GLES_VERSION_OVERRIDE=2.0 IMGUI vorna_imgui_tests 'IMGUIRendering*'
run - Host vorna_host_tests 'GLES20DeviceTest.Splash*:GLES20DeviceTest.MovieView*:ScreenshotTest.*:PlayerRendering.*:RenderingSurfaceTest.*'
run - Lines/Player vorna_lines_player_tests 'LinesPlayerTest.*'
run - Pooled/Scene vorna_pooled_scene_tests 'OrvoScene.*'
run - Game/Assertions vorna_assertions_tests 'AssertionLevels.TheFailureBoard*'
run - Game/Toolkit2D/Player vorna_toolkit2d_player_tests 'SpritesPlayerTest.*:TextPlayerTest.*:TileMapPlayerTest.*:BatchPlayerTest.*:DemosPlayerTest.*:HopPlayerTest.*:DemoLevelsPlayerTest.*'
run - Game/Flow vorna_game_flow_tests 'GameLevelTest.*:GameContentTest.*:GameSessionTest.*:GlobeDragTest.*:GameLevelLayoutTest.*:GameLevelResetTest.*:GameSoundTest.TheTour*'
run - Game/Globe vorna_game_globe_tests 'GlobePlayerTest.*:GlobeNationsPlayerTest.*:GlobeFlightPlayerTest.*'
run - Game/Gestures/Player vorna_gestures_player_tests 'GesturesPlayer.*'
run - Animation vorna_animation_tests 'LegacyTimeline*'
run MESA_GLES_VERSION_OVERRIDE=2.0 TerrainRendering vorna_terrain_rendering_tests 'TerrainRendering*:TreeRendering*:DetailRendering*'
run MESA_GLES_VERSION_OVERRIDE=2.0 PhysicsRendering vorna_physics_rendering_tests 'ClothRendering*'
run - ManagedServices/Player vorna_managed_services_player_tests 'DemoScreensPlayer.*:SocialDemoScreensPlayer.*'
