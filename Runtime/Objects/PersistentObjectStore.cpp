/*
 * Holds the installed store behind a seam and gives the interface its default bodies, which find
 * no objects.
 */
#include "Runtime/Objects/PersistentObjectStore.h"

#include "Runtime/Core/Seam.h"
#include "Runtime/Objects/Object.h"

namespace
{
// Constant-initialised, so it is ready before any static constructor runs, whatever the order of
// files.
constinit Seam<IPersistentObjectStore> s_PersistentObjectStoreSeam;
} // namespace

Object* IPersistentObjectStore::LoadObject(int32_t)
{
    return nullptr;
}

Object* IPersistentObjectStore::LoadObjectForIntegration(int32_t)
{
    return nullptr;
}

bool IPersistentObjectStore::IsObjectAvailable(int32_t)
{
    return false;
}

void IPersistentObjectStore::DetachObjectFromFile(Object&, int) {}

void IPersistentObjectStore::ListObjectsOfFile(const std::string&, std::vector<StoredObjectRecord>&) {}

// Unlike the other defaults this one does work, as run-time IDs are needed even without files.
void IPersistentObjectStore::ReserveInstanceIDRanges()
{
    ReserveRunTimeInstanceIDs();
}

void IPersistentObjectStore::UnloadUnusedSerializedFiles() {}

IPersistentObjectStore& GetPersistentObjectStore()
{
    return s_PersistentObjectStoreSeam.Get();
}

IPersistentObjectStore* SetPersistentObjectStore(IPersistentObjectStore* store)
{
    return s_PersistentObjectStoreSeam.Set(store);
}

Object* LoadPersistentObject(int32_t instanceID)
{
    // The store is asked for positive IDs only: -8 returns null here, while 8 goes on to
    // LoadObject.
    if (instanceID <= 0)
        return nullptr;
    return GetPersistentObjectStore().LoadObject(instanceID);
}
