#pragma once
// Engine objects behind managed wrappers received by internal calls. A live object is read
// from the wrapper's cached pointer; a wrapper whose pointer was cleared is looked up by its
// instance ID and accepted only when the object's class derives from T's.
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Runtime/Objects/PPtr.h"

// Null for a null reference, a wrapper never bound, or a destroyed or mismatched object.
template <class T> T* ScriptingToObject(ScriptingObjectPtr wrapper)
{
    if (wrapper == nullptr)
        return nullptr;
    const int32_t instanceID = GetScriptingObjectInstanceID(wrapper);
    if (instanceID == 0)
        return nullptr;
    if (void* cached = GetScriptingObjectNativePointer(wrapper))
        return static_cast<T*>(cached);
    return CastResolvedObject<T>(DereferenceInstanceID(instanceID));
}

// The same; where it would answer null a NullReferenceException with an empty message is
// raised instead (the internal call does not go on).
template <class T> T& ScriptingToObjectChecked(ScriptingObjectPtr wrapper)
{
    T* object = ScriptingToObject<T>(wrapper);
    if (object == nullptr)
        RaiseNullReferenceExceptionEmpty();
    return *object;
}

// The native record of a wrapper of a non-object record (its first field); a null wrapper or
// record raises NullReferenceException "GetRef".
void* ScriptingHandleToRecord(ScriptingObjectPtr wrapper);
