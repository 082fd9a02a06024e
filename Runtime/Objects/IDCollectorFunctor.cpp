/*
 * Gathers IDs in a loop between two methods: CollectPending serializes a queued object, and the
 * serializer hands its references to GenerateInstanceID, which queues the new ones.
 */
#include "Runtime/Objects/IDCollectorFunctor.h"

#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/PersistentObjectStore.h"
#include "Runtime/Serialize/ReferenceRemapSerializer.h"

int32_t IDCollectorFunctor::GenerateInstanceID(int32_t instanceID, uint32_t metaFlags)
{
    if ((metaFlags & kStrongReferenceMetaFlag) == 0 || instanceID == 0)
        return instanceID;
    Object* object = Object::IDToPointer(instanceID);
    if (object == nullptr)
        object = LoadPersistentObject(instanceID);
    // An ID that resolves to nothing is not recorded, and one already in the caller's set is not
    // walked.
    if (object != nullptr && m_IDs.insert(instanceID).second)
        m_Pending.push_back(object);
    return instanceID;
}

void IDCollectorFunctor::CollectPending()
{
    while (!m_Pending.empty())
    {
        Object* object = m_Pending.back();
        // Popped before the walk, which may push onto this vector.
        m_Pending.pop_back();
        ReferenceRemapSerializer serializer(*this, 0, false);
        object->SerializeRemap(serializer);
    }
}
