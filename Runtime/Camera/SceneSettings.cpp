/*
 * Flags the renderer scene for a rebuild once the level's settings have loaded, and finds those
 * settings in the manager table.
 */
#include "Runtime/Camera/SceneSettings.h"

#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Serialize/SerializeImplementation.h"

VORNA_IMPLEMENT_OBJECT_CLASS(SceneSettings, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(SceneSettings)

SceneSettings::SceneSettings(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

SceneSettings::~SceneSettings() = default;

void SceneSettings::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    GetRendererScene().SetOcclusionDirty();
}

SceneSettings* GetSceneSettingsPtr()
{
    GameManager* manager = GetManagerFromTable(kSceneSettingsSlot);
    // The class ID is compared before the static_cast, so a manager of another class in the slot
    // gives null.
    if (manager == nullptr || manager->GetClassID() != SceneSettings::kClassID)
        return nullptr;
    return static_cast<SceneSettings*>(manager);
}
