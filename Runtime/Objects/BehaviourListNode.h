#pragma once

// The entry a behaviour embeds for each update list it may join: previous, next, owner. Lists
// are circular with a sentinel head (a node without owner); an unlinked entry has both links
// null. Joining and leaving allocate nothing. Main thread only.

class Behaviour;

template <class T> class UpdateListNode
{
  public:
    explicit UpdateListNode(T* owner = nullptr) : m_Owner(owner) {}
    UpdateListNode(const UpdateListNode&) = delete;
    UpdateListNode& operator=(const UpdateListNode&) = delete;
    ~UpdateListNode() { Unlink(); }

    bool IsInList() const { return m_Next != nullptr; }
    T* GetOwner() const { return m_Owner; }
    UpdateListNode* GetNext() const { return m_Next; }
    UpdateListNode* GetPrev() const { return m_Prev; }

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
    void InsertBefore(UpdateListNode& position)
    {
        Unlink();
        m_Next = &position;
        m_Prev = position.m_Prev;
        position.m_Prev->m_Next = this;
        position.m_Prev = this;
    }

  private:
    template <class> friend class UpdateListHead;
    UpdateListNode* m_Prev = nullptr;
    UpdateListNode* m_Next = nullptr;
    T* m_Owner;
};

// A sentinel head. Destroying or clearing it unlinks every entry.
template <class T> class UpdateListHead
{
  public:
    UpdateListHead()
    {
        m_Head.m_Prev = &m_Head;
        m_Head.m_Next = &m_Head;
    }
    UpdateListHead(const UpdateListHead&) = delete;
    UpdateListHead& operator=(const UpdateListHead&) = delete;
    ~UpdateListHead() { Clear(); }

    bool IsEmpty() const { return m_Head.m_Next == &m_Head; }
    UpdateListNode<T>* GetFirst() const { return IsEmpty() ? nullptr : m_Head.m_Next; }
    void PushBack(UpdateListNode<T>& node) { node.InsertBefore(m_Head); }
    // Appends every entry of `other`, in order, and leaves it empty.
    void SpliceBack(UpdateListHead& other)
    {
        if (other.IsEmpty())
            return;
        UpdateListNode<T>* first = other.m_Head.m_Next;
        UpdateListNode<T>* last = other.m_Head.m_Prev;
        first->m_Prev = m_Head.m_Prev;
        m_Head.m_Prev->m_Next = first;
        last->m_Next = &m_Head;
        m_Head.m_Prev = last;
        other.m_Head.m_Prev = &other.m_Head;
        other.m_Head.m_Next = &other.m_Head;
    }
    void Clear()
    {
        while (UpdateListNode<T>* node = GetFirst())
            node->Unlink();
    }

  private:
    // Linked to itself when empty; the destructor empties the list before the head goes.
    UpdateListNode<T> m_Head;
};

typedef UpdateListNode<Behaviour> BehaviourListNode;
