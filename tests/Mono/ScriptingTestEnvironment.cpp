/*
 * Starts the scripting runtime once for the whole test process and gives the tests access to it.
 * SetUp brings up the object core and the modules, then starts the runtime and loads the
 * assemblies while a log capture records the output. The accessors read the globals that SetUp
 * fills, so they are of use only after it has run. The remaining functions keep one replaceable
 * log capture and run the stages of a frame in order.
 */
#include "tests/Mono/ScriptingTestEnvironment.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingRuntime.h"

#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Bindings/ScriptingModule.h"
#include "Runtime/Core/Files/DataFolder.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Objects/BehaviourManager.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/NativeClassRegistrars.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include <gtest/gtest.h>
#include <memory>

namespace
{
// Referenced so that the classes' object files, whose static constructors add their registrars,
// are linked in.
[[maybe_unused]] void (*const s_EnvironmentRegistrars[])() = {
    &RegisterClass_TextAsset, &RegisterClass_MonoScript, &RegisterClass_MonoManager};

ScriptingTestStartup g_Startup;
// Stays null if the runtime fails to start. GetTestMonoManager and the class lookups dereference
// it unchecked, so they need a SetUp that got past its assertion.
MonoManager* g_Manager = nullptr;
// The modules whose scripts the C# tests drive; installed for the whole process, as the runtime
// stays up.
ModuleInstaller& g_Modules = *new ModuleInstaller();

class ScriptingTestEnvironment : public ::testing::Environment
{
  public:
    void SetUp() override
    {
        // Bundle-relative paths resolve against the engine's current directory.
        // The object core first, as the player starts it.
        AttachCurrentThreadToMemoryManager();
        RunRegisteredInitializers();
        g_Modules.Install({&kScriptingModule, &kPhysicsModule, &kPhysics2DModule, &kAnimationModule});
        CallNativeClassRegistrars();
        InitializeClassRegistry();
        CallClassInitCallbacks();
        InitializeManagerTable();
        CreateMessageDispatchTable();
        BuildMessageDispatchTable();
        SetDataFolderPath(VORNA_MONO_TEST_DATA);
        // Begins right before the runtime starts, so output of the steps above is not in the
        // record. It lives only as long as SetUp, which is why its contents are copied to
        // g_Startup at the end.
        LogCapture capture;
        const std::string managed = GetScriptingTestDataFolder() + "/Managed";
        g_Startup.started = StartScriptingRuntime({managed}, managed);
        // On failure this returns from SetUp at once, and the console text and entries in
        // g_Startup stay empty.
        ASSERT_TRUE(g_Startup.started);
        g_Manager = CreateObjectFromCode<MonoManager>(MemoryLabel::Manager);
        // The position in this list is the index for GetAssemblyImage: the scripts are number 2,
        // which FindFixtureClass relies on. Moving an entry means changing that index too.
        g_Manager->SetAssemblyNames({"VornaEngine.dll", "", "VornaTests.Scripts.dll"});
        // Stored and not asserted, so a failed reload shows up in the startup test that compares
        // the result with kReloadSucceeded.
        g_Startup.reloadResult = g_Manager->ReloadAssembly();
        g_Startup.console = capture.ConsoleText();
        g_Startup.entries = capture.Entries();
    }
    // The runtime stays up until the process ends: it cannot start twice, and its shutdown
    // waits for threads for seconds with this collector.
};

// Runs during static initialization, before main can start the tests. GoogleTest takes ownership
// of the environment and deletes it, so it has to come from new.
const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new ScriptingTestEnvironment());
} // namespace

const ScriptingTestStartup& GetScriptingTestStartup()
{
    return g_Startup;
}

MonoManager& GetTestMonoManager()
{
    return *g_Manager;
}

std::string GetScriptingTestDataFolder()
{
    return VORNA_MONO_TEST_DATA;
}

MonoClass* FindFixtureClass(const char* nameSpace, const char* name)
{
    MonoClass* klass = mono_class_from_name(g_Manager->GetAssemblyImage(2), nameSpace, name);
    // Does not end the test: the caller still receives the null, and the message names the class
    // that was looked for.
    EXPECT_NE(klass, nullptr) << nameSpace << "." << name;
    return klass;
}

MonoClass* EngineClass(const char* name)
{
    return mono_class_from_name(g_Manager->GetEngineImage(), "VornaEngine", name);
}

namespace
{
// At most one capture exists at a time. While there is none this is null, and the readers below
// answer with empty results.
std::unique_ptr<LogCapture> g_TestCapture;
} // namespace

void BeginTestLogCapture()
{
    // The old capture goes first, so the new one does not start inside it.
    g_TestCapture.reset();
    g_TestCapture = std::make_unique<LogCapture>();
}

std::vector<LogCapture::Entry> TestLogEntries()
{
    return g_TestCapture ? g_TestCapture->Entries() : std::vector<LogCapture::Entry>();
}

std::string TestConsoleText()
{
    return g_TestCapture ? g_TestCapture->ConsoleText() : std::string();
}

std::vector<LogCapture::Entry> EndTestLogCapture()
{
    // Has to be taken before the reset, which destroys the capture.
    std::vector<LogCapture::Entry> entries = TestLogEntries();
    g_TestCapture.reset();
    return entries;
}

void EnsureTestDelayedCallManager()
{
    // Only an empty slot is filled, so a manager that is already there keeps its pending calls.
    if (GetDelayedCallManagerPtr() == nullptr)
        SetManagerInTable(kDelayedCallManagerSlot,
                          CreateObjectFromCode<DelayedCallManager>(MemoryLabel::Manager));
}

void RunTestFrame(const std::function<void(const char*)>& stage)
{
    EnsureTestDelayedCallManager();
    // Taken after the slot is sure to be filled, and used for the whole frame, so a stage callback
    // must not replace the manager.
    DelayedCallManager& calls = GetDelayedCallManager();
    const auto at = [&stage](const char* name)
    {
        // Calling an empty std::function throws, and the default argument is one, so it is tested
        // first.
        if (stage)
            stage(name);
    };
    at("input");
    calls.Update(kRunStartupFrame);
    at("fixedUpdate");
    GetFixedBehaviourManager().RunPass();
    at("afterFixed");
    calls.Update(kRunFixedFrameRate);
    at("update");
    GetBehaviourManager().RunPass();
    at("afterUpdate");
    calls.Update(kRunDynamicFrameRate);
    at("lateUpdate");
    GetLateBehaviourManager().RunPass();
    at("afterLate");
    // The same mask as after the update pass, so dynamic-rate calls get a second run in each
    // frame, this time behind the late pass.
    calls.Update(kRunDynamicFrameRate);
    at("endOfFrame");
    calls.Update(kEndOfFrame);
    at("between");
}
