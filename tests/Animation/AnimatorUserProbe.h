#pragma once
// Linked to a controller's or an avatar's user list: counts "OnDidModifyAnimatorController"
// and "OnDidModifyAvatar", and runs a check while either is delivered.

#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/EditorExtension.h"
#include "Runtime/Objects/ObjectUserList.h"

#include <functional>

class AnimatorUserProbe : public EditorExtension
{
    VORNA_DECLARE_OBJECT_CLASS(AnimatorUserProbe, EditorExtension, 229)
  public:
    AnimatorUserProbe(MemoryLabel label, ObjectCreationMode mode) : EditorExtension(label, mode), users(this)
    {
    }
    static void InitializeClass();

    ObjectUserList users;
    int modified = 0;
    int avatarModified = 0;
    std::function<void()> onModified;

  protected:
    ~AnimatorUserProbe() override = default;
};
