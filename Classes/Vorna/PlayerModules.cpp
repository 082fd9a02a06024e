#include "Classes/Vorna/PlayerModules.h"

#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Navigation/NavigationModule.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "Runtime/Physics2D/Physics2DModule.h"

namespace
{
const EngineModuleRecord* const kPlayerModules[] = {
    &kAudioModule,
    &kNavigationModule,
    &kPhysicsModule,
    &kPhysics2DModule,
};
} // namespace

std::span<const EngineModuleRecord* const> GetPlayerModules()
{
    return kPlayerModules;
}
