/*
 * Resolves instance IDs to objects by looking in memory first and then asking the persistent
 * store, with a separate route for other threads.
 */
#include "Runtime/Objects/PPtr.h"

#include "Runtime/Core/Threads/MainThreadID.h"
#include "Runtime/Objects/PersistentObjectStore.h"

Object* DereferenceInstanceID(int32_t instanceID)
{
    if (instanceID == 0)
        return nullptr;
    if (Object* object = Object::IDToPointer(instanceID))
        return object;
    return LoadPersistentObject(instanceID);
}

Object* DereferenceInstanceIDThreadSafe(int32_t instanceID)
{
    if (CurrentThreadIsMainThread())
        return DereferenceInstanceID(instanceID);
    if (instanceID == 0)
        return nullptr;
    if (Object* object = Object::IDToPointerLocked(instanceID))
        return object;
    // Needed here because this route calls the store directly, without the sign check in
    // LoadPersistentObject.
    if (instanceID < 0)
        return nullptr;
    return GetPersistentObjectStore().LoadObjectForIntegration(instanceID);
}
