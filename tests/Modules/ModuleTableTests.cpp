#include "Runtime/Meshes/ModuleTable.h"

#include <gtest/gtest.h>

namespace
{
int s_ModuleTableTestCalls = 0;
int s_ModuleTableTestClasses = 0;

void CountModuleTestInternalCalls()
{
    ++s_ModuleTableTestCalls;
}

void RegisterModuleTestClasses()
{
    ++s_ModuleTableTestClasses;
}

// The physics module's own registration: its pair, with an internal-call function.
void RegisterPhysicsTestModule()
{
    ModuleRegistration registration;
    registration.registerClasses = &RegisterModuleTestClasses;
    registration.registerInternalCalls = &CountModuleTestInternalCalls;
    RegisterModule(registration);
}

// The audio module registers classes only.
void RegisterAudioTestModule()
{
    ModuleRegistration registration;
    registration.registerClasses = &RegisterModuleTestClasses;
    RegisterModule(registration);
}
} // namespace

TEST(ModuleTable, TheSevenModulesJoinOnceInTheirOrder)
{
    ResetModuleTable();
    SetEngineModuleRegistrar(kEngineModulePhysics, &RegisterPhysicsTestModule);
    SetEngineModuleRegistrar(kEngineModuleAudio, &RegisterAudioTestModule);
    s_ModuleTableTestCalls = 0;

    RegisterModuleInternalCalls();
    ASSERT_EQ(GetModuleCount(), kEngineModuleCount);
    EXPECT_EQ(s_ModuleTableTestCalls, 1);
    EXPECT_EQ(GetModule(kEngineModulePhysics).registerInternalCalls, &CountModuleTestInternalCalls);
    EXPECT_EQ(GetModule(kEngineModuleAudio).registerClasses, &RegisterModuleTestClasses);
    EXPECT_EQ(GetModule(kEngineModuleAudio).registerInternalCalls, nullptr); // skipped
    EXPECT_EQ(GetModule(kEngineModuleNavigation).registerClasses, nullptr);  // not in this build
    EXPECT_EQ(s_ModuleTableTestClasses, 0); // the table only keeps the class registrations

    // Again: the internal calls run again, the modules do not register twice.
    RegisterModuleInternalCalls();
    EXPECT_EQ(GetModuleCount(), kEngineModuleCount);
    EXPECT_EQ(s_ModuleTableTestCalls, 2);

    EXPECT_EQ(RegisterModule(ModuleRegistration()), 8);
    ResetModuleTable();
    EXPECT_EQ(GetModuleCount(), 0);
}
