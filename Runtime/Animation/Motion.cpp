/*
 * Ties a motion to its users through a list that is linked on request and cleared on destruction.
 */
#include "Runtime/Animation/Motion.h"

VORNA_IMPLEMENT_OBJECT_CLASS(Motion, kAbstractClass)

Motion::Motion(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode), m_UserList(this) {}

Motion::~Motion()
{
    m_UserList.Clear();
}

void Motion::AddObjectUser(ObjectUserList& user)
{
    ObjectUserList::LinkLists(m_UserList, user);
}
