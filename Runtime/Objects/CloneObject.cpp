#include "Runtime/Objects/CloneObject.h"
#include "Runtime/Objects/ClassIDs.h"

#include "Runtime/Objects/BlockMemoryCacheWriter.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Internal/TempRemapTable.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/PostLoadQueue.h"
#include "Runtime/Objects/ScriptComponentHost.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Objects/TransformWalk.h"
#include "Runtime/Serialize/BinaryReadSerializer.h"
#include "Runtime/Serialize/BinaryWriteSerializer.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Serialize/ReferenceRemapSerializer.h"
#include "Runtime/Serialize/TransferFlags.h"

#include <string>
#include <vector>

namespace
{

// The game object a clone of the source copies: the source itself or a component's owner.
GameObject* GameObjectToClone(Object& source)
{
    if (source.IsDerivedFrom(GameObject::kClassID))
        return static_cast<GameObject*>(&source);
    if (source.IsDerivedFrom(Component::kClassID))
        return static_cast<Component&>(source).GetGameObject();
    return nullptr;
}

// The transform of the copy of the root: its own game object's, or the copied component's.
Transform* TransformOfClone(Object& clone)
{
    GameObject* gameObject = GameObjectToClone(clone);
    return gameObject ? gameObject->QueryTransform() : nullptr;
}

// Finishes a clone: "(Clone)" appended, optionally placed, then every copy wakes.
Object* FinishClone(Object* source, const Vector3f* position, const Quaternionf* rotation)
{
    TempRemapTable table;
    Object* clone = CloneObjectImpl(source, table);
    if (!clone)
        return nullptr;
    clone->SetName((std::string(clone->GetName()) + "(Clone)").c_str());
    if (position)
    {
        if (Transform* transform = TransformOfClone(*clone))
        {
            transform->SetPosition(*position);
            transform->SetRotation(*rotation);
        }
    }
    AwakeAndActivateClonedObjects(table);
    return clone;
}
} // namespace

Object* CloneObject(Object* source)
{
    return FinishClone(source, nullptr, nullptr);
}

Object* InstantiateObject(Object* source, const Vector3f& position, const Quaternionf& rotation)
{
    return FinishClone(source, &position, &rotation);
}

Object* ProduceCloneOf(Object& object)
{
    Object* clone = ProduceObject(object.GetClassID(), 0, object.GetMemoryLabel(), kCreateObjectDefault);
    if (clone && clone->IsDerivedFrom(kMonoBehaviourClassID))
    {
        // The same script, or without a script asset the same class, so the serialized layouts
        // of source and copy match.
        GetScriptComponentHost().CopyScriptFrom(static_cast<Component&>(*clone),
                                                static_cast<Component&>(object));
    }
    return clone;
}

// The game object and its components; their copies are recorded in the table.
static GameObject* CloneGameObjectAndComponents(GameObject& gameObject, TempRemapTable& table)
{
    GameObject* copy = static_cast<GameObject*>(ProduceCloneOf(gameObject));
    if (!copy)
        return nullptr;
    table.Insert(gameObject.GetInstanceID(), copy->GetInstanceID());

    // Component lists and hierarchy links are built here; the serialized copy skips them.
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentAtIndex(i);
        if (!component)
            continue;
        Object* componentCopy = ProduceCloneOf(*component);
        if (!componentCopy)
            continue;
        copy->AddComponentSilently(static_cast<Component*>(componentCopy));
        table.Insert(component->GetInstanceID(), componentCopy->GetInstanceID());
    }
    return copy;
}

// Each copy joins its parent's copy as it is made, before its own children: joining a copied
// subtree would tell the whole subtree, once per level. The walk runs on its own stack
// (TransformWalk.h), so a hierarchy of any depth is copied.
Transform* CloneGameObjectHierarchy(GameObject& gameObject, Transform* transform, TempRemapTable& table)
{
    if (!transform)
    {
        CloneGameObjectAndComponents(gameObject, table);
        return nullptr;
    }
    std::vector<Transform*> copies; // of the transforms being walked, innermost last
    Transform* copiedRoot = nullptr;
    WalkTransformTree(
        *transform,
        [&](Transform& t)
        {
            const bool isRoot = &t == transform;
            GameObject* source = isRoot ? &gameObject : t.GetGameObject();
            GameObject* copy = source ? CloneGameObjectAndComponents(*source, table) : nullptr;
            if (!copy)
                return -1;
            Transform* copied = copy->QueryTransform();
            if (isRoot)
                copiedRoot = copied;
            else if (copied && copies.back())
                copied->SetParent(copies.back(), kDisableTransformChangedNotification);
            copies.push_back(copied);
            return 0;
        },
        [&](Transform&, int) { copies.pop_back(); });
    return copiedRoot;
}

void CollectObjectsToClone(Object* source, TempRemapTable& table)
{
    table.Reserve(64);
    if (GameObject* gameObject = GameObjectToClone(*source))
    {
        CloneGameObjectHierarchy(*gameObject, gameObject->QueryTransform(), table);
    }
    else if (Object* clone = ProduceCloneOf(*source))
    {
        table.Insert(source->GetInstanceID(), clone->GetInstanceID());
    }
    table.Sort();
}

Object* CloneObjectImpl(Object* source, TempRemapTable& table)
{
    if (!source)
        return nullptr;
    CollectObjectsToClone(source, table);

    BlockMemoryCacheWriter writer(MemoryLabel::TempAlloc);
    RemapFunctorTempRemapTable functor(table);
    ReferenceRemapSerializer remap(functor, kTransferCopyInMemory, true);
    std::vector<Object*> copied;
    copied.reserve(table.size());
    for (const TempRemapTable::Pair& pair : table)
    {
        Object* original = PPtr<Object>(pair.first).Dereference();
        Object* clone = Object::IDToPointer(pair.second);
        if (!original || !clone)
            continue;

        BinaryWriteSerializer write(kTransferCopyInMemory);
        write.GetStream().Init(writer);
        original->SerializeWrite(write);
        write.GetStream().CompleteWriting();

        MemoryCacherReadBlocks reader(writer.GetBlocks(), writer.GetFileLength(),
                                      BlockMemoryCacheWriter::kBlockSize);
        BinaryReadSerializer read(kTransferCopyInMemory);
        read.GetStream().InitRead(reader, 0, writer.GetFileLength());
        clone->SerializeRead(read);
        read.GetStream().End();
        copied.push_back(clone);
    }
    // References move to the copies once every copy is read: a script's reference to a copied
    // script needs that copy's instance, which its own read makes.
    for (Object* clone : copied)
        clone->SerializeRemap(remap);

    return Object::IDToPointer(table.Find(source->GetInstanceID()));
}

void AwakeAndActivateClonedObjects(const TempRemapTable& table)
{
    PostLoadQueue queue(MemoryLabel::TempAlloc);
    queue.Reserve(table.size());
    for (const TempRemapTable::Pair& pair : table)
    {
        if (Object* clone = Object::IDToPointer(pair.second))
        {
            clone->SetHideFlags(0);
            queue.Add(*clone);
        }
    }
    queue.FinishInExecutionOrder(kFinishLoadingFromCode);
}
