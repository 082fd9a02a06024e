/*
 * Gives the field commands access to managed memory: nested holders, array elements, lists and
 * object references. A parent's children follow it in a flat command list; TakeScriptFieldChildren
 * cuts out their range and RunScriptFieldChildren runs it on a copy of the state with a new
 * holder. ScriptingArrayField gives arrays and lists one shape, an array with a count.
 */
#include "Runtime/Mono/Internal/ScriptFieldAccess.h"

#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingLog.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingReflection.h"

#include <algorithm>
#include <cstring>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/mono-gc.h>

// Moves the state past the children whether or not they are run later: at position 5 with 3
// children the range is 5 up to 8, and the parent goes on at 8.
ScriptFieldChildren TakeScriptFieldChildren(const ScriptFieldCommand& command,
                                            ScriptFieldTransferState& state)
{
    ScriptFieldChildren children{state.position, state.position + command.childCount};
    // A list built by the builder always holds the children it announces.
    children.end = std::min(children.end, state.end);
    state.position = children.end;
    return children;
}

void RunScriptFieldChildren(const ScriptFieldChildren& children, const ScriptFieldTransferState& parent,
                            uint8_t* holder, bool holderIsObject, ScriptingClassPtr holderClass)
{
    // A copy keeps the child run from moving the parent's position, and lets the same range run
    // again for each array element.
    ScriptFieldTransferState state = parent;
    state.holder = holder;
    state.holderIsObject = holderIsObject;
    // An object carries its own class; raw value bytes do not, so only they need it passed.
    state.holderClass = holderIsObject ? nullptr : holderClass;
    state.position = children.begin;
    state.end = children.end;
    RunScriptingFieldCommands(state);
}

bool GetNestedScriptFieldHolder(const ScriptFieldCommand& command, const ScriptFieldTransferState& state,
                                uint8_t*& holder, bool& holderIsObject)
{
    if (state.holder == nullptr)
        return false;
    // A value type lies inline in its holder, so its address is enough; a reference type needs an
    // object, created if the field is empty.
    if (mono_class_is_valuetype(command.fieldClass))
    {
        holder = ScriptFieldAddress(command, state);
        holderIsObject = false;
        return true;
    }
    MonoObject* object = GetOrCreateFieldObject(command.field, state.holder, state.holderIsObject, true);
    holder = reinterpret_cast<uint8_t*>(object);
    holderIsObject = true;
    return object != nullptr;
}

void GetNestedScriptElementHolder(const ScriptFieldCommand& command, MonoArray* array, size_t index,
                                  uint8_t*& holder, bool& holderIsObject)
{
    if (mono_class_is_valuetype(command.elementClass))
    {
        holder = ScriptFieldElementAddress(command, array, index);
        holderIsObject = false;
        return;
    }
    holder = reinterpret_cast<uint8_t*>(EnsureScriptArrayWrapper(array, index, command.elementClass));
    holderIsObject = true;
}

void RunScriptElementChildren(const ScriptFieldChildren& children, const ScriptFieldTransferState& state,
                              const ScriptFieldCommand& command, MonoArray* array, size_t index)
{
    uint8_t* holder = nullptr;
    bool holderIsObject = false;
    GetNestedScriptElementHolder(command, array, index, holder, holderIsObject);
    RunScriptFieldChildren(children, state, holder, holderIsObject, command.elementClass);
}

void RunNestedScriptField(const ScriptFieldCommand& command, ScriptFieldTransferState& state)
{
    // Taken before the holder is tested: if there is no holder, the children must still be
    // skipped, or they would run next as fields of the parent.
    const ScriptFieldChildren children = TakeScriptFieldChildren(command, state);
    uint8_t* holder = nullptr;
    bool holderIsObject = false;
    if (GetNestedScriptFieldHolder(command, state, holder, holderIsObject))
        RunScriptFieldChildren(children, state, holder, holderIsObject, command.fieldClass);
}

void InvokeScriptFieldCallback(const ScriptFieldCommand& command, ScriptFieldTransferState& state)
{
    // The callback needs an object as its target, so inline value types and missing holders get
    // none.
    if (!state.holderIsObject || state.holder == nullptr)
        return;
    ScriptingInvocationNoArgs invocation(command.callback);
    invocation.target = reinterpret_cast<MonoObject*>(state.holder);
    invocation.InvokeIgnoringResult();
}

void StoreScriptFieldObject(void* slot, MonoObject* value)
{
    // The write barrier tells the collector of the new reference; after a plain store a
    // generational collection could miss the object.
    mono_gc_wbarrier_generic_store(slot, value);
}

