#include "tests/Support/ObjectCoreTestEnvironment.h"

namespace
{
const auto* const s_PhysicsTestEnvironment =
    ::testing::AddGlobalTestEnvironment(new ObjectCoreTestEnvironment());
} // namespace
