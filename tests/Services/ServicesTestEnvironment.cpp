/*
 * Registers an environment during static initialization, so googletest runs its SetUp before the
 * first test and later deletes the object itself.
 */
#include "Runtime/Services/KeyNames.h"
#include "tests/Support/ObjectCoreTestEnvironment.h"

namespace
{
// The object core, and the key-name table.
class ServicesTestEnvironment : public ObjectCoreTestEnvironment
{
  public:
    void SetUp() override
    {
        ObjectCoreTestEnvironment::SetUp();
        InitKeyNames();
    }
};

const auto* const s_ServicesEnvironment = ::testing::AddGlobalTestEnvironment(new ServicesTestEnvironment());
} // namespace
