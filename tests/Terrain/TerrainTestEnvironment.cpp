#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "Runtime/Terrain/TerrainModule.h"
#include "tests/Support/ObjectCoreTestEnvironment.h"

namespace
{
// The object core as start-up brings it up with the physics and terrain modules installed, and
// the message table built so colliders hear transform and terrain changes.
class TerrainTestEnvironment : public ObjectCoreTestEnvironment
{
  public:
    TerrainTestEnvironment() : ObjectCoreTestEnvironment({&kPhysicsModule, &kTerrainModule}) {}
    void SetUp() override
    {
        ObjectCoreTestEnvironment::SetUp();
        BuildMessageDispatchTable();
    }
};

const auto* const s_TerrainTestEnvironment =
    ::testing::AddGlobalTestEnvironment(new TerrainTestEnvironment());
} // namespace
