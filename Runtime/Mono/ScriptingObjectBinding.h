#pragma once
// One managed wrapper per engine object: created on first use from the wrapper class of the
// object's class ID (no constructor runs) and bound under the global object lock.
#include "Runtime/Mono/ScriptingTypes.h"

#include <cstdint>

class Object;

// The wrapper that ends up bound: an existing one wins and the new one is dropped.
ScriptingObjectPtr BindScriptingObject(ScriptingObjectPtr wrapper, Object* object);
// Null for null, for a script component without its managed instance, and for a class without
// a wrapper class.
ScriptingObjectPtr GetOrCreateScriptingObject(Object* object);
ScriptingObjectPtr ComponentToScriptingObject(Object* component);
ScriptingObjectPtr InstanceIDToScriptingObject(int32_t instanceID);
// The same from a serializer: on the loading thread the object is looked up under the object
// lock and, when not loaded yet, read for later integration.
ScriptingObjectPtr InstanceIDToScriptingObject(int32_t instanceID, bool loadingThread);

// The wrapper of a native record that is no engine object: the record keeps its wrapper's GC
// handle, and the wrapper's first field points back at the record. Null for a null record.
ScriptingObjectPtr GetOrCreateHandleWrapper(void* record, ScriptingGCHandle& recordHandle,
                                            ScriptingClassPtr klass);
// The record is going away: its wrapper forgets it (so managed calls see a null record) and the
// handle is freed.
void ReleaseHandleWrapper(ScriptingGCHandle& recordHandle);

// Wrappers that own a native record (a curve, a gradient) keep its address in their first
// instance field. The offset of that field in objects of the class, 0 when there is none.
uint32_t GetScriptingHandleRecordOffset(ScriptingClassPtr klass);
// The wrapper's record, or null (for a null wrapper too); raises nothing.
void* GetScriptingHandleRecord(ScriptingObjectPtr wrapper);
void SetScriptingHandleRecord(ScriptingObjectPtr wrapper, void* record);
