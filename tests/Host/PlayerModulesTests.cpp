// The player's modules join at start-up in one fixed sequence: the order the program installed
// them in before they had records (its own seams first, audio last, then the navigation, physics
// and 2D physics steps their classes' initialisation took), and the module table's order.
#include "Classes/Vorna/PlayerModules.h"
#include "Runtime/Modules/ModuleInstaller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(PlayerModules, JoinInTheStartUpOrder)
{
    ModuleInstaller installer;
    installer.Install(GetPlayerModules());
    EXPECT_EQ(installer.GetSteps(),
              (std::vector<std::string>{
                  "audio: table 5",         "audio: undo",
                  "audio: AudioModule",     "audio: IAudio",
                  "navigation: table 0",    "navigation: hook 11",
                  "physics: table 2",       "physics: PhysicsMeshCooker",
                  "physics: IMeshPhysics",  "physics: PhysicsModule",
                  "physics: IPhysics",      "physics: hook 4",
                  "physics: hook 6",        "physics: hook 5",
                  "physics: hook 8",        "physics: hook 7",
                  "2D physics: table 4",    "2D physics: (anonymous namespace)::Physics2DModuleAnswers",
                  "2D physics: IPhysics2D", "2D physics: hook 9",
                  "2D physics: hook 10",
              }));
}

// The host binary starts the engine with the player's modules: each brought its pair to its place
// in the table, the others an empty one.
TEST(PlayerModules, TheModuleTableListsTheSevenInItsOrder)
{
    ASSERT_EQ(GetModuleCount(), kEngineModuleCount);
    struct Row
    {
        EngineModule module;
        bool installed;
    };
    for (const Row& row : {Row{kEngineModuleNavigation, true}, Row{kEngineModuleLegacyAnimation, false},
                           Row{kEngineModulePhysics, true}, Row{kEngineModuleTerrain, false},
                           Row{kEngineModulePhysics2D, true}, Row{kEngineModuleAudio, true},
                           Row{kEngineModuleUICanvas, false}})
    {
        SCOPED_TRACE(row.module);
        EXPECT_EQ(GetModule(row.module).registerClasses != nullptr, row.installed);
        EXPECT_EQ(GetModule(row.module).registerInternalCalls, nullptr);
    }
}
