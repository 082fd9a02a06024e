#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "tests/Support/ObjectCoreTestEnvironment.h"

namespace
{
// The object core as start-up brings it up (which also makes the 2D world) with the 2D physics
// module installed, and the message table built so components hear transform and layer changes.
class Physics2DTestEnvironment : public ObjectCoreTestEnvironment
{
  public:
    Physics2DTestEnvironment() : ObjectCoreTestEnvironment({&kPhysics2DModule}) {}
    void SetUp() override
    {
        ObjectCoreTestEnvironment::SetUp();
        BuildMessageDispatchTable();
    }
};

const auto* const s_Physics2DTestEnvironment =
    ::testing::AddGlobalTestEnvironment(new Physics2DTestEnvironment());
} // namespace
