#include "Runtime/Modules/ModuleTable.h"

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
} // namespace

TEST(ModuleTable, TheSevenModulesJoinOnceInTheirOrder)
{
    ResetModuleTable();
    // Physics brings an internal-call function, audio classes only.
    SetEngineModuleRegistration(kEngineModulePhysics,
                                {&RegisterModuleTestClasses, &CountModuleTestInternalCalls});
    SetEngineModuleRegistration(kEngineModuleAudio, {&RegisterModuleTestClasses, nullptr});
    s_ModuleTableTestCalls = 0;
    s_ModuleTableTestClasses = 0;

    RegisterModuleInternalCalls();
    ASSERT_EQ(GetModuleCount(), kEngineModuleCount);
    EXPECT_EQ(s_ModuleTableTestCalls, 1);
    EXPECT_EQ(GetModule(kEngineModulePhysics).registerInternalCalls, &CountModuleTestInternalCalls);
    EXPECT_EQ(GetModule(kEngineModuleAudio).registerClasses, &RegisterModuleTestClasses);
    EXPECT_EQ(GetModule(kEngineModuleAudio).registerInternalCalls, nullptr); // skipped
    EXPECT_EQ(GetModule(kEngineModuleNavigation).registerClasses, nullptr);  // not installed
    EXPECT_EQ(s_ModuleTableTestClasses, 0); // the internal calls do not register classes

    // Again: the internal calls run again, the modules do not register twice.
    RegisterModuleInternalCalls();
    EXPECT_EQ(GetModuleCount(), kEngineModuleCount);
    EXPECT_EQ(s_ModuleTableTestCalls, 2);
    // The class registrations run in table order, each present one once.
    RegisterModuleClasses();
    EXPECT_EQ(GetModuleCount(), kEngineModuleCount);
    EXPECT_EQ(s_ModuleTableTestClasses, 2);

    EXPECT_EQ(RegisterModule(ModuleRegistration()), 8);
    ResetModuleTable();
    EXPECT_EQ(GetModuleCount(), 0);
    // The pairs went with the table.
    RegisterAllModules();
    EXPECT_EQ(GetModule(kEngineModulePhysics).registerClasses, nullptr);
    ResetModuleTable();
}
