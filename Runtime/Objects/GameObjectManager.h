#pragma once

#include <vector>

class Component;
class GameObject;

// Membership of one game object in one of the active lists: an intrusive node, unlinked (both
// links null) when the game object is in no list.
struct GameObjectListNode
{
    GameObjectListNode* prev = nullptr;
    GameObjectListNode* next = nullptr;
    GameObject* owner = nullptr;

    bool IsInList() const { return prev != nullptr; }
    void Unlink();
};

// A circular doubly-linked list with a sentinel head; appending links before the head.
class GameObjectList
{
  public:
    GameObjectList();
    ~GameObjectList();
    GameObjectList(const GameObjectList&) = delete;
    GameObjectList& operator=(const GameObjectList&) = delete;

    void PushBack(GameObjectListNode& node);
    bool IsEmpty() const { return m_Head.next == &m_Head; }
    // Unlinks every node.
    void Clear();

    class Iterator
    {
      public:
        explicit Iterator(const GameObjectListNode* node) : m_Node(node) {}
        GameObject* operator*() const { return m_Node->owner; }
        Iterator& operator++()
        {
            m_Node = m_Node->next;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_Node != other.m_Node; }

      private:
        const GameObjectListNode* m_Node;
    };
    Iterator begin() const { return Iterator(m_Head.next); }
    Iterator end() const { return Iterator(&m_Head); }

  private:
    GameObjectListNode m_Head;
};

// The game objects active in the hierarchy: tagged ones (tag not 0) in m_TaggedNodes, untagged
// ones in m_ActiveNodes. Inactive game objects are in neither. Main thread only.
struct GameObjectManager
{
    GameObjectList m_TaggedNodes;
    GameObjectList m_ActiveNodes;
};

GameObjectManager& GetGameObjectManager();

// Tag searches walk m_TaggedNodes from its first element, so tag 0 finds nothing.
GameObject* FindGameObjectWithTag(unsigned tag);
void FindGameObjectsWithTag(unsigned tag, std::vector<GameObject*>& output);
// The enabled camera of the first game object tagged "MainCamera" that has one, or null.
Component* FindMainCamera();
