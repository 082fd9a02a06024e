#pragma once
// What the managed Object, Component and GameObject classes do natively: destroying objects,
// the managed equality of engine objects, finding loaded objects of a managed type and finding
// components of a game object by managed type or by name. Main thread only.
#include "Runtime/Mono/ScriptingTypes.h"

#include <cstdint>
#include <string>

class GameObject;
class Object;

// FindAllObjectsOfType modes.
enum FindObjectsMode
{
    kFindObjectsInScene = 1, // live scene objects only: no assets, nothing hidden or inactive
    kFindObjectsAll = 2,     // every loaded object of the type
};

// With a delay of 0 or less a behaviour is disabled at once, and so are the behaviours of a game
// object and of its direct children; the object goes after the delay. An ID that resolves to
// nothing is ignored.
void ScriptDestroyObject(int32_t instanceID, float delay);
// Destroys now; the asset flag is accepted for the managed signature and changes nothing.
void ScriptDestroyObjectImmediate(Object* object, bool allowDestroyingAssets);

// Bound to a live object; a wrapper whose pointer was cleared counts only when its ID still
// resolves to an object that is no script component.
bool IsScriptingObjectAlive(ScriptingObjectPtr wrapper);
// Two dead sides are equal, a dead and a live side differ, two live sides compare their IDs.
bool CompareBaseObjects(ScriptingObjectPtr lhs, ScriptingObjectPtr rhs);

// The engine class ID that holds objects of the managed class (script classes give the script
// component class), or -1.
int GetClassIDForManagedType(ScriptingClassPtr klass);
// A managed array of the type's class in instance-ID order; null (after logging why) for a type
// that is missing or does not derive from VornaEngine.Object.
ScriptingArrayPtr FindAllObjectsOfType(ScriptingObjectPtr systemType, int mode);

// The first matching component of the game object itself, active or not, or null. A null type
// raises ArgumentException.
ScriptingObjectPtr GetComponentOfScriptingType(GameObject& gameObject, ScriptingObjectPtr systemType);
// Matching components of the game object and, when recursive, of its descendants (or, upwards,
// its ancestors); inactive game objects contribute only with includeInactive. The array's element
// class is the type's with typedResult, else Component. A null type raises ArgumentException.
ScriptingArrayPtr GetComponentsOfScriptingType(GameObject& gameObject, ScriptingObjectPtr systemType,
                                               bool typedResult, bool recursive, bool includeInactive,
                                               bool upwards);
// By engine class name, else by script class name (loaded scripts first, then the full class
// names of the game object's own scripts). Null when nothing matches.
ScriptingObjectPtr FindComponentByName(GameObject& gameObject, const std::string& name);

// A new script object of the type, without game object, created and woken; its managed instance.
// Null when the type cannot be resolved or is no ScriptableObject class.
ScriptingObjectPtr CreateScriptableObjectFromType(ScriptingObjectPtr systemType);
// The managed constructor's part: an instance made with new (no instance ID yet) gets its host,
// with a warning; an instance the engine made is left alone.
void ScriptableObjectCreatedByNew(ScriptingObjectPtr instance);
