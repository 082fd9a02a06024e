/*
 * Installs small recording modules through a ModuleInstaller and checks that uninstalling restores
 * the earlier state in reverse order. Setters, a destructor and an undo callback append to one
 * shared log, which makes the order visible. Seams, hooks and the module table are global, so the
 * first test resets them before and after.
 */
#include "Runtime/Core/Seam.h"
#include "Runtime/Modules/ModuleInstaller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> s_Log;

// Two seams of the shape every module seam has, whose setters log what they are given.
class IRecordingA
{
  public:
    virtual ~IRecordingA() = default;
    virtual int Answer() { return 0; }
};
class IRecordingB
{
  public:
    virtual ~IRecordingB() = default;
    virtual int Answer() { return 0; }
};
// constinit demands constant initialisation, so the seams are usable before any static constructor
// runs.
constinit Seam<IRecordingA> s_SeamA;
constinit Seam<IRecordingB> s_SeamB;

IRecordingA* SetRecordingA(IRecordingA* a)
{
    s_Log.push_back(a ? "A set" : "A cleared");
    return s_SeamA.Set(a);
}
IRecordingB* SetRecordingB(IRecordingB* b)
{
    s_Log.push_back(b ? "B set" : "B cleared");
    return s_SeamB.Set(b);
}

class RecordingModuleA final : public IRecordingA
{
  public:
    explicit RecordingModuleA(int answer) : m_Answer(answer) {}
    ~RecordingModuleA() override { s_Log.push_back("A destroyed"); }
    int Answer() override { return m_Answer; }

  private:
    int m_Answer;
};

void RecordingFixedHook() {}
void RecordingLateHook() {}
void RecordingClasses() {}
void EarlierHook() {}

void InstallRecordingModule(ModuleInstaller& installer)
{
    // Make runs first, as an argument of Provide. Undoing in reverse therefore repoints the seam
    // before the module is destroyed, so the seam never refers to a dead object. The cast makes
    // Provide see the interface type.
    installer.Provide(&SetRecordingA, static_cast<IRecordingA*>(&installer.Make<RecordingModuleA>(7)));
    installer.FillHook(kPhysicsSimulationHook, &RecordingFixedHook);
    installer.OnUninstall([] { s_Log.push_back("settings put back"); });
    installer.FillHook(kPhysicsLateHook, &RecordingLateHook);
}

const EngineModuleRecord kRecordingModule = {
    "recording", kEngineModuleTerrain, {&RecordingClasses, nullptr}, &InstallRecordingModule};

// A static object, not made by the installer: it adds no step of its own and survives the
// uninstall.
IRecordingB s_SecondB;
void InstallSecondModule(ModuleInstaller& installer)
{
    installer.Provide(&SetRecordingB, &s_SecondB);
}
// It has no place in the module table, so installing it records one step, the seam.
const EngineModuleRecord kSecondModule = {"second", kNotInModuleTable, {}, &InstallSecondModule};
} // namespace

TEST(ModuleInstaller, InstallsARecordAndPutsEverythingBackInReverseOrder)
{
    ResetModuleTable();
    // What was there before comes back, not just null.
    IRecordingA earlierA;
    SetRecordingA(&earlierA);
    SetPlayerLoopModuleHook(kPhysicsLateHook, &EarlierHook);
    // Drops the entry from setting up the earlier implementation.
    s_Log.clear();
    {
        ModuleInstaller installer;
        installer.Install({&kRecordingModule, &kSecondModule});
        EXPECT_EQ(s_SeamA.Get().Answer(), 7);
        EXPECT_EQ(s_SeamB.GetInstalled(), &s_SecondB);
        EXPECT_EQ(GetPlayerLoopModuleHooks().slots[kPhysicsSimulationHook], &RecordingFixedHook);
        EXPECT_EQ(GetPlayerLoopModuleHooks().slots[kPhysicsLateHook], &RecordingLateHook);
        // The order is the install order, which the uninstall walks backwards. Numbers in the
        // steps are the enum values of table places and hooks.
        EXPECT_EQ(installer.GetSteps(),
                  (std::vector<std::string>{
                      "recording: table 3", "recording: (anonymous namespace)::RecordingModuleA",
                      "recording: (anonymous namespace)::IRecordingA", "recording: hook 4", "recording: undo",
                      "recording: hook 7", "second: (anonymous namespace)::IRecordingB"}));
        // The table takes the pair when it fills; the other modules bring empty ones.
        RegisterAllModules();
        ASSERT_EQ(GetModuleCount(), kEngineModuleCount);
        EXPECT_EQ(GetModule(kEngineModuleTerrain).registerClasses, &RecordingClasses);
        EXPECT_EQ(GetModule(kEngineModuleAudio).registerClasses, nullptr);
        // Leaves just the entries written when the installer goes out of scope.
        s_Log.clear();
    }
    // Restoring a hook logs nothing. "A set" and not "A cleared" shows that the earlier pointer
    // came back.
    EXPECT_EQ(s_Log, (std::vector<std::string>{"B cleared", "settings put back", "A set", "A destroyed"}));
    EXPECT_EQ(s_SeamA.GetInstalled(), &earlierA);
    EXPECT_EQ(s_SeamB.GetInstalled(), nullptr);
    EXPECT_EQ(GetPlayerLoopModuleHooks().slots[kPhysicsSimulationHook], nullptr);
    EXPECT_EQ(GetPlayerLoopModuleHooks().slots[kPhysicsLateHook], &EarlierHook);
    // The pair is gone from the record's place: a table filled now lists an empty one.
    ResetModuleTable();
    RegisterAllModules();
    EXPECT_EQ(GetModule(kEngineModuleTerrain).registerClasses, nullptr);

    ResetModuleTable();
    SetPlayerLoopModuleHook(kPhysicsLateHook, nullptr);
    // earlierA is a local, so the seam must let go of it before the test returns.
    SetRecordingA(nullptr);
}

// An installer may be emptied and used again; its steps start afresh.
TEST(ModuleInstaller, UninstallLeavesNothingSetAndTheInstallerReusable)
{
    ModuleInstaller installer;
    installer.Install(kSecondModule);
    installer.Uninstall();
    EXPECT_EQ(s_SeamB.GetInstalled(), nullptr);
    EXPECT_TRUE(installer.GetSteps().empty());
    installer.Install(kSecondModule);
    EXPECT_EQ(s_SeamB.GetInstalled(), &s_SecondB);
    // One step and not two: nothing is carried over from the first installation.
    EXPECT_EQ(installer.GetSteps().size(), 1u);
}
