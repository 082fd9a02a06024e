// Internal calls through which the C# tests set up and read engine state: a capture of the log
// and console, and the resource folders' table, with entries in memory or in the files of the
// test data folder.
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingReflection.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/TextAsset.h"
#include "Runtime/Persistence/PersistentManager.h"
#include "Runtime/Player/ResourceManager.h"
#include "tests/Mono/ScriptingTestEnvironment.h"

#include <memory>
#include <mono/metadata/object.h>
#include <optional>

namespace
{
void EngineState_StopLogCapture()
{
    EndTestLogCapture();
}

MonoArray* EngineState_LoggedMessages()
{
    const std::vector<LogCapture::Entry> entries = TestLogEntries();
    MonoArray* array = NewScriptingArray(mono_get_string_class(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        SetScriptingArrayObject(
            array, i, reinterpret_cast<MonoObject*>(CreateScriptingStringFromStdString(entries[i].message)));
    return array;
}

MonoArray* EngineState_LoggedModes()
{
    const std::vector<LogCapture::Entry> entries = TestLogEntries();
    MonoArray* array = NewScriptingArray(mono_get_int32_class(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        GetScriptingArrayElement<int32_t>(array, i) = static_cast<int32_t>(entries[i].mode);
    return array;
}

MonoString* EngineState_ConsoleText()
{
    return CreateScriptingStringFromStdString(TestConsoleText());
}

ResourceManager& TestResourceManager()
{
    ResourceManager* manager = GetResourceManagerPtr();
    if (manager == nullptr)
    {
        manager = CreateObjectFromCode<ResourceManager>(MemoryLabel::Manager);
        SetManagerInTable(kResourceManagerSlot, manager);
    }
    return *manager;
}

// A text asset stored under the path (as given: the table holds lower-case paths).
MonoObject* EngineState_AddTextResource(MonoString* path, MonoString* text)
{
    TextAsset* asset = CreateObjectFromCode<TextAsset>();
    asset->SetScript(ScriptingStringArgumentToString(text), false);
    TestResourceManager().m_Container.emplace(ScriptingStringArgumentToString(path), PPtr<Object>(asset));
    return GetOrCreateScriptingObject(asset);
}

// Reads the files of the test data folder while file resources are in use.
std::unique_ptr<PathNamePersistentManager> s_FileResourceManager;

// The object of the data folder's file stored under the path; it is read when first referenced.
void EngineState_AddFileResource(MonoString* path, MonoString* file, int32_t pathID)
{
    if (!s_FileResourceManager)
        s_FileResourceManager = std::make_unique<PathNamePersistentManager>(2);
    const int32_t instanceID =
        s_FileResourceManager->PathAndLocalIDToInstanceID(ScriptingStringArgumentToString(file), pathID);
    TestResourceManager().m_Container.emplace(ScriptingStringArgumentToString(path),
                                              PPtr<Object>(instanceID));
}

// Drops the file entries, the objects read from files and the files themselves.
void EngineState_RemoveFileResources()
{
    ResourceManager::Container& container = TestResourceManager().m_Container;
    for (auto entry = container.begin(); entry != container.end();)
        entry = entry->second.GetInstanceID() > 0 ? container.erase(entry) : std::next(entry);
    std::vector<Object*> objects;
    Object::FindAllDerivedObjectPointers(Object::kClassID, &objects, false);
    for (Object* object : objects)
        if (object->IsPersistent())
            UnloadObject(object);
    s_FileResourceManager.reset();
}

// A bare game object behind a plain Object wrapper, for calls that must refuse scene objects.
MonoObject* EngineState_NewGameObject()
{
    GameObject* gameObject = CreateObjectFromCode<GameObject>();
    MonoObject* wrapper =
        NewScriptingObject(GetCommonScriptingClasses()->Class(kCommonClassObjectSecondEntry));
    return BindScriptingObject(wrapper, gameObject);
}

void EngineState_DestroyNow(MonoObject* wrapper)
{
    DestroyObjectImmediate(ScriptingToObject<Object>(wrapper));
}

MonoBoolean EngineState_IsAlive(MonoObject* wrapper)
{
    const int32_t id = GetScriptingObjectInstanceID(wrapper);
    return id != 0 && DereferenceInstanceID(id) != nullptr;
}

// The graphics layer's record as a device of that name and memory would fill it; the record as it
// was comes back with RestoreGraphicsDevice.
std::optional<DeviceCapabilities> s_SavedCapabilities;

void EngineState_SetGraphicsDevice(MonoString* renderer, float videoMemoryMB)
{
    if (!s_SavedCapabilities)
        s_SavedCapabilities = GetDeviceCapabilities();
    GetDeviceCapabilities().rendererName = ScriptingStringArgumentToString(renderer);
    GetDeviceCapabilities().videoMemoryMB = videoMemoryMB;
}

void EngineState_RestoreGraphicsDevice()
{
    if (s_SavedCapabilities)
        GetDeviceCapabilities() = *s_SavedCapabilities;
    s_SavedCapabilities.reset();
}

const InternalCallBindingUnit s_EngineStateCalls(
    "Tests.EngineState",
    {
        {"VornaEngine.Tests.EngineState::StartLogCapture", BindInternalCall<&BeginTestLogCapture>()},
        {"VornaEngine.Tests.EngineState::StopLogCapture", BindInternalCall<&EngineState_StopLogCapture>()},
        {"VornaEngine.Tests.EngineState::LoggedMessages", BindInternalCall<&EngineState_LoggedMessages>()},
        {"VornaEngine.Tests.EngineState::LoggedModes", BindInternalCall<&EngineState_LoggedModes>()},
        {"VornaEngine.Tests.EngineState::ConsoleText", BindInternalCall<&EngineState_ConsoleText>()},
        {"VornaEngine.Tests.EngineState::AddTextResource", BindInternalCall<&EngineState_AddTextResource>()},
        {"VornaEngine.Tests.EngineState::AddFileResource", BindInternalCall<&EngineState_AddFileResource>()},
        {"VornaEngine.Tests.EngineState::RemoveFileResources",
         BindInternalCall<&EngineState_RemoveFileResources>()},
        {"VornaEngine.Tests.EngineState::NewGameObject", BindInternalCall<&EngineState_NewGameObject>()},
        {"VornaEngine.Tests.EngineState::DestroyNow", BindInternalCall<&EngineState_DestroyNow>()},
        {"VornaEngine.Tests.EngineState::IsAlive", BindInternalCall<&EngineState_IsAlive>()},
        {"VornaEngine.Tests.EngineState::SetGraphicsDevice",
         BindInternalCall<&EngineState_SetGraphicsDevice>()},
        {"VornaEngine.Tests.EngineState::RestoreGraphicsDevice",
         BindInternalCall<&EngineState_RestoreGraphicsDevice>()},
    });
} // namespace
