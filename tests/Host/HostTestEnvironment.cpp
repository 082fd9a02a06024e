#include "tests/Support/PlayerTestEnvironment.h"

namespace
{
const auto* const s_HostEnvironment = ::testing::AddGlobalTestEnvironment(new PlayerTestEnvironment());
} // namespace
