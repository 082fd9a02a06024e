// Binary read commands of script fields: each reads its kind's stream form into the field (the
// GUI's records through the GUI seam).
// Every count and string length is checked against the bytes the object has left before
// anything is allocated; a bad one stops the stream (one message, zeros from then on) and the
// field gets an empty value. Text that is not UTF-8 reads as the empty string, bool bytes as
// false or true, and references to objects of another class as null.
#include "Runtime/Core/Curves/AnimationCurve.h"
#include "Runtime/Core/Curves/GradientNEW.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Strings/UTF8.h"
#include "Runtime/Mono/Internal/ScriptFieldAccess.h"
#include "Runtime/Mono/Internal/ScriptFieldRunFunctions.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Serialize/BinaryReadSerializer.h"

#include <algorithm>
#include <string_view>

namespace
{
// Shorter strings are read on the stack.
constexpr size_t kScriptStringStackBytes = 256;

BinaryReadSerializer& ScriptFieldReaderOf(ScriptFieldTransferState& state)
{
    return *static_cast<BinaryReadSerializer*>(state.serializer);
}

// A count of elements of at least elementSize stream bytes each; -1 (the stream stopped, with
// its message) when it is negative or more than the bytes left could hold.
int32_t ReadScriptFieldCount(BlockStreamReader& stream, size_t elementSize)
{
    int32_t count = 0;
    stream.Read(&count, sizeof(count));
    if (stream.IsOutOfRange() || !stream.CheckCountFits(count, std::max<size_t>(elementSize, 1)))
        return -1;
    return count;
}

void ReadScriptMatrix(BlockStreamReader& stream, uint8_t* data)
{
    float rows[16];
    stream.Read(rows, sizeof(rows));
    float columns[16];
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            columns[row + 4 * column] = rows[row * 4 + column];
    memcpy(data, columns, sizeof(columns));
}

// Any non-zero byte is true: a managed bool never holds another value.
void NormalizeScriptBools(uint8_t* bytes, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        bytes[i] = bytes[i] != 0 ? 1 : 0;
}

MonoString* ReadScriptString(BinaryReadSerializer& reader)
{
    BlockStreamReader& stream = reader.GetStream();
    const int32_t length = ReadScriptFieldCount(stream, 1);
    MonoString* string = nullptr;
    if (length > 0)
    {
        char small[kScriptStringStackBytes];
        dynamic_array<char> large(MemoryLabel::TempAlloc);
        char* text = small;
        if (static_cast<size_t>(length) > sizeof(small))
        {
            large.resize_uninitialized(static_cast<size_t>(length));
            text = large.data();
        }
        stream.Read(text, static_cast<size_t>(length));
        if (!stream.IsOutOfRange() && IsValidUtf8(std::string_view(text, static_cast<size_t>(length))))
            string = NewScriptingStringWithLength(text, static_cast<size_t>(length));
    }
    reader.Align();
    return string != nullptr ? string : NewScriptingStringUtf8("");
}

template <class Value>
void ReadScriptRecord(BinaryReadSerializer& reader, MonoObject* wrapper, const ScriptFieldCommand& command)
{
    if (auto* record = static_cast<Value*>(GetScriptFieldRecord(wrapper, command.recordOffset)))
    {
        reader.Transfer(*record, command.name);
        return;
    }
    // A wrapper without its record keeps none: the value is read past.
    Value discarded;
    reader.Transfer(discarded, command.name);
}

MonoObject* ReadScriptReference(BinaryReadSerializer& reader, const ScriptFieldCommand& command,
                                ScriptingClassPtr expected, bool loadingThread)
{
    int32_t instanceID = 0;
    reader.TransferInstanceID(instanceID, nullptr, command.name, command.metaFlags);
    return ResolveScriptFieldReference(instanceID, expected, loadingThread);
}

void ReadFixedField(const ScriptFieldCommand& command, ScriptFieldTransferState& state)
{
    ScriptFieldReaderOf(state).GetStream().Read(ScriptFieldAddress(command, state),
                                                GetScriptFieldValueSize(command.kind));
}

void ReadByteField(const ScriptFieldCommand& command, ScriptFieldTransferState& state)
{
    BinaryReadSerializer& reader = ScriptFieldReaderOf(state);
    uint8_t* data = ScriptFieldAddress(command, state);
    reader.GetStream().Read(data, 1);
    if ((command.metaFlags & kScriptFieldBoolMetaFlag) != 0)
        NormalizeScriptBools(data, 1);
    reader.Align();
}

void ReadMatrixField(const ScriptFieldCommand& command, ScriptFieldTransferState& state)
{
    ReadScriptMatrix(ScriptFieldReaderOf(state).GetStream(), ScriptFieldAddress(command, state));
}

void ReadStringField(const ScriptFieldCommand& command, ScriptFieldTransferState& state)
{
    StoreScriptFieldObject(ScriptFieldAddress(command, state),
                           reinterpret_cast<MonoObject*>(ReadScriptString(ScriptFieldReaderOf(state))));
}

void ReadCurveField(const ScriptFieldCommand& command, ScriptFieldTransferState& state)
{
    MonoObject* wrapper = EnsureScriptWrapper(ScriptFieldAddress(command, state), command.fieldClass);
    ReadScriptRecord<AnimationCurve>(ScriptFieldReaderOf(state), wrapper, command);
}

void ReadGradientField(const ScriptFieldCommand& command, ScriptFieldTransferState& state)
{
    MonoObject* wrapper = EnsureScriptWrapper(ScriptFieldAddress(command, state), command.fieldClass);
    ReadScriptRecord<GradientNEW>(ScriptFieldReaderOf(state), wrapper, command);
}

void ReadScriptGUIRecord(BinaryReadSerializer& reader, MonoObject* wrapper, const ScriptFieldCommand& command)
{
    GetScriptGUI().TransferScriptFieldRecord(ScriptGUIRecordOf(command.kind),
                                             GetScriptFieldRecord(wrapper, command.recordOffset), reader,
                                             command.name);
}

void ReadGUIRecordField(const ScriptFieldCommand& command, ScriptFieldTransferState& state)
{
    MonoObject* wrapper = EnsureScriptWrapper(ScriptFieldAddress(command, state), command.fieldClass);
    ReadScriptGUIRecord(ScriptFieldReaderOf(state), wrapper, command);
}

void ReadReferenceField(const ScriptFieldCommand& command, ScriptFieldTransferState& state)
{
    MonoObject* object =
        ReadScriptReference(ScriptFieldReaderOf(state), command, command.fieldClass, state.loadingThread);
    StoreScriptFieldObject(ScriptFieldAddress(command, state), object);
}

// Bytes one element takes in the stream at least, for the count check.
size_t MinimumScriptElementBytes(const ScriptFieldCommand& command)
{
    switch (command.kind)
    {
    case ScriptFieldKind::String:
        return 4;
    case ScriptFieldKind::AnimationCurve:
        return 12;
    case ScriptFieldKind::Gradient:
        return 68;
    case ScriptFieldKind::GUIStyle:
    case ScriptFieldKind::RectOffset:
        return static_cast<size_t>(
            GetScriptGUI().GetScriptFieldRecordMinimumBytes(ScriptGUIRecordOf(command.kind)));
    case ScriptFieldKind::ObjectReference:
        return 8;
    case ScriptFieldKind::NestedClass:
        return static_cast<size_t>(command.minimumByteSize);
    default:
        return GetScriptFieldValueSize(command.kind);
    }
}

} // namespace

