/*
 * Holds the installed object model in one constant-initialised seam that the two functions read
 * and replace.
 */
#include "Runtime/Objects/IObjectModel.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<IObjectModel> s_ObjectModelSeam;
} // namespace

IObjectModel& GetObjectModel()
{
    return s_ObjectModelSeam.Get();
}

IObjectModel* SetObjectModel(IObjectModel* objectModel)
{
    return s_ObjectModelSeam.Set(objectModel);
}
