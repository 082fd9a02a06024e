#pragma once

// An intrusive, circular, doubly linked list element. Unlinked elements have null links; a list
// head is an element linked to itself. Not thread-safe.
class ListElement
{
  public:
    ListElement() = default;
    ~ListElement() { RemoveFromList(); }
    ListElement(const ListElement&) = delete;
    ListElement& operator=(const ListElement&) = delete;

    // Makes this element an empty list head.
    void MakeListHead()
    {
        RemoveFromList();
        m_Prev = m_Next = this;
    }
    bool IsInList() const { return m_Prev != nullptr; }
    ListElement* GetPrev() const { return m_Prev; }
    ListElement* GetNext() const { return m_Next; }

    // Unlinks the element from any list, then inserts it before position (at the end when
    // position is a list head).
    void InsertBefore(ListElement& position)
    {
        RemoveFromList();
        m_Next = &position;
        m_Prev = position.m_Prev;
        m_Prev->m_Next = this;
        position.m_Prev = this;
    }
    void RemoveFromList()
    {
        if (!m_Prev)
            return;
        m_Prev->m_Next = m_Next;
        m_Next->m_Prev = m_Prev;
        m_Prev = m_Next = nullptr;
    }

  private:
    ListElement* m_Prev = nullptr;
    ListElement* m_Next = nullptr;
};
