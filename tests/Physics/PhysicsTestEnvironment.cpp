#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "tests/Support/ObjectCoreTestEnvironment.h"

namespace
{
// The object core as start-up brings it up with the physics module installed, and the message
// table built so components hear transform and layer changes.
class PhysicsTestEnvironment : public ObjectCoreTestEnvironment
{
  public:
    PhysicsTestEnvironment() : ObjectCoreTestEnvironment({&kPhysicsModule}) {}
    void SetUp() override
    {
        ObjectCoreTestEnvironment::SetUp();
        BuildMessageDispatchTable();
    }
};

const auto* const s_PhysicsTestEnvironment =
    ::testing::AddGlobalTestEnvironment(new PhysicsTestEnvironment());
} // namespace
