#pragma once
// Brings the object core up once for a whole test binary, as engine start-up does: allocators,
// the registered initializers (class registry, ID map, listener pool), the modules given, every
// class registrar linked in, the registry with its matrix, the class init callbacks. A binary
// registers it once:
//
//     const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new ObjectCoreTestEnvironment());
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/NativeClassRegistrars.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

class ObjectCoreTestEnvironment : public ::testing::Environment
{
  public:
    explicit ObjectCoreTestEnvironment(std::initializer_list<const EngineModuleRecord*> modules = {})
        : m_Modules(modules)
    {
    }

    void SetUp() override
    {
        AttachCurrentThreadToMemoryManager();
        RunRegisteredInitializers();
        m_Installer.Install(std::span<const EngineModuleRecord* const>(m_Modules));
        CallNativeClassRegistrars();
        InitializeClassRegistry();
        CallClassInitCallbacks();
    }
    void TearDown() override { m_Installer.Uninstall(); }

  private:
    std::vector<const EngineModuleRecord*> m_Modules;
    ModuleInstaller m_Installer;
};
