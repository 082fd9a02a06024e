#pragma once

// An intrusive list node that knows the object holding it, and the list head such nodes join.
// Walks run front to back and fetch the next node before visiting one, so a visit may unlink
// its own node. Not thread-safe.

#include "Runtime/Core/Containers/ListElement.h"

template <class T> class ListNode : public ListElement
{
  public:
    explicit ListNode(T* owner = nullptr) : m_Owner(owner) {}

    T* GetOwner() const { return m_Owner; }
    void SetOwner(T* owner) { m_Owner = owner; }

  private:
    T* m_Owner;
};

template <class T> class List
{
  public:
    List() { m_Head.MakeListHead(); }
    // Every node is unlinked first, so none keeps pointing at the head.
    ~List() { Clear(); }
    List(const List&) = delete;
    List& operator=(const List&) = delete;

    bool IsEmpty() const { return m_Head.GetNext() == &m_Head; }
    // The first node, or null when the list is empty.
    ListNode<T>* Front() { return IsEmpty() ? nullptr : static_cast<ListNode<T>*>(m_Head.GetNext()); }
    // Moves the node from any list it is in to the end of this one.
    void PushBack(ListNode<T>& node) { node.InsertBefore(m_Head); }
    // Unlinks every node (their links cleared); the list is empty afterwards.
    void Clear()
    {
        while (!IsEmpty())
            m_Head.GetNext()->RemoveFromList();
    }
    int GetCount() const
    {
        int count = 0;
        for (const ListElement* e = m_Head.GetNext(); e != &m_Head; e = e->GetNext())
            ++count;
        return count;
    }

    // Calls function(node) for every node, front to back.
    template <class Function> void ForEach(Function&& function)
    {
        for (ListElement* e = m_Head.GetNext(); e != &m_Head;)
        {
            ListElement* next = e->GetNext();
            function(*static_cast<ListNode<T>*>(e));
            e = next;
        }
    }

  private:
    ListElement m_Head;
};
