#include "Runtime/Objects/MessageDispatchTable.h"
#include "tests/Support/ObjectCoreTestEnvironment.h"

namespace
{
// The object core as start-up brings it up (which also makes the 2D world), with the message
// table built so components hear transform and layer changes.
class Physics2DTestEnvironment : public ObjectCoreTestEnvironment
{
  public:
    void SetUp() override
    {
        ObjectCoreTestEnvironment::SetUp();
        BuildMessageDispatchTable();
    }
};

const auto* const s_Physics2DTestEnvironment =
    ::testing::AddGlobalTestEnvironment(new Physics2DTestEnvironment());
} // namespace