MonoObject* ResolveScriptFieldReference(int32_t instanceID, ScriptingClassPtr expected, bool loadingThread)
{
    MonoObject* object = InstanceIDToScriptingObject(instanceID, loadingThread);
    if (object == nullptr || expected == nullptr || mono_object_isinst(object, expected) != nullptr)
        return object;
    // Bad data must not put an object of the wrong class into a typed field.
    LogScriptingError(std::string("A reference to an object of class ") +
                          mono_class_get_name(mono_object_get_class(object)) +
                          " was read into a field of class " + mono_class_get_name(expected) +
                          "; the field is left empty",
                      instanceID);
    return nullptr;
}

MonoObject* NewScriptFieldWrapper(ScriptingClassPtr klass)
{
    MonoObject* object = NewScriptingObject(klass);
    RunDefaultConstructorLogged(object);
    return object;
}

MonoObject* EnsureScriptWrapper(void* slot, ScriptingClassPtr klass)
{
    MonoObject* wrapper = *static_cast<MonoObject**>(slot);
    // Only an empty slot gets a new object; an existing one is kept, so other references to it
    // stay valid and see the fields that are read.
    if (wrapper == nullptr)
    {
        wrapper = NewScriptFieldWrapper(klass);
        StoreScriptFieldObject(slot, wrapper);
    }
    return wrapper;
}

MonoObject* EnsureScriptArrayWrapper(MonoArray* array, size_t index, ScriptingClassPtr klass)
{
    MonoObject* wrapper = GetScriptingArrayObject(array, index);
    if (wrapper == nullptr)
    {
        wrapper = NewScriptFieldWrapper(klass);
        SetScriptingArrayObject(array, index, wrapper);
    }
    return wrapper;
}

void* GetScriptFieldRecord(MonoObject* wrapper, int32_t recordOffset)
{
    // Offset 0 means no record: an object starts with its header, so no field can lie there.
    if (wrapper == nullptr || recordOffset == 0)
        return nullptr;
    void* record = nullptr;
    memcpy(&record, reinterpret_cast<uint8_t*>(wrapper) + recordOffset, sizeof(record));
    return record;
}

// Finds the array and its count: an array field's slot holds the array itself, a list's slot holds
// an object whose items and size sit at the command's offsets. A null holder, slot value or items
// array ends the search early.
ScriptingArrayField::ScriptingArrayField(const ScriptFieldCommand& command,
                                         const ScriptFieldTransferState& state)
    : m_Command(command), m_Slot(state.holder != nullptr ? ScriptFieldAddress(command, state) : nullptr)
{
    if (m_Slot == nullptr)
        return;
    MonoObject* value = *reinterpret_cast<MonoObject**>(m_Slot);
    if (value == nullptr)
        return;
    if (!command.isList)
    {
        m_Array = reinterpret_cast<MonoArray*>(value);
        m_Count = GetScriptingArrayLength(m_Array);
        return;
    }
    uint8_t* list = reinterpret_cast<uint8_t*>(value);
    m_Array = *reinterpret_cast<MonoArray**>(list + command.listItemsOffset);
    if (m_Array == nullptr)
        return;
    // The size is clamped to the array's length: 5 over an array of 4 gives 4, and -1 gives 0.
    int32_t size = 0;
    memcpy(&size, list + command.listSizeOffset, sizeof(size));
    // Only a list broken from outside holds more than its array.
    m_Count = std::clamp(size, 0, GetScriptingArrayLength(m_Array));
}

// An existing list object stays and only its items and size change, so other references to it see
// the new content; a list is created if the slot is empty.
void ScriptingArrayField::SetArray(MonoArray* array, int32_t count)
{
    if (m_Slot == nullptr)
        return;
    m_Array = array;
    m_Count = count;
    if (!m_Command.isList)
    {
        StoreScriptFieldObject(m_Slot, reinterpret_cast<MonoObject*>(array));
        return;
    }
    MonoObject* list = *reinterpret_cast<MonoObject**>(m_Slot);
    if (list == nullptr)
    {
        list = NewScriptFieldWrapper(m_Command.fieldClass);
        if (list == nullptr)
            return;
        StoreScriptFieldObject(m_Slot, list);
    }
    uint8_t* bytes = reinterpret_cast<uint8_t*>(list);
    StoreScriptFieldObject(bytes + m_Command.listItemsOffset, reinterpret_cast<MonoObject*>(array));
    memcpy(bytes + m_Command.listSizeOffset, &count, sizeof(count));
}

// Reuse depends on the count, not on the capacity: a list with 3 items in an array of 4 keeps it
// for n = 3, but gets a new array for n = 4. Old elements are not copied, and a new array is not
// yet stored in the field.
MonoArray* ScriptFieldArrayOfCount(const ScriptFieldCommand& command, MonoArray* array, int32_t count,
                                   int32_t n)
{
    if (array != nullptr && count == n)
        return array;
    return NewScriptingArray(command.elementClass, static_cast<size_t>(n));
}
