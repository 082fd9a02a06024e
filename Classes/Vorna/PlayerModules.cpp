/*
 * Keeps the player's engine modules as one constant list of record addresses and hands it out as a
 * read-only view.
 */
#include "Classes/Vorna/PlayerModules.h"

#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Bindings/ScriptingModule.h"
#include "Runtime/Camera/CameraModule.h"
#include "Runtime/GUI/Canvas/UICanvasModule.h"
#include "Runtime/IMGUI/GUIModule.h"
#include "Runtime/Navigation/NavigationModule.h"
#include "Runtime/Objects/ObjectsModule.h"
#include "Runtime/Particles/ParticlesModule.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Player/PlayerModule.h"
#include "Runtime/Shaders/ShadersModule.h"
#include "Runtime/Terrain/TerrainModule.h"
#include "Runtime/Text/TextModule.h"
#include "Runtime/Textures/TexturesModule.h"

namespace
{
// A new module needs its header above and an entry here, and its position is its place in the view
// callers walk. The entries are constant addresses, so the list is ready before any dynamic
// initialisation.
const EngineModuleRecord* const kPlayerModules[] = {
    &kPlayerModule,     &kObjectsModule,   &kScriptingModule, &kTexturesModule,
    &kCameraModule,     &kShadersModule,   &kTextModule,      &kAudioModule,
    &kNavigationModule, &kPhysicsModule,   &kTerrainModule,   &kPhysics2DModule,
    &kAnimationModule,  &kParticlesModule, &kGUIModule,       &kUICanvasModule,
};
} // namespace

// The view takes its length from the array and stays valid for the whole run.
std::span<const EngineModuleRecord* const> GetPlayerModules()
{
    return kPlayerModules;
}
