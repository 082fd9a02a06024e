/*
 * Registers the test environment during static initialization; GoogleTest owns and deletes it.
 */
#include "tests/Support/ObjectCoreTestEnvironment.h"

namespace
{
const auto* const s_ObjectTestEnvironment =
    ::testing::AddGlobalTestEnvironment(new ObjectCoreTestEnvironment());
} // namespace
