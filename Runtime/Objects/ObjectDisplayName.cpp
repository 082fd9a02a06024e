/*
 * Builds the readable names of objects and components, taking script class names from the
 * scripting host and other class names from the object itself.
 */
#include "Runtime/Objects/ObjectDisplayName.h"
#include "Runtime/Objects/ClassIDs.h"

#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/ScriptingObjectHost.h"

namespace
{
}

std::string Object::ToString(const Object* object)
{
    if (!object)
        return "null";
    std::string typeName;
    // The test is for this exact class ID, whereas GetComponentDisplayName also accepts classes
    // derived from it.
    if (object->GetClassID() == kMonoBehaviourClassID)
        typeName = GetScriptingObjectHost().GetScriptFullClassName(*object);
    else
        typeName = "VornaEngine." + object->GetClassName();
    return FormatString("%s (%s)", object->GetName(), typeName.c_str());
}

std::string GetComponentDisplayName(const Object& component)
{
    if (IsDerivedFromClassID(component.GetClassID(), kMonoBehaviourClassID))
        return GetScriptingObjectHost().GetScriptClassName(component) + " (Script)";
    return component.GetClassName();
}
