#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "tests/Support/ObjectCoreTestEnvironment.h"

namespace
{
// The object core with the animation module (the animator manager and its hooks), and the
// engine messages' handlers frozen afterwards.
class AnimatorTestEnvironment : public ObjectCoreTestEnvironment
{
  public:
    AnimatorTestEnvironment() : ObjectCoreTestEnvironment({&kAnimationModule}) {}
    void SetUp() override
    {
        ObjectCoreTestEnvironment::SetUp();
        CreateMessageDispatchTable();
        if (!GetMessageDispatchTable()->IsBuilt())
            BuildMessageDispatchTable();
    }
};

const auto* const s_AnimatorEnvironment = ::testing::AddGlobalTestEnvironment(new AnimatorTestEnvironment());
} // namespace
