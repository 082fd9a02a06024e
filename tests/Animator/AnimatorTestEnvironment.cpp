#include "tests/Support/ObjectCoreTestEnvironment.h"

namespace
{
const auto* const s_AnimatorEnvironment =
    ::testing::AddGlobalTestEnvironment(new ObjectCoreTestEnvironment());
} // namespace
