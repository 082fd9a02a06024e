#pragma once
// Brings the engine up once for a whole test binary through the player's own start-up without
// graphics, with the per-class message tables built as the graphics half does, after installing
// the modules given (the player's list where the binary links the shell). A binary registers it
// once:
//
//     const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new PlayerTestEnvironment());
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Player/PlayerInitialization.h"

#include <gtest/gtest.h>

#include <span>

class PlayerTestEnvironment : public ::testing::Environment
{
  public:
    explicit PlayerTestEnvironment(std::span<const EngineModuleRecord* const> modules = {})
        : m_Modules(modules)
    {
    }

    void SetUp() override
    {
        AttachCurrentThreadToMemoryManager();
        RunRegisteredInitializers();
        m_Installer.Install(m_Modules);
        ASSERT_TRUE(InitializeEngine());
        BuildMessageDispatchTable();
    }
    void TearDown() override { m_Installer.Uninstall(); }

  private:
    std::span<const EngineModuleRecord* const> m_Modules;
    ModuleInstaller m_Installer;
};
