/*
 * Maintains two-way links between user lists, or between a list and a node, where each side stores
 * the position of the other's entry so that unlinking needs no search. Whenever an entry moves,
 * its partner must be told the new position. The index also selects the cast of the untyped
 * partner pointer, with -1 standing for a node.
 */
#include "Runtime/Objects/ObjectUserList.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Object.h"

void ObjectUserList::LinkLists(ObjectUserList& a, ObjectUserList& b)
{
    const int32_t positionInA = (int32_t)a.m_Entries.size();
    // Linking a list to itself puts both entries in one array, hence the extra 1. With 3 entries
    // present, the first new one lands at 3 and stores 4, the second lands at 4 and stores 3.
    const int32_t positionInB = (int32_t)b.m_Entries.size() + (&a == &b ? 1 : 0);
    a.m_Entries.push_back(UserListLink{&b, positionInB});
    b.m_Entries.push_back(UserListLink{&a, positionInA});
}

Object* ObjectUserList::GetPartnerOwner(const UserListLink& link)
{
    if (link.index == -1)
        return static_cast<ObjectUserNode*>(link.partner)->m_Owner;
    return static_cast<ObjectUserList*>(link.partner)->m_Owner;
}

void ObjectUserList::UpdatePartnerBackIndex(size_t position)
{
    const UserListLink& link = m_Entries[position];
    if (link.index == -1)
        static_cast<ObjectUserNode*>(link.partner)->m_Index = (int32_t)position;
    else
        static_cast<ObjectUserList*>(link.partner)->m_Entries[(size_t)link.index].index = (int32_t)position;
}

void ObjectUserList::RemoveEntry(size_t position)
{
    AssertMsg(position < m_Entries.size(), "user list position out of range");
    if (position >= m_Entries.size())
        return;
    const size_t last = m_Entries.size() - 1;
    // Removing position 1 of 4 copies entry 3 into it and tells that entry's partner 1. The
    // removed entry's own partner is not told; the caller handles that side.
    if (position != last)
    {
        m_Entries[position] = m_Entries[last];
        UpdatePartnerBackIndex(position);
    }
    m_Entries.pop_back();
}

void ObjectUserList::Clear()
{
    // Take the entries out first: removals in partner lists may update them as we go.
    while (!m_Entries.empty())
    {
        const UserListLink link = m_Entries.back();
        m_Entries.pop_back();
        if (link.index == -1)
        {
            ObjectUserNode* node = static_cast<ObjectUserNode*>(link.partner);
            node->m_Target = nullptr;
            node->m_Index = -1;
        }
        else
        {
            static_cast<ObjectUserList*>(link.partner)->RemoveEntry((size_t)link.index);
        }
    }
    m_Entries.clear_dealloc();
}

void ObjectUserNode::Link(ObjectUserList& target)
{
    // Must come before the size is read: if the node is already in this target, clearing shortens
    // the array and changes the index it will get.
    Clear();
    m_Target = &target;
    m_Index = (int32_t)target.m_Entries.size();
    target.m_Entries.push_back(UserListLink{this, -1});
}

void ObjectUserNode::Clear()
{
    if (!m_Target)
        return;
    m_Target->RemoveEntry((size_t)m_Index);
    m_Target = nullptr;
    m_Index = -1;
}

void ObjectUserList::SendMessage(const EngineMessage& message)
{
    ForEachUserOwnerFromLast(
        [&message](Object* owner)
        {
            // Made anew for each owner, so nothing a receiver writes into it reaches the next.
            MessageData data;
            SendEngineMessageToObject(*owner, message, data);
        });
}
