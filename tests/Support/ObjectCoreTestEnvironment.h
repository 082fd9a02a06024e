#pragma once
// Brings the object core up once for a whole test binary, as engine start-up does: allocators,
// the registered initializers (class registry, ID map, listener pool), every class registrar
// linked in, the registry with its matrix, the class init callbacks. A binary registers it once:
//
//     const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new ObjectCoreTestEnvironment());
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/NativeClassRegistrars.h"

#include <gtest/gtest.h>

class ObjectCoreTestEnvironment : public ::testing::Environment
{
  public:
    void SetUp() override
    {
        AttachCurrentThreadToMemoryManager();
        RunRegisteredInitializers();
        CallNativeClassRegistrars();
        InitializeClassRegistry();
        CallClassInitCallbacks();
    }
};
