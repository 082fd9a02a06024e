#include "tests/Support/PlayerTestEnvironment.h"
#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Objects/NativeClassRegistrars.h"
#include "Runtime/Objects/PlaceholderManagers.h"
#include "Runtime/Player/PlayerModule.h"
#include "Runtime/Player/PreloadData.h"

namespace
{
// The player's start-up, with the placeholder managers, the delayed-call manager and the preload data linked
// in so their registrars join the list and the manager table has every class; the player core's record
// installed.
const EngineModuleRecord* const kPlayerTestModules[] = {&kPlayerModule};

class PlayerTestsEnvironment : public PlayerTestEnvironment
{
  public:
    PlayerTestsEnvironment() : PlayerTestEnvironment(kPlayerTestModules) {}
    void SetUp() override
    {
        LinkPlaceholderManagerClasses();
        [[maybe_unused]] volatile NativeClassRegistrar link = &RegisterClass_DelayedCallManager;
        [[maybe_unused]] volatile NativeClassRegistrar linkPreloadData = &RegisterClass_PreloadData;
        PlayerTestEnvironment::SetUp();
    }
};

const auto* const s_PlayerEnvironment = ::testing::AddGlobalTestEnvironment(new PlayerTestsEnvironment());
} // namespace
