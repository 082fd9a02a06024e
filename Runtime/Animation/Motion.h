#pragma once
// Anything an animator can play (class 207, abstract): a named asset with a user list through
// which it tells every object that uses it when it changes.

#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/ObjectUserList.h"

class Motion : public NamedObject
{
    VORNA_DECLARE_OBJECT_CLASS(Motion, NamedObject, 207)
  public:
    Motion(MemoryLabel label, ObjectCreationMode mode);

    // Links the user's list with the motion's: the user hears of every change.
    virtual void AddObjectUser(ObjectUserList& user);
    // Whether the motion is a clip made for the animator.
    virtual bool IsAnimatorClip() const { return false; }

    ObjectUserList& GetUserList() { return m_UserList; }

    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        Super::SerializeFields(transfer);
    }

  protected:
    // Unlinks every user.
    ~Motion() override;

    ObjectUserList m_UserList;
};
VORNA_DECLARE_CLASS_REGISTRAR(Motion)
