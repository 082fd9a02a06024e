#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "tests/Support/ObjectCoreTestEnvironment.h"

namespace
{
// Start-up as the player does it, with the animation module installed and the engine messages'
// handlers frozen afterwards.
class AnimationTestEnvironment : public ObjectCoreTestEnvironment
{
  public:
    AnimationTestEnvironment() : ObjectCoreTestEnvironment({&kAnimationModule}) {}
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
