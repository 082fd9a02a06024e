#include "Classes/Vorna/PlayerModules.h"

#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Navigation/NavigationModule.h"

namespace
{
const EngineModuleRecord* const kPlayerModules[] = {
    &kAudioModule,
    &kNavigationModule,
};
} // namespace

std::span<const EngineModuleRecord* const> GetPlayerModules()
{
    return kPlayerModules;
}
