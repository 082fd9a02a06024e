#pragma once

// Object user lists: an asset records which objects use it, so it can tell them when it changes
// or goes away, and either side can drop the link in constant time. Links are symmetric: each
// entry stores where its reciprocal entry sits.
//
//   list entry (partner, index):  index >= 0  the partner is a list; its entry `index` points back
//                                 index == -1 the partner is a node whose target is this list
//                                             and whose index is this entry's position
// Main thread only.

#include "Runtime/Core/Memory/DynamicArray.h"

#include <algorithm>
#include <cstdint>

class Object;
class ObjectUserList;
class ObjectUserNode;
struct EngineMessage;

struct UserListLink
{
    void* partner; // an ObjectUserList (index >= 0) or an ObjectUserNode (index -1)
    int32_t index;
};

class ObjectUserList
{
  public:
    explicit ObjectUserList(Object* owner) : m_Owner(owner) {}
    // Unlinks every partner, so none is left pointing here.
    ~ObjectUserList() { Clear(); }
    ObjectUserList(const ObjectUserList&) = delete;
    ObjectUserList& operator=(const ObjectUserList&) = delete;

    // Each list gets an entry for the other, holding the other's position.
    static void LinkLists(ObjectUserList& a, ObjectUserList& b);
    // Swap-removal: the last entry moves into the position and its partner learns the new one.
    void RemoveEntry(size_t position);
    // Unlinks every partner (nodes end with no target and index -1; lists lose their
    // reciprocal entry), then frees the array.
    void Clear();
    void Reserve(size_t count) { m_Entries.reserve(count); }

    // Delivers the engine message with an empty datum to the owner of every partner, last entry
    // first; receivers may unlink themselves meanwhile.
    void SendMessage(const EngineMessage& message);
    // The walk SendMessage uses, calling the function with each partner's owner. After each call the next
    // position is the smaller of (previous
    // - 1) and (count - 1), so it never reads past the end when receivers unlink entries (an
    // entry moved below the current position may then be visited again).
    template <class Function> void ForEachUserOwnerFromLast(Function&& function)
    {
        for (ptrdiff_t i = (ptrdiff_t)m_Entries.size() - 1; i >= 0;)
        {
            function(GetPartnerOwner(m_Entries[(size_t)i]));
            i = std::min(i - 1, (ptrdiff_t)m_Entries.size() - 1);
        }
    }

    Object* GetOwner() const { return m_Owner; }
    size_t GetCount() const { return m_Entries.size(); }
    const UserListLink& GetEntry(size_t position) const { return m_Entries[position]; }

  private:
    friend class ObjectUserNode;
    static Object* GetPartnerOwner(const UserListLink& link);
    // Points the partner of the entry at position back at it.
    void UpdatePartnerBackIndex(size_t position);

    Object* m_Owner;
    dynamic_array<UserListLink> m_Entries;
};

// A user that links to exactly one list.
class ObjectUserNode
{
  public:
    explicit ObjectUserNode(Object* owner) : m_Owner(owner) {}
    ~ObjectUserNode() { Clear(); }
    ObjectUserNode(const ObjectUserNode&) = delete;
    ObjectUserNode& operator=(const ObjectUserNode&) = delete;

    // Moves the link: the old list (if any) loses its entry first.
    void Link(ObjectUserList& target);
    void Clear();

    Object* GetOwner() const { return m_Owner; }
    ObjectUserList* GetTarget() const { return m_Target; }
    int32_t GetIndex() const { return m_Index; }

  private:
    friend class ObjectUserList;
    Object* m_Owner;
    ObjectUserList* m_Target = nullptr;
    int32_t m_Index = -1;
};
