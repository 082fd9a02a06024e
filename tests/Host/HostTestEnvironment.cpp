/*
 * Registers the player modules' environment with GoogleTest during static initialization, before
 * main.
 */
#include "Classes/Vorna/PlayerModules.h"
#include "tests/Support/PlayerTestEnvironment.h"

namespace
{
const auto* const s_HostEnvironment =
    ::testing::AddGlobalTestEnvironment(new PlayerTestEnvironment(GetPlayerModules()));
} // namespace
