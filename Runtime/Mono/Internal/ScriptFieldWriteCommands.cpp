// Binary write commands of script fields: each writes its field's value in the stream form of
// its kind. Null strings, curves, gradients and GUI records write the values of a new one; null references
// write instance ID 0; missing arrays write an empty one. The instance is not changed, except
// that null nested class fields and null slots of nested class arrays get new objects.
#include "Runtime/Core/Curves/AnimationCurve.h"
#include "Runtime/Core/Curves/GradientNEW.h"
#include "Runtime/Mono/Internal/ScriptFieldAccess.h"
#include "Runtime/Mono/Internal/ScriptFieldRunFunctions.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Serialize/BinaryWriteSerializer.h"

#include <string>

namespace
{
BinaryWriteSerializer& ScriptFieldWriterOf(ScriptFieldTransferState& state)
{
    return *static_cast<BinaryWriteSerializer*>(state.serializer);
}

// Matrix4x4 memory is column-major; the stream holds it row by row.
void WriteScriptMatrix(BinaryWriteSerializer& writer, const uint8_t* data)
{
    float columns[16];
    memcpy(columns, data, sizeof(columns));
    float rows[16];
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            rows[row * 4 + column] = columns[row + 4 * column];
    writer.WriteBytes(rows, sizeof(rows));
}

void WriteScriptString(BinaryWriteSerializer& writer, MonoString* string)
{
    const std::string text = ConvertScriptingStringToUtf8(string);
    writer.WriteTypelessDataSize(static_cast<int32_t>(text.size()));
    writer.WriteBytes(text.data(), text.size());
    writer.Align();
}

void WriteScriptCurve(BinaryWriteSerializer& writer, MonoObject* wrapper, const ScriptFieldCommand& command)
{
    if (auto* curve = static_cast<AnimationCurve*>(GetScriptFieldRecord(wrapper, command.recordOffset)))
    {
        writer.Transfer(*curve, command.name);
        return;
    }
    AnimationCurve fresh;
    writer.Transfer(fresh, command.name);
}

void WriteScriptGradient(BinaryWriteSerializer& writer, MonoObject* wrapper,
                         const ScriptFieldCommand& command)
{
    if (auto* gradient = static_cast<GradientNEW*>(GetScriptFieldRecord(wrapper, command.recordOffset)))
    {
        writer.Transfer(*gradient, command.name);
        return;
    }
    GradientNEW fresh;
    writer.Transfer(fresh, command.name);
}

void WriteScriptGUIRecord(BinaryWriteSerializer& writer, MonoObject* wrapper,
                          const ScriptFieldCommand& command)
{
    GetScriptGUI().TransferScriptFieldRecord(ScriptGUIRecordOf(command.kind),
                                             GetScriptFieldRecord(wrapper, command.recordOffset), writer,
                                             command.name);
}

void WriteScriptReference(BinaryWriteSerializer& writer, MonoObject* object,
                          const ScriptFieldCommand& command)
{
    int32_t instanceID = GetScriptingObjectInstanceID(object);
    writer.TransferInstanceID(instanceID, nullptr, command.name, command.metaFlags);
}

void WriteFixedField(const ScriptFieldCommand& command, ScriptFieldTransferState& state)
{
    ScriptFieldWriterOf(state).WriteBytes(ScriptFieldAddress(command, state),
                                          GetScriptFieldValueSize(command.kind));
}

void WriteByteField(const ScriptFieldCommand& command, ScriptFieldTransferState& state)
{
    BinaryWriteSerializer& writer = ScriptFieldWriterOf(state);
    writer.WriteBytes(ScriptFieldAddress(command, state), 1);
    writer.Align();
}

void WriteMatrixField(const ScriptFieldCommand& command, ScriptFieldTransferState& state)
{
    WriteScriptMatrix(ScriptFieldWriterOf(state), ScriptFieldAddress(command, state));
}

MonoObject* ScriptFieldObject(const ScriptFieldCommand& command, const ScriptFieldTransferState& state)
{
    return *reinterpret_cast<MonoObject**>(ScriptFieldAddress(command, state));
}

void WriteStringField(const ScriptFieldCommand& command, ScriptFieldTransferState& state)
{
    WriteScriptString(ScriptFieldWriterOf(state),
                      reinterpret_cast<MonoString*>(ScriptFieldObject(command, state)));
}

void WriteCurveField(const ScriptFieldCommand& command, ScriptFieldTransferState& state)
{
    WriteScriptCurve(ScriptFieldWriterOf(state), ScriptFieldObject(command, state), command);
}

void WriteGradientField(const ScriptFieldCommand& command, ScriptFieldTransferState& state)
{
    WriteScriptGradient(ScriptFieldWriterOf(state), ScriptFieldObject(command, state), command);
}

void WriteGUIRecordField(const ScriptFieldCommand& command, ScriptFieldTransferState& state)
{
    WriteScriptGUIRecord(ScriptFieldWriterOf(state), ScriptFieldObject(command, state), command);
}

void WriteReferenceField(const ScriptFieldCommand& command, ScriptFieldTransferState& state)
{
    WriteScriptReference(ScriptFieldWriterOf(state), ScriptFieldObject(command, state), command);
}

void WriteCallback(const ScriptFieldCommand& command, ScriptFieldTransferState& state)
{
    if (command.callbackStart != 0)
        InvokeScriptFieldCallback(command, state);
}
} // namespace

