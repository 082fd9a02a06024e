#pragma once
// What the field commands of every pass share: where a field's data lies in its holder, the
// holders of nested classes, the array behind an array or list field, the native records of
// curve and gradient wrappers, and object references resolved and checked against the field's
// class. Runs on the serializer's thread, which is attached to the runtime.
#include "Runtime/Mono/IScriptGUI.h"
#include "Runtime/Mono/ScriptFieldCommand.h"

#include <cstdint>
#include <mono/metadata/object.h>

// The field's data: holder + offset, less the object header for raw value data.
inline uint8_t* ScriptFieldAddress(const ScriptFieldCommand& command, const ScriptFieldTransferState& state)
{
    return state.holder + command.offset - (state.holderIsObject ? 0 : sizeof(MonoObject));
}

// The child commands of a nested command, taken off the state's iterator.
struct ScriptFieldChildren
{
    const ScriptFieldCommand* begin;
    const ScriptFieldCommand* end;
};
ScriptFieldChildren TakeScriptFieldChildren(const ScriptFieldCommand& command,
                                            ScriptFieldTransferState& state);
// Runs the children with the same serializer on another holder (null for none).
void RunScriptFieldChildren(const ScriptFieldChildren& children, const ScriptFieldTransferState& parent,
                            uint8_t* holder, bool holderIsObject, ScriptingClassPtr holderClass);

// The holder of a nested class field: its raw data for a structure, its object for a class (made
// with the default constructor and stored when the field is null). False when none can be made.
bool GetNestedScriptFieldHolder(const ScriptFieldCommand& command, const ScriptFieldTransferState& state,
                                uint8_t*& holder, bool& holderIsObject);
// The holder of element `index` of an array of nested class values; null slots of a class array
// get a new object first.
void GetNestedScriptElementHolder(const ScriptFieldCommand& command, MonoArray* array, size_t index,
                                  uint8_t*& holder, bool& holderIsObject);

// Runs the children on element `index` of an array of nested class values (its holder as above).
void RunScriptElementChildren(const ScriptFieldChildren& children, const ScriptFieldTransferState& state,
                              const ScriptFieldCommand& command, MonoArray* array, size_t index);
// A nested class field: its children on its holder, nothing when none can be made.
void RunNestedScriptField(const ScriptFieldCommand& command, ScriptFieldTransferState& state);
// The command's callback method on the holder object (nothing for a structure or no holder).
void InvokeScriptFieldCallback(const ScriptFieldCommand& command, ScriptFieldTransferState& state);

// Reference stores into managed memory go through the collector's barrier.
void StoreScriptFieldObject(void* slot, MonoObject* value);
// The managed object for an instance ID (null for 0, a missing object, or one that is not of
// the expected class, which is logged); loading-thread references resolve for integration.
MonoObject* ResolveScriptFieldReference(int32_t instanceID, ScriptingClassPtr expected, bool loadingThread);

// A new wrapper of the class with its default constructor run (a curve or gradient wrapper then
// owns its native record).
MonoObject* NewScriptFieldWrapper(ScriptingClassPtr klass);
// The wrapper in the field slot, or in element `index` of the array, made (constructor run) and
// stored first when the slot is null.
MonoObject* EnsureScriptWrapper(void* slot, ScriptingClassPtr klass);
MonoObject* EnsureScriptArrayWrapper(MonoArray* array, size_t index, ScriptingClassPtr klass);
// The native record of a curve, gradient or GUI record wrapper; null for a null wrapper or record.
void* GetScriptFieldRecord(MonoObject* wrapper, int32_t recordOffset);

inline bool IsScriptGUIRecordKind(ScriptFieldKind kind)
{
    return kind == ScriptFieldKind::GUIStyle || kind == ScriptFieldKind::RectOffset;
}
inline ScriptGUIRecord ScriptGUIRecordOf(ScriptFieldKind kind)
{
    return kind == ScriptFieldKind::GUIStyle ? ScriptGUIRecord::Style : ScriptGUIRecord::RectOffset;
}

// The array of an array field or of the list a list field holds, with its element count (the
// list's size for a list); count -1 when there is none.
class ScriptingArrayField
{
  public:
    ScriptingArrayField(const ScriptFieldCommand& command, const ScriptFieldTransferState& state);

    MonoArray* GetArray() const { return m_Array; }
    int32_t GetCount() const { return m_Count; }
    // Stores the array; for a list also its size, and the list (made when the field held none)
    // into the field.
    void SetArray(MonoArray* array, int32_t count);

  private:
    const ScriptFieldCommand& m_Command;
    uint8_t* m_Slot;
    MonoArray* m_Array = nullptr;
    int32_t m_Count = -1;
};

// A new array of the command's element class, or the given one when its count is already n.
MonoArray* ScriptFieldArrayOfCount(const ScriptFieldCommand& command, MonoArray* array, int32_t count,
                                   int32_t n);
// Element address in a value array.
inline uint8_t* ScriptFieldElementAddress(const ScriptFieldCommand& command, MonoArray* array, size_t index)
{
    return reinterpret_cast<uint8_t*>(mono_array_addr_with_size(array, command.elementSize, index));
}