template <>
void TransferScriptingArrayField<BinaryReadSerializer>(const ScriptFieldCommand& command,
                                                       ScriptFieldTransferState& state)
{
    BinaryReadSerializer& reader = ScriptFieldReaderOf(state);
    BlockStreamReader& stream = reader.GetStream();
    ScriptingArrayField field(command, state);
    const int32_t stored = ReadScriptFieldCount(stream, MinimumScriptElementBytes(command));
    const int32_t count = std::max(stored, 0);
    MonoArray* array = ScriptFieldArrayOfCount(command, field.GetArray(), field.GetCount(), count);
    if (array == nullptr)
        return;
    switch (command.kind)
    {
    case ScriptFieldKind::Matrix4x4:
        for (int32_t i = 0; i < count; ++i)
            ReadScriptMatrix(stream, ScriptFieldElementAddress(command, array, static_cast<size_t>(i)));
        break;
    case ScriptFieldKind::String:
        for (int32_t i = 0; i < count; ++i)
            SetScriptingArrayObject(array, static_cast<size_t>(i),
                                    reinterpret_cast<MonoObject*>(ReadScriptString(reader)));
        break;
    case ScriptFieldKind::AnimationCurve:
    case ScriptFieldKind::Gradient:
    case ScriptFieldKind::GUIStyle:
    case ScriptFieldKind::RectOffset:
        for (int32_t i = 0; i < count; ++i)
        {
            MonoObject* wrapper =
                EnsureScriptArrayWrapper(array, static_cast<size_t>(i), command.elementClass);
            if (command.kind == ScriptFieldKind::AnimationCurve)
                ReadScriptRecord<AnimationCurve>(reader, wrapper, command);
            else if (command.kind == ScriptFieldKind::Gradient)
                ReadScriptRecord<GradientNEW>(reader, wrapper, command);
            else
                ReadScriptGUIRecord(reader, wrapper, command);
        }
        break;
    case ScriptFieldKind::ObjectReference:
        for (int32_t i = 0; i < count; ++i)
            SetScriptingArrayObject(
                array, static_cast<size_t>(i),
                ReadScriptReference(reader, command, command.elementClass, state.loadingThread));
        break;
    case ScriptFieldKind::NestedClass:
    case ScriptFieldKind::Callback:
        break;
    default:
        // One block read: the stream form of these kinds is their memory layout.
        if (count > 0)
        {
            uint8_t* data = ScriptFieldElementAddress(command, array, 0);
            const size_t bytes = static_cast<size_t>(count) * GetScriptFieldValueSize(command.kind);
            stream.Read(data, bytes);
            if ((command.metaFlags & kScriptFieldBoolMetaFlag) != 0)
                NormalizeScriptBools(data, bytes);
        }
        if (command.kind == ScriptFieldKind::UInt8)
            reader.Align();
        break;
    }
    field.SetArray(array, count);
}

