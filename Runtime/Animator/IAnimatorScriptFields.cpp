/*
 * Holds the installed script field provider in a constant-initialised seam, set up before any
 * dynamic initialiser runs.
 */
#include "Runtime/Animator/IAnimatorScriptFields.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<IAnimatorScriptFields> s_AnimatorScriptFieldsSeam;
}

IAnimatorScriptFields& GetAnimatorScriptFields()
{
    return s_AnimatorScriptFieldsSeam.Get();
}

IAnimatorScriptFields* SetAnimatorScriptFields(IAnimatorScriptFields* fields)
{
    return s_AnimatorScriptFieldsSeam.Set(fields);
}
