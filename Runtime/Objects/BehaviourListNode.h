#pragma once

// The entry a behaviour embeds for each update list it may join: previous, next, owner. Lists
// are circular with a sentinel head (a node without owner); an unlinked entry has both links
// null. Joining and leaving allocate nothing. Main thread only.

class Behaviour;

template <class T> class ListNode
{
  public:
    explicit ListNode(T* owner = nullptr) : m_Owner(owner) {}
    ListNode(const ListNode&) = delete;
    ListNode& operator=(const ListNode&) = delete;
    ~ListNode() { Unlink(); }

    bool IsInList() const { return m_Next != nullptr; }
    T* GetOwner() const { return m_Owner; }
    ListNode* GetNext() const { return m_Next; }
    ListNode* GetPrev() const { return m_Prev; }

    // Out of whatever list holds it; an unlinked entry is left alone.
    void Unlink()
    {
        if (!m_Next)
            return;
        m_Prev->m_Next = m_Next;
        m_Next->m_Prev = m_Prev;
        m_Prev = nullptr;
        m_Next = nullptr;
    }
    // Unlinks the entry, then links it before `position` (at the end when position is a head).
    void InsertBefore(ListNode& position)
    {
        Unlink();
        m_Next = &position;
        m_Prev = position.m_Prev;
        position.m_Prev->m_Next = this;
        position.m_Prev = this;
    }

  private:
    template <class> friend class ListHead;
    ListNode* m_Prev = nullptr;
    ListNode* m_Next = nullptr;
    T* m_Owner;
};

// A sentinel head. Destroying or clearing it unlinks every entry.
template <class T> class ListHead
{
  public:
    ListHead()
    {
        m_Head.m_Prev = &m_Head;
        m_Head.m_Next = &m_Head;
    }
    ListHead(const ListHead&) = delete;
    ListHead& operator=(const ListHead&) = delete;
    ~ListHead() { Clear(); }

    bool IsEmpty() const { return m_Head.m_Next == &m_Head; }
    ListNode<T>* GetFirst() const { return IsEmpty() ? nullptr : m_Head.m_Next; }
    void PushBack(ListNode<T>& node) { node.InsertBefore(m_Head); }
    // Appends every entry of `other`, in order, and leaves it empty.
    void SpliceBack(ListHead& other)
    {
        if (other.IsEmpty())
            return;
        ListNode<T>* first = other.m_Head.m_Next;
        ListNode<T>* last = other.m_Head.m_Prev;
        first->m_Prev = m_Head.m_Prev;
        m_Head.m_Prev->m_Next = first;
        last->m_Next = &m_Head;
        m_Head.m_Prev = last;
        other.m_Head.m_Prev = &other.m_Head;
        other.m_Head.m_Next = &other.m_Head;
    }
    void Clear()
    {
        while (ListNode<T>* node = GetFirst())
            node->Unlink();
    }

  private:
    // Linked to itself when empty; the destructor empties the list before the head goes.
    ListNode<T> m_Head;
};

typedef ListNode<Behaviour> BehaviourListNode;
