#include "tests/Support/ObjectCoreTestEnvironment.h"

namespace
{
const auto* const s_NetPeerEnvironment = ::testing::AddGlobalTestEnvironment(new ObjectCoreTestEnvironment());
}
