/*
 * Runs the start-up steps in a fixed order, with the manager made last.
 */
#include "Tools/BundleBuilder/Builder/ToolEngine.h"

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/NativeClassRegistrars.h"
#include "Runtime/Persistence/PersistentManager.h"

ToolEngine::ToolEngine()
{
    AttachCurrentThreadToMemoryManager();
    RunRegisteredInitializers();
    CallNativeClassRegistrars();
    InitializeClassRegistry();
    CallClassInitCallbacks();
    m_Manager = std::make_unique<PathNamePersistentManager>(2);
}

// Defined here because deleting through the unique_ptr needs the complete PersistentManager, which
// the header only declares.
ToolEngine::~ToolEngine()
{
    m_Manager.reset();
}