template <>
void TransferScriptingClassArray<BinaryReadSerializer>(const ScriptFieldCommand& command,
                                                       ScriptFieldTransferState& state)
{
    const ScriptFieldChildren children = TakeScriptFieldChildren(command, state);
    BlockStreamReader& stream = ScriptFieldReaderOf(state).GetStream();
    ScriptingArrayField field(command, state);
    const int32_t count = std::max(ReadScriptFieldCount(stream, MinimumScriptElementBytes(command)), 0);
    MonoArray* array = ScriptFieldArrayOfCount(command, field.GetArray(), field.GetCount(), count);
    if (array == nullptr)
        return;
    for (int32_t i = 0; i < count && !stream.IsOutOfRange(); ++i)
    {
        RunScriptElementChildren(children, state, command, array, static_cast<size_t>(i));
    }
    field.SetArray(array, count);
}

ScriptFieldRunFunction SelectScriptFieldReadRun(const ScriptFieldCommand& command)
{
    if (command.isArray)
        return command.kind == ScriptFieldKind::NestedClass
                   ? &TransferScriptingClassArray<BinaryReadSerializer>
                   : &TransferScriptingArrayField<BinaryReadSerializer>;
    switch (command.kind)
    {
    case ScriptFieldKind::UInt8:
        return &ReadByteField;
    case ScriptFieldKind::Matrix4x4:
        return &ReadMatrixField;
    case ScriptFieldKind::String:
        return &ReadStringField;
    case ScriptFieldKind::AnimationCurve:
        return &ReadCurveField;
    case ScriptFieldKind::Gradient:
        return &ReadGradientField;
    case ScriptFieldKind::GUIStyle:
    case ScriptFieldKind::RectOffset:
        return &ReadGUIRecordField;
    case ScriptFieldKind::ObjectReference:
        return &ReadReferenceField;
    case ScriptFieldKind::NestedClass:
        return &RunNestedScriptField;
    case ScriptFieldKind::Callback:
        return command.callbackEnd != 0 ? &InvokeScriptFieldCallback : nullptr;
    default:
        return &ReadFixedField;
    }
}
