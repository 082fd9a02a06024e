// Reference-remap commands of script fields. The remap lists hold only what can reach an object:
// reference fields and their arrays, GUI styles (their backgrounds and font) and their arrays,
// nested classes holding such fields, and the callbacks.
// Every reference passes through the remapper's functor under the field's meta flags; with
// write-back the result replaces it. The field then holds the object of the (new) ID, so one
// that no longer resolves becomes null either way.
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Mono/Internal/ScriptFieldAccess.h"
#include "Runtime/Mono/Internal/ScriptFieldRunFunctions.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Runtime/Serialize/ReferenceRemapSerializer.h"
#include "Runtime/Serialize/TransferFlags.h"

namespace
{
ReferenceRemapSerializer& ScriptFieldRemapperOf(ScriptFieldTransferState& state)
{
    return *static_cast<ReferenceRemapSerializer*>(state.serializer);
}

// The functor's answer for an ID under the current flags (the field's are pushed by the caller).
int32_t RemapScriptReferenceID(ReferenceRemapSerializer& remapper, int32_t instanceID)
{
    const int32_t remapped = remapper.RemapInstanceID(instanceID, 0);
    return remapper.GetWriteBack() ? remapped : instanceID;
}

// Pushes the command's meta flags, when it has any, for the lifetime of the scope.
class ScriptRemapFlagsScope
{
  public:
    ScriptRemapFlagsScope(ReferenceRemapSerializer& remapper, uint32_t metaFlags)
        : m_Remapper(remapper), m_Pushed(metaFlags != 0)
    {
        if (m_Pushed)
            m_Remapper.PushFieldFlags(metaFlags);
    }
    ~ScriptRemapFlagsScope()
    {
        if (m_Pushed)
            m_Remapper.PopFieldFlags();
    }
    ScriptRemapFlagsScope(const ScriptRemapFlagsScope&) = delete;
    ScriptRemapFlagsScope& operator=(const ScriptRemapFlagsScope&) = delete;

  private:
    ReferenceRemapSerializer& m_Remapper;
    bool m_Pushed;
};

bool IsRemapOnLoadingThread(ReferenceRemapSerializer& remapper)
{
    return (remapper.GetFlags() & kTransferOnLoadingThread) != 0;
}

void RemapReferenceField(const ScriptFieldCommand& command, ScriptFieldTransferState& state)
{
    ReferenceRemapSerializer& remapper = ScriptFieldRemapperOf(state);
    void* slot = ScriptFieldAddress(command, state);
    int32_t instanceID = GetScriptingObjectInstanceID(*static_cast<MonoObject**>(slot));
    {
        ScriptRemapFlagsScope flags(remapper, command.metaFlags);
        instanceID = RemapScriptReferenceID(remapper, instanceID);
    }
    StoreScriptFieldObject(
        slot, ResolveScriptFieldReference(instanceID, command.fieldClass, IsRemapOnLoadingThread(remapper)));
}

// A style's record holds its references itself; the wrapper stays.
void RemapGUIRecord(ReferenceRemapSerializer& remapper, MonoObject* wrapper,
                    const ScriptFieldCommand& command)
{
    if (void* record = GetScriptFieldRecord(wrapper, command.recordOffset))
    {
        ScriptRemapFlagsScope flags(remapper, command.metaFlags);
        GetScriptGUI().TransferScriptFieldRecord(ScriptGUIRecordOf(command.kind), record, remapper,
                                                 command.name);
    }
}

// A null style field gets a new style, whose references are then remapped like any other's.
void RemapGUIRecordField(const ScriptFieldCommand& command, ScriptFieldTransferState& state)
{
    RemapGUIRecord(ScriptFieldRemapperOf(state),
                   EnsureScriptWrapper(ScriptFieldAddress(command, state), command.fieldClass), command);
}

void RemapNestedField(const ScriptFieldCommand& command, ScriptFieldTransferState& state)
{
    const ScriptFieldChildren children = TakeScriptFieldChildren(command, state);
    uint8_t* holder = nullptr;
    bool holderIsObject = false;
    if (!GetNestedScriptFieldHolder(command, state, holder, holderIsObject))
        return;
    ScriptRemapFlagsScope flags(ScriptFieldRemapperOf(state), command.metaFlags);
    RunScriptFieldChildren(children, state, holder, holderIsObject, command.fieldClass);
}

void RemapCallback(const ScriptFieldCommand& command, ScriptFieldTransferState& state)
{
    if (command.callbackEnd == 0 || ScriptFieldRemapperOf(state).GetWriteBack())
        InvokeScriptFieldCallback(command, state);
}
// The array a remap writes into: the field's own, or a new empty one for a missing array (which
// the field keeps only when the results are written back); null when none can be made.
MonoArray* RemapTargetArray(const ScriptFieldCommand& command, const ScriptingArrayField& field,
                            MonoArray*& source, int32_t& count)
{
    source = field.GetArray();
    count = source != nullptr ? field.GetCount() : 0;
    return ScriptFieldArrayOfCount(command, source, count, count);
}

// Null slots get new styles.
void RemapGUIRecordArrayField(const ScriptFieldCommand& command, ScriptFieldTransferState& state)
{
    ReferenceRemapSerializer& remapper = ScriptFieldRemapperOf(state);
    ScriptingArrayField field(command, state);
    MonoArray* source = nullptr;
    int32_t count = 0;
    MonoArray* target = RemapTargetArray(command, field, source, count);
    if (target == nullptr)
        return;
    for (int32_t i = 0; i < count; ++i)
        RemapGUIRecord(remapper,
                       EnsureScriptArrayWrapper(target, static_cast<size_t>(i), command.elementClass),
                       command);
    if (remapper.GetWriteBack())
        field.SetArray(target, count);
}

void RemapReferenceArrayField(const ScriptFieldCommand& command, ScriptFieldTransferState& state)
{
    ReferenceRemapSerializer& remapper = ScriptFieldRemapperOf(state);
    ScriptingArrayField field(command, state);
    MonoArray* array = nullptr;
    int32_t count = 0;
    MonoArray* target = RemapTargetArray(command, field, array, count);
    if (target == nullptr)
        return;
    dynamic_array<int32_t> instanceIDs(static_cast<size_t>(count), MemoryLabel::TempAlloc);
    for (int32_t i = 0; i < count; ++i)
        instanceIDs[static_cast<size_t>(i)] =
            GetScriptingObjectInstanceID(GetScriptingArrayObject(array, static_cast<size_t>(i)));
    {
        ScriptRemapFlagsScope flags(remapper, command.metaFlags);
        for (int32_t& instanceID : instanceIDs)
            instanceID = RemapScriptReferenceID(remapper, instanceID);
    }
    const bool loadingThread = IsRemapOnLoadingThread(remapper);
    for (int32_t i = 0; i < count; ++i)
        SetScriptingArrayObject(target, static_cast<size_t>(i),
                                ResolveScriptFieldReference(instanceIDs[static_cast<size_t>(i)],
                                                            command.elementClass, loadingThread));
    if (remapper.GetWriteBack())
        field.SetArray(target, count);
}

} // namespace

