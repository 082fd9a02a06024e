/*
 * Checks the global pointer slots through which engine modules are reached: they start out null,
 * keep the pointer set last, and their setters return the previous one.
 */
#include "Runtime/Modules/EngineModuleInterfaces.h"

#include <gtest/gtest.h>

TEST(EngineModuleInterfaces, SlotsAreEmptyUntilSetAndKeepTheLastPointer)
{
    EXPECT_EQ(GetIPhysics(), nullptr);
    EXPECT_EQ(GetIRaycast(), nullptr);
    EXPECT_EQ(GetITerrainManager(), nullptr);
    EXPECT_EQ(GetIAudio(), nullptr);
    EXPECT_EQ(GetICloth(), nullptr);
    EXPECT_EQ(GetIPhysics2D(), nullptr);
    EXPECT_EQ(GetIAnimation(), nullptr);
    EXPECT_EQ(GetIAnimationStateNetworkProvider(), nullptr);

    // Plain integers stand in for managers, as the pointers are only compared and never
    // dereferenced.
    int first = 0, second = 0;
    SetITerrainManager(reinterpret_cast<ITerrainManager*>(&first));
    SetITerrainManager(reinterpret_cast<ITerrainManager*>(&second));
    EXPECT_EQ(GetITerrainManager(), reinterpret_cast<ITerrainManager*>(&second));
    // The slot outlives the test, and the next one expects null from its first set.
    SetITerrainManager(nullptr);
}

TEST(EngineModuleInterfaces, SettersHandBackTheImplementationTheyReplace)
{
    int first = 0, second = 0;
    ITerrainManager* const firstManager = reinterpret_cast<ITerrainManager*>(&first);
    ITerrainManager* const secondManager = reinterpret_cast<ITerrainManager*>(&second);
    EXPECT_EQ(SetITerrainManager(firstManager), nullptr);
    EXPECT_EQ(SetITerrainManager(secondManager), firstManager);
    EXPECT_EQ(SetITerrainManager(nullptr), secondManager);
    EXPECT_EQ(GetITerrainManager(), nullptr);
}
