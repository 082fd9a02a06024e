/*
 * Looks up a game object's component by class ID, matching either the exact class or derived
 * classes too.
 */
#include "Runtime/Bindings/ComponentShortcuts.h"

#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/GameObject.h"

Component* FindShortcutComponent(const GameObject& gameObject, int classID, bool exactClass)
{
    return exactClass ? gameObject.FindComponentOfExactClass(classID)
                      : gameObject.FindComponentDerivedFrom(classID);
}
