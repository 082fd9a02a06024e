/*
 * Registers an ObjectCoreTestEnvironment with GoogleTest during static initialisation.
 */
#include "tests/Support/ObjectCoreTestEnvironment.h"

namespace
{
const auto* const s_TextTestEnvironment =
    ::testing::AddGlobalTestEnvironment(new ObjectCoreTestEnvironment());
} // namespace
