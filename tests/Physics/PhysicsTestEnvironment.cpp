#include "Runtime/Objects/MessageDispatchTable.h"
#include "tests/Support/ObjectCoreTestEnvironment.h"

namespace
{
// The object core as start-up brings it up, with the message table built so components hear
// transform and layer changes.
class PhysicsTestEnvironment : public ObjectCoreTestEnvironment
{
  public:
    void SetUp() override
    {
        ObjectCoreTestEnvironment::SetUp();
        BuildMessageDispatchTable();
    }
};

const auto* const s_PhysicsTestEnvironment =
    ::testing::AddGlobalTestEnvironment(new PhysicsTestEnvironment());
} // namespace