template <>
void TransferScriptingArrayField<ReferenceRemapSerializer>(const ScriptFieldCommand& command,
                                                           ScriptFieldTransferState& state)
{
    if (command.kind == ScriptFieldKind::ObjectReference)
        RemapReferenceArrayField(command, state);
    else
        RemapGUIRecordArrayField(command, state);
}

template <>
void TransferScriptingClassArray<ReferenceRemapSerializer>(const ScriptFieldCommand& command,
                                                           ScriptFieldTransferState& state)
{
    const ScriptFieldChildren children = TakeScriptFieldChildren(command, state);
    ScriptingArrayField field(command, state);
    MonoArray* array = field.GetArray();
    const int32_t count = array != nullptr ? field.GetCount() : 0;
    ScriptRemapFlagsScope flags(ScriptFieldRemapperOf(state), command.metaFlags);
    for (int32_t i = 0; i < count; ++i)
    {
        RunScriptElementChildren(children, state, command, array, static_cast<size_t>(i));
    }
    if (array == nullptr && ScriptFieldRemapperOf(state).GetWriteBack())
    {
        MonoArray* empty = ScriptFieldArrayOfCount(command, nullptr, -1, 0);
        if (empty != nullptr)
            field.SetArray(empty, 0);
    }
}

ScriptFieldRunFunction SelectScriptFieldRemapRun(const ScriptFieldCommand& command)
{
    if (command.kind == ScriptFieldKind::Callback)
        return &RemapCallback;
    if (command.kind == ScriptFieldKind::NestedClass)
        return command.isArray ? &TransferScriptingClassArray<ReferenceRemapSerializer> : &RemapNestedField;
    if (command.kind == ScriptFieldKind::ObjectReference)
        return command.isArray ? &TransferScriptingArrayField<ReferenceRemapSerializer>
                               : &RemapReferenceField;
    if (command.kind == ScriptFieldKind::GUIStyle)
        return command.isArray ? &TransferScriptingArrayField<ReferenceRemapSerializer>
                               : &RemapGUIRecordField;
    return nullptr;
}
