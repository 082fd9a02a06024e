/*
 * Keeps the lists of active game objects and answers tag and main camera searches from the tagged
 * one. Nodes are embedded in their game objects, so linking allocates nothing and the lists own
 * nothing.
 */
#include "Runtime/Objects/GameObjectManager.h"

#include "Runtime/Objects/Behaviour.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/TagRegistry.h"

void GameObjectListNode::Unlink()
{
    // Null links mean the node is in no list, so repeated calls do nothing.
    if (prev == nullptr)
        return;
    prev->next = next;
    next->prev = prev;
    prev = nullptr;
    next = nullptr;
}

GameObjectList::GameObjectList()
{
    m_Head.prev = &m_Head;
    m_Head.next = &m_Head;
}

GameObjectList::~GameObjectList()
{
    Clear();
}

void GameObjectList::PushBack(GameObjectListNode& node)
{
    // Leaves any previous list first, so a node is in one list at most. In an empty list both new
    // links point to the head.
    node.Unlink();
    node.prev = m_Head.prev;
    node.next = &m_Head;
    m_Head.prev->next = &node;
    m_Head.prev = &node;
}

void GameObjectList::Clear()
{
    // Each Unlink moves m_Head.next on, which ends the loop.
    while (!IsEmpty())
        m_Head.next->Unlink();
}

GameObjectManager& GetGameObjectManager()
{
    // Lives until process exit, so game objects may unlink in any order.
    static GameObjectManager manager;
    return manager;
}

GameObject* FindGameObjectWithTag(unsigned tag)
{
    for (GameObject* gameObject : GetGameObjectManager().m_TaggedNodes)
    {
        if (gameObject->GetTag() == tag)
            return gameObject;
    }
    return nullptr;
}

void FindGameObjectsWithTag(unsigned tag, std::vector<GameObject*>& output)
{
    for (GameObject* gameObject : GetGameObjectManager().m_TaggedNodes)
    {
        if (gameObject->GetTag() == tag)
            output.push_back(gameObject);
    }
}

Component* FindMainCamera()
{
    for (GameObject* gameObject : GetGameObjectManager().m_TaggedNodes)
    {
        if (gameObject->GetTag() != kMainCameraTag)
            continue;
        Component* camera = gameObject->FindComponentOfExactClass(kCameraClassID);
        // A disabled camera does not end the search; the next tagged object is tried.
        if (camera != nullptr && camera->IsDerivedFrom(Behaviour::kClassID) &&
            static_cast<Behaviour*>(camera)->GetEnabled())
            return camera;
    }
    return nullptr;
}
