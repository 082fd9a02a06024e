/*
 * Adds the object core's environment to GoogleTest during static initialization.
 */
#include "tests/Support/ObjectCoreTestEnvironment.h"

namespace
{
const auto* const s_PersistenceTestEnvironment =
    ::testing::AddGlobalTestEnvironment(new ObjectCoreTestEnvironment());
} // namespace
