#include "Runtime/Objects/PlaceholderManagers.h"

#include "Runtime/Serialize/SerializeImplementation.h"

// The constructor hands label and mode straight to the base, as there are no members to set up. A
// class the header declares needs its line below too, or its constructor and destructor stay
// undefined at link time.
#define VORNA_IMPLEMENT_PLACEHOLDER_MANAGER(TYPE, NAME)                                                      \
    VORNA_IMPLEMENT_PLACEHOLDER_CLASS(TYPE, kConcreteClass)                                                  \
    VORNA_IMPLEMENT_SERIALIZE_NAMED(TYPE, NAME)                                                              \
    TYPE::TYPE(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}                           \
    TYPE::~TYPE() = default;

// The first eleven derive from GlobalGameManager and the last five, from PlaceholderSceneSettings
// on, from LevelGameManager.
VORNA_IMPLEMENT_PLACEHOLDER_MANAGER(PlaceholderInputManager, "InputManager")
VORNA_IMPLEMENT_PLACEHOLDER_MANAGER(PlaceholderTagManager, "TagManager")
VORNA_IMPLEMENT_PLACEHOLDER_MANAGER(PlaceholderAudioManager, "AudioManager")
VORNA_IMPLEMENT_PLACEHOLDER_MANAGER(PlaceholderScriptMapper, "ScriptMapper")
VORNA_IMPLEMENT_PLACEHOLDER_MANAGER(PlaceholderMonoManager, "MonoManager")
VORNA_IMPLEMENT_PLACEHOLDER_MANAGER(PlaceholderGraphicsSettings, "GraphicsSettings")
VORNA_IMPLEMENT_PLACEHOLDER_MANAGER(PlaceholderTimeManager, "TimeManager")
VORNA_IMPLEMENT_PLACEHOLDER_MANAGER(PlaceholderPhysicsManager, "PhysicsManager")
VORNA_IMPLEMENT_PLACEHOLDER_MANAGER(PlaceholderMasterServerInterface, "MasterServerInterface")
VORNA_IMPLEMENT_PLACEHOLDER_MANAGER(PlaceholderNavMeshLayers, "NavMeshLayers")
VORNA_IMPLEMENT_PLACEHOLDER_MANAGER(PlaceholderPhysics2DSettings, "Physics2DSettings")
VORNA_IMPLEMENT_PLACEHOLDER_MANAGER(PlaceholderSceneSettings, "SceneSettings")
VORNA_IMPLEMENT_PLACEHOLDER_MANAGER(PlaceholderRenderSettings, "RenderSettings")
VORNA_IMPLEMENT_PLACEHOLDER_MANAGER(PlaceholderHaloManager, "HaloManager")
VORNA_IMPLEMENT_PLACEHOLDER_MANAGER(PlaceholderLightmapSettings, "LightmapSettings")
VORNA_IMPLEMENT_PLACEHOLDER_MANAGER(PlaceholderNavMeshSettings, "NavMeshSettings")

void LinkPlaceholderManagerClasses()
{
    // Nothing to run: referencing this file links it, and its static constructors add the
    // registrars to the native list, which skips each one a real class replaces.
}
