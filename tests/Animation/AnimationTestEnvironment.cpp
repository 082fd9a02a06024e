#include "Runtime/Objects/MessageDispatchTable.h"
#include "tests/Support/ObjectCoreTestEnvironment.h"

namespace
{
// Start-up as the player does it, with the engine messages' handlers frozen afterwards.
class AnimationTestEnvironment : public ObjectCoreTestEnvironment
{
  public:
    void SetUp() override
    {
        ObjectCoreTestEnvironment::SetUp();
        CreateMessageDispatchTable();
        if (!GetMessageDispatchTable()->IsBuilt())
            BuildMessageDispatchTable();
    }
};

const auto* const s_AnimationEnvironment =
    ::testing::AddGlobalTestEnvironment(new AnimationTestEnvironment());
} // namespace
