// Native side of the scripts' Resources class: objects of the built-in resource folders.
#include "Runtime/Bindings/ScriptingAssetLookup.h"
#include "Runtime/Bindings/ScriptingAsyncOperation.h"
#include "Runtime/Core/Log/Log.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Mono/ScriptingReflection.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Mono/ScriptingTypeRegistry.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Player/LevelLoading.h"
#include "Runtime/Player/ResourceManager.h"

namespace
{
// An entry of another type is passed over, so a caller never gets an object it did not ask for.
MonoObject* Resources_Load(MonoString* path, MonoObject* systemType)
{
    EnsureNotNull(systemType);
    const ResourceManager* resources = GetResourceManagerPtr();
    if (resources == nullptr || !IsScriptingManagerPresent())
        return nullptr;
    ScriptingClassPtr klass = GetScriptingClassForType(GetScriptingManager().GetTypeRegistry(), systemType);
    if (klass == nullptr)
        return nullptr;
    const ResourceManager::Range range = resources->GetPathRange(ScriptingStringArgumentToString(path));
    for (auto entry = range.first; entry != range.second; ++entry)
    {
        Object* object = entry->second.Dereference();
        if (object == nullptr)
            continue;
        resources->PreloadDependencies(object->GetInstanceID());
        if (ScriptingObjectPtr managed = ScriptingAssetOfClass(object, klass))
            return managed;
    }
    return nullptr;
}

// Assets and objects of inactive game objects included.
MonoArray* Resources_FindObjectsOfTypeAll(MonoObject* systemType)
{
    return FindAllObjectsOfType(systemType, kFindObjectsAll);
}

// The asset leaves memory but stays in its file: the next reference or load reads it again.
// Scene objects are left alone: deleting a game object or component outright would leave its
// hierarchy pointing at freed memory.
void Resources_UnloadAsset(MonoObject* asset)
{
    Object* object = ScriptingToObject<Object>(asset);
    if (object == nullptr)
        return;
    if (dynamic_cast<GameObject*>(object) != nullptr || dynamic_cast<Component*>(object) != nullptr)
    {
        ReportLogMessage(
            "UnloadAsset may only be used on individual assets and can not be used on GameObjects "
            "or Components.",
            0, __FILE__, __LINE__, kLogModeError, object->GetInstanceID());
        return;
    }
    UnloadObject(object);
}

MonoObject* Resources_UnloadUnusedAssets()
{
    return NewScriptingAsyncOperation(QueueUnloadUnusedAssetsOperation());
}

const InternalCallBindingUnit s_ResourcesBindings(
    "Resources",
    {
        {"VornaEngine.Resources::Load", BindInternalCall<&Resources_Load>()},
        {"VornaEngine.Resources::FindObjectsOfTypeAll", BindInternalCall<&Resources_FindObjectsOfTypeAll>()},
        {"VornaEngine.Resources::UnloadAsset", BindInternalCall<&Resources_UnloadAsset>()},
        {"VornaEngine.Resources::UnloadUnusedAssets", BindInternalCall<&Resources_UnloadUnusedAssets>()},
    });
} // namespace
