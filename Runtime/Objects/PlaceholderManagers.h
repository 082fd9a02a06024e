#pragma once

// Stand-ins for the managers whose subsystems are not built yet, so that every table slot has
// a registered class and a bundle can carry the manager. Each has the real class's ID, name and
// base and no fields; a real class registered with the same ID replaces its stand-in
// (NativeClassRegistrars.h). The C++ names differ from the real ones so both can be linked.

#include "Runtime/Objects/GameManager.h"

#define VORNA_DECLARE_PLACEHOLDER_MANAGER(TYPE, NAME, BASE, CLASS_ID)                                        \
    class TYPE : public BASE                                                                                 \
    {                                                                                                        \
        VORNA_DECLARE_OBJECT_CLASS_NAMED(TYPE, NAME, BASE, CLASS_ID)                                         \
      public:                                                                                                \
        TYPE(MemoryLabel label, ObjectCreationMode mode);                                                    \
        VORNA_DECLARE_SERIALIZE(TYPE)                                                                        \
        template <class TransferFunction> void SerializeFields(TransferFunction& transfer)                   \
        {                                                                                                    \
            Super::SerializeFields(transfer);                                                                \
        }                                                                                                    \
                                                                                                             \
      protected:                                                                                             \
        ~TYPE() override;                                                                                    \
    };                                                                                                       \
    VORNA_DECLARE_CLASS_REGISTRAR(TYPE)

VORNA_DECLARE_PLACEHOLDER_MANAGER(PlaceholderInputManager, "InputManager", GlobalGameManager, 13)
VORNA_DECLARE_PLACEHOLDER_MANAGER(PlaceholderTagManager, "TagManager", GlobalGameManager, 78)
VORNA_DECLARE_PLACEHOLDER_MANAGER(PlaceholderAudioManager, "AudioManager", GlobalGameManager, 11)
VORNA_DECLARE_PLACEHOLDER_MANAGER(PlaceholderScriptMapper, "ScriptMapper", GlobalGameManager, 94)
VORNA_DECLARE_PLACEHOLDER_MANAGER(PlaceholderMonoManager, "MonoManager", GlobalGameManager, 116)
VORNA_DECLARE_PLACEHOLDER_MANAGER(PlaceholderGraphicsSettings, "GraphicsSettings", GlobalGameManager, 30)
VORNA_DECLARE_PLACEHOLDER_MANAGER(PlaceholderTimeManager, "TimeManager", GlobalGameManager, 5)
VORNA_DECLARE_PLACEHOLDER_MANAGER(PlaceholderPhysicsManager, "PhysicsManager", GlobalGameManager, 55)
VORNA_DECLARE_PLACEHOLDER_MANAGER(PlaceholderMasterServerInterface, "MasterServerInterface",
                                  GlobalGameManager, 155)
VORNA_DECLARE_PLACEHOLDER_MANAGER(PlaceholderNavMeshLayers, "NavMeshLayers", GlobalGameManager, 126)
VORNA_DECLARE_PLACEHOLDER_MANAGER(PlaceholderPhysics2DSettings, "Physics2DSettings", GlobalGameManager, 19)
VORNA_DECLARE_PLACEHOLDER_MANAGER(PlaceholderSceneSettings, "SceneSettings", LevelGameManager, 29)
VORNA_DECLARE_PLACEHOLDER_MANAGER(PlaceholderRenderSettings, "RenderSettings", LevelGameManager, 104)
VORNA_DECLARE_PLACEHOLDER_MANAGER(PlaceholderHaloManager, "HaloManager", LevelGameManager, 127)
VORNA_DECLARE_PLACEHOLDER_MANAGER(PlaceholderLightmapSettings, "LightmapSettings", LevelGameManager, 157)
VORNA_DECLARE_PLACEHOLDER_MANAGER(PlaceholderNavMeshSettings, "NavMeshSettings", LevelGameManager, 196)

#undef VORNA_DECLARE_PLACEHOLDER_MANAGER

// Start-up calls it so the stand-ins are linked into the program (a static library drops object
// files nothing refers to).
void LinkPlaceholderManagerClasses();
