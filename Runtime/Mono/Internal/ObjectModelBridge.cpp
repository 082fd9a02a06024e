/*
 * Answers questions about classes, live objects and engine messages from the class registry and
 * the dispatch table, and lets go of managed objects before a reload. The queries that read the
 * registry here cope with its absence by returning an empty list, null, -1 or 0. In the release
 * step, script instances go first and the remaining wrappers after them.
 */
#include "Runtime/Mono/Internal/ObjectModelBridge.h"

#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/IScriptExecutionOrder.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/ScriptComponentHost.h"

#include <algorithm>
#include <utility>

std::vector<int> CollectObjectClassIDs()
{
    std::vector<int> classIDs;
    if (g_ClassRegistry != nullptr)
        g_ClassRegistry->CollectDerivedClassIDs(Object::kClassID, classIDs, false);
    return classIDs;
}

const char* GetObjectClassName(int classID)
{
    const ClassRecord* record =
        g_ClassRegistry != nullptr ? g_ClassRegistry->FindClassRecord(classID) : nullptr;
    // The text belongs to the registry's record, so it must not be freed or kept beyond it.
    return record != nullptr ? record->name.c_str() : nullptr;
}

int GetObjectBaseClassID(int classID)
{
    const ClassRecord* record =
        g_ClassRegistry != nullptr ? g_ClassRegistry->FindClassRecord(classID) : nullptr;
    return (record != nullptr && record->base != nullptr) ? record->base->classID : -1;
}

int GetObjectClassIDLimit()
{
    const std::vector<int> classIDs = CollectObjectClassIDs();
    // Relies on the ascending order of the list: IDs 1, 4 and 114 give 115.
    return classIDs.empty() ? 0 : classIDs.back() + 1;
}

bool IsObjectClassDerivedFrom(int classID, int baseClassID)
{
    return IsDerivedFromClassID(classID, baseClassID);
}

int CountLiveObjectsOfClassID(int classID)
{
    return Object::FindAllDerivedObjects(classID, nullptr, false);
}

std::vector<ScriptEngineMessage> GetScriptEngineMessages()
{
    std::vector<ScriptEngineMessage> messages;
    const MessageDispatchTable* table = GetMessageDispatchTable();
    if (table == nullptr)
        return messages;
    messages.reserve(static_cast<size_t>(table->GetMessageCount()));
    for (int i = 0; i < table->GetMessageCount(); ++i)
    {
        const EngineMessage& message = table->GetMessage(i);
        messages.push_back(
            {message.name, message.managedParameterTypeName, message.parameterKind, message.options});
    }
    return messages;
}

// The player reloads scripts once, at start-up, before any background load is queued.
void WaitForBackgroundLoadingBeforeReload() {}

void ReleaseManagedObjectsBeforeReload()
{
    // Script components first, in execution order and then by instance ID; then every object
    // still bound lets go of its wrapper.
    std::vector<std::pair<int, int32_t>> behaviours;
    std::vector<Object*> found;
    Object::FindAllDerivedObjectPointers(kMonoBehaviourClassID, &found, false);
    for (Object* object : found)
        behaviours.emplace_back(GetScriptExecutionOrder().GetExecutionOrder(*object),
                                object->GetInstanceID());
    // Pairs sort by execution order, then by instance ID: (-5, 40) comes before (0, 12), and that
    // before (0, 30).
    std::sort(behaviours.begin(), behaviours.end());
    for (const std::pair<int, int32_t>& entry : behaviours)
    {
        // The ID is resolved only when its turn comes, so an entry that no longer yields a
        // component is skipped instead of reached through an old pointer.
        if (Component* behaviour = dynamic_cast<Component*>(Object::IDToPointer(entry.second)))
            GetScriptComponentHost().ReleaseScriptInstance(*behaviour);
    }
    std::vector<Object*> objects;
    // Collected anew after the scripts are released, so the list reflects what that step left.
    Object::FindAllDerivedObjectPointers(Object::kClassID, &objects, true);
    for (Object* object : objects)
    {
        if (object->GetManagedWrapper() != nullptr)
            object->BindManagedWrapper(nullptr);
    }
}
