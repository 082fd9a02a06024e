/*
 * Installs the particle module through the module installer, runs one update without a time
 * manager and checks that the earlier IParticles object is back once the installer is gone.
 */
#include "Runtime/Modules/IParticles.h"
#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Particles/ParticlesModule.h"
#include "tests/Particles/ParticleTestFixture.h"

#include <string>
#include <vector>

TEST_F(ParticleSystemTest, TheRecordInstallsTheParticleUpdateAndPutsTheNullFormBack)
{
    IParticles& before = GetParticles();
    {
        // Lives only in this inner block, so its destructor has undone the installation before the
        // last check.
        ModuleInstaller installer;
        installer.Install(kParticlesModule);
        EXPECT_EQ(installer.GetSteps(),
                  (std::vector<std::string>{"particles: ParticlesModule", "particles: IParticles"}));
        ASSERT_NE(dynamic_cast<ParticlesModule*>(&GetParticles()), nullptr);
        // Without a time manager the frame has no delta time: nothing moves.
        ParticleSystem& system = MakeSystem();
        GetParticles().BeginUpdate();
        GetParticles().EndUpdate();
        EXPECT_EQ(system.GetState().loopTime, 0.0f);
    }
    EXPECT_EQ(&GetParticles(), &before);
}