template <>
void TransferScriptingArrayField<BinaryWriteSerializer>(const ScriptFieldCommand& command,
                                                        ScriptFieldTransferState& state)
{
    BinaryWriteSerializer& writer = ScriptFieldWriterOf(state);
    const ScriptingArrayField field(command, state);
    MonoArray* array = field.GetArray();
    const int32_t count = array != nullptr ? field.GetCount() : 0;
    writer.WriteTypelessDataSize(count);
    switch (command.kind)
    {
    case ScriptFieldKind::Matrix4x4:
        for (int32_t i = 0; i < count; ++i)
            WriteScriptMatrix(writer, ScriptFieldElementAddress(command, array, static_cast<size_t>(i)));
        break;
    case ScriptFieldKind::String:
        for (int32_t i = 0; i < count; ++i)
            WriteScriptString(writer, GetScriptingArrayString(array, static_cast<size_t>(i)));
        break;
    case ScriptFieldKind::AnimationCurve:
        for (int32_t i = 0; i < count; ++i)
            WriteScriptCurve(writer, GetScriptingArrayObject(array, static_cast<size_t>(i)), command);
        break;
    case ScriptFieldKind::Gradient:
        for (int32_t i = 0; i < count; ++i)
            WriteScriptGradient(writer, GetScriptingArrayObject(array, static_cast<size_t>(i)), command);
        break;
    case ScriptFieldKind::GUIStyle:
    case ScriptFieldKind::RectOffset:
        for (int32_t i = 0; i < count; ++i)
            WriteScriptGUIRecord(writer, GetScriptingArrayObject(array, static_cast<size_t>(i)), command);
        break;
    case ScriptFieldKind::ObjectReference:
        for (int32_t i = 0; i < count; ++i)
            WriteScriptReference(writer, GetScriptingArrayObject(array, static_cast<size_t>(i)), command);
        break;
    case ScriptFieldKind::NestedClass:
    case ScriptFieldKind::Callback:
        break;
    default:
        // Value kinds lie in the array as in the stream: one block.
        if (count > 0)
            writer.WriteBytes(ScriptFieldElementAddress(command, array, 0),
                              static_cast<size_t>(count) * GetScriptFieldValueSize(command.kind));
        if (command.kind == ScriptFieldKind::UInt8)
            writer.Align();
        break;
    }
}

template <>
void TransferScriptingClassArray<BinaryWriteSerializer>(const ScriptFieldCommand& command,
                                                        ScriptFieldTransferState& state)
{
    const ScriptFieldChildren children = TakeScriptFieldChildren(command, state);
    BinaryWriteSerializer& writer = ScriptFieldWriterOf(state);
    const ScriptingArrayField field(command, state);
    MonoArray* array = field.GetArray();
    const int32_t count = array != nullptr ? field.GetCount() : 0;
    writer.WriteTypelessDataSize(count);
    for (int32_t i = 0; i < count; ++i)
    {
        RunScriptElementChildren(children, state, command, array, static_cast<size_t>(i));
    }
}

ScriptFieldRunFunction SelectScriptFieldWriteRun(const ScriptFieldCommand& command)
{
    if (command.isArray)
        return command.kind == ScriptFieldKind::NestedClass
                   ? &TransferScriptingClassArray<BinaryWriteSerializer>
                   : &TransferScriptingArrayField<BinaryWriteSerializer>;
    switch (command.kind)
    {
    case ScriptFieldKind::UInt8:
        return &WriteByteField;
    case ScriptFieldKind::Matrix4x4:
        return &WriteMatrixField;
    case ScriptFieldKind::String:
        return &WriteStringField;
    case ScriptFieldKind::AnimationCurve:
        return &WriteCurveField;
    case ScriptFieldKind::Gradient:
        return &WriteGradientField;
    case ScriptFieldKind::GUIStyle:
    case ScriptFieldKind::RectOffset:
        return &WriteGUIRecordField;
    case ScriptFieldKind::ObjectReference:
        return &WriteReferenceField;
    case ScriptFieldKind::NestedClass:
        return &RunNestedScriptField;
    case ScriptFieldKind::Callback:
        return command.callbackStart != 0 ? &WriteCallback : nullptr;
    default:
        return &WriteFixedField;
    }
}
