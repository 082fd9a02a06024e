/*
 * Brings up the engine core in a fixed order, then the scripting runtime, then a MonoManager that
 * loads the listed assemblies. Each step runs once per call, and a runtime that does not start
 * ends the sequence before a manager is created.
 */
#include "tests/Support/ScriptedTestEngine.h"

#include "Runtime/Core/Files/DataFolder.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/NativeClassRegistrars.h"

bool StartScriptedTestEngine(const ScriptedTestEngine& engine)
{
    AttachCurrentThreadToMemoryManager();
    RunRegisteredInitializers();
    if (engine.beforeClasses != nullptr)
        engine.beforeClasses();
    CallNativeClassRegistrars();
    InitializeClassRegistry();
    CallClassInitCallbacks();
    InitializeManagerTable();
    CreateMessageDispatchTable();
    BuildMessageDispatchTable();
    if (!StartScriptingRuntime({engine.managedFolder}, engine.managedFolder))
    {
        ErrorString("The scripting runtime did not start from " + engine.managedFolder);
        return false;
    }
    MonoManager* manager = CreateObjectFromCode<MonoManager>(MemoryLabel::Manager);
    manager->SetAssemblyNames(engine.assemblies);
    SetDataFolderPath(engine.dataFolder);
    // The names and the data folder are set before this reload, and any result other than
    // kReloadSucceeded makes the start fail.
    return manager->ReloadAssembly() == MonoManager::kReloadSucceeded;
}
