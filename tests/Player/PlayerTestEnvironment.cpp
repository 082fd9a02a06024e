#include "tests/Support/PlayerTestEnvironment.h"
#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Objects/NativeClassRegistrars.h"
#include "Runtime/Objects/PlaceholderManagers.h"

namespace
{
// The player's start-up, with the placeholder managers and the delayed-call manager linked in so
// their registrars join the list and the manager table has every class.
class PlayerTestsEnvironment : public PlayerTestEnvironment
{
  public:
    void SetUp() override
    {
        LinkPlaceholderManagerClasses();
        [[maybe_unused]] volatile NativeClassRegistrar link = &RegisterClass_DelayedCallManager;
        PlayerTestEnvironment::SetUp();
    }
};

const auto* const s_PlayerEnvironment = ::testing::AddGlobalTestEnvironment(new PlayerTestsEnvironment());
} // namespace
