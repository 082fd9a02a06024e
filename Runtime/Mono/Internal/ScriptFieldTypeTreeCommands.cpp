// Type-tree commands of script fields: each opens the field's node with the command's meta flags
// and describes the value's stream layout. Values are never read here; the nodes of numbers (and
// of the floats of vectors and colours) of a live instance carry their address, through which
// animation writes fields.
#include "Runtime/Core/Curves/AnimationCurve.h"
#include "Runtime/Core/Curves/GradientNEW.h"
#include "Runtime/Mono/Internal/ScriptFieldAccess.h"
#include "Runtime/Mono/Internal/ScriptFieldRunFunctions.h"
#include "Runtime/Mono/ScriptFieldCommandBuilder.h"
#include "Runtime/Serialize/TypeTreeGenerator.h"

namespace
{
constexpr uint32_t kScriptFieldReferenceIDMetaFlags = 1;
constexpr uint32_t kScriptFieldColor32MetaFlags = 1;
constexpr uint32_t kScriptFieldLayerMaskMetaFlags = 0x400001;

TypeTreeGenerator& ScriptFieldTypeTreeOf(ScriptFieldTransferState& state)
{
    return *static_cast<TypeTreeGenerator*>(state.serializer);
}

void EmitScriptFieldLeaf(TypeTreeGenerator& tree, const char* name, const char* type, int32_t size,
                         uint32_t meta, uint8_t* address = nullptr)
{
    tree.BeginNode(name, type, address, meta);
    tree.GetActiveNode()->m_ByteSize = size;
    tree.EndNode();
}

void EmitScriptFieldFloats(TypeTreeGenerator& tree, const char* name, const char* type, uint32_t meta,
                           std::initializer_list<const char*> components, uint8_t* address = nullptr)
{
    tree.BeginNode(name, type, address, meta);
    for (const char* component : components)
    {
        EmitScriptFieldLeaf(tree, component, "float", 4, 0, address);
        if (address != nullptr)
            address += sizeof(float);
    }
    tree.EndNode();
}

// The node of one value of the kind; array elements (`element`) leave byte alignment to the array.
// address: the value's data in a live instance, or null.
void EmitScriptFieldValueNode(TypeTreeGenerator& tree, ScriptFieldKind kind, const char* name, uint32_t meta,
                              ScriptingClassPtr valueClass, bool element, uint8_t* address = nullptr)
{
    switch (kind)
    {
    case ScriptFieldKind::UInt8:
        EmitScriptFieldLeaf(tree, name, "UInt8", 1, meta, address);
        if (!element)
            tree.Align();
        break;
    case ScriptFieldKind::Int:
        EmitScriptFieldLeaf(tree, name, "int", 4, meta, address);
        break;
    case ScriptFieldKind::Float:
        EmitScriptFieldLeaf(tree, name, "float", 4, meta, address);
        break;
    case ScriptFieldKind::Double:
        EmitScriptFieldLeaf(tree, name, "double", 8, meta, address);
        break;
    case ScriptFieldKind::String:
        tree.BeginNode(name, "string", nullptr, meta);
        tree.BeginArray("Array", "Array", nullptr, 1);
        EmitScriptFieldLeaf(tree, "data", "char", 1, 0);
        tree.EndArray();
        tree.Align();
        tree.EndNode();
        break;
    case ScriptFieldKind::Vector2:
        EmitScriptFieldFloats(tree, name, "Vector2f", meta | kScriptFieldVectorMetaFlag, {"x", "y"}, address);
        break;
    case ScriptFieldKind::Vector3:
        EmitScriptFieldFloats(tree, name, "Vector3f", meta | kScriptFieldVectorMetaFlag, {"x", "y", "z"},
                              address);
        break;
    case ScriptFieldKind::Vector4:
        EmitScriptFieldFloats(tree, name, "Vector4f", meta | kScriptFieldVectorMetaFlag, {"x", "y", "z", "w"},
                              address);
        break;
    case ScriptFieldKind::Quaternion:
        EmitScriptFieldFloats(tree, name, "Quaternionf", meta | kScriptFieldVectorMetaFlag,
                              {"x", "y", "z", "w"}, address);
        break;
    case ScriptFieldKind::Rect:
        tree.BeginNode(name, "Rectf", nullptr, meta);
        tree.SetVersion(2);
        for (const char* component : {"x", "y", "width", "height"})
            EmitScriptFieldLeaf(tree, component, "float", 4, 0);
        tree.EndNode();
        break;
    case ScriptFieldKind::Matrix4x4:
        EmitScriptFieldFloats(tree, name, "Matrix4x4f", meta,
                              {"e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13", "e20", "e21", "e22",
                               "e23", "e30", "e31", "e32", "e33"});
        break;
    case ScriptFieldKind::Bounds:
        tree.BeginNode(name, "AABB", nullptr, meta);
        EmitScriptFieldFloats(tree, "m_Center", "Vector3f", 0, {"x", "y", "z"});
        EmitScriptFieldFloats(tree, "m_Extent", "Vector3f", 0, {"x", "y", "z"});
        tree.EndNode();
        break;
    case ScriptFieldKind::Color:
        EmitScriptFieldFloats(tree, name, "ColorRGBA", meta, {"r", "g", "b", "a"}, address);
        break;
    case ScriptFieldKind::Color32:
        tree.BeginNode(name, "ColorRGBA", nullptr, meta);
        tree.SetVersion(2);
        EmitScriptFieldLeaf(tree, "rgba", "unsigned int", 4, kScriptFieldColor32MetaFlags);
        tree.EndNode();
        break;
    case ScriptFieldKind::LayerMask:
        tree.BeginNode(name, "BitField", nullptr, meta);
        tree.SetVersion(2);
        EmitScriptFieldLeaf(tree, "m_Bits", "unsigned int", 4, kScriptFieldLayerMaskMetaFlags);
        tree.EndNode();
        break;
    case ScriptFieldKind::AnimationCurve:
    {
        AnimationCurve curve;
        tree.Transfer(curve, name, meta);
        break;
    }
    case ScriptFieldKind::Gradient:
    {
        GradientNEW gradient;
        tree.Transfer(gradient, name, meta);
        break;
    }
    case ScriptFieldKind::GUIStyle:
    case ScriptFieldKind::RectOffset:
        GetScriptGUI().TransferScriptFieldRecord(ScriptGUIRecordOf(kind), nullptr, tree, name, meta);
        break;
    case ScriptFieldKind::ObjectReference:
        tree.BeginNode(name, MakeScriptingPPtrTypeName(valueClass).c_str(), nullptr, meta);
        EmitScriptFieldLeaf(tree, "m_FileID", "int", 4, kScriptFieldReferenceIDMetaFlags);
        EmitScriptFieldLeaf(tree, "m_PathID", "int", 4, kScriptFieldReferenceIDMetaFlags);
        tree.EndNode();
        break;
    case ScriptFieldKind::NestedClass:
    case ScriptFieldKind::Callback:
        break;
    }
}

void TypeTreeValueField(const ScriptFieldCommand& command, ScriptFieldTransferState& state)
{
    EmitScriptFieldValueNode(ScriptFieldTypeTreeOf(state), command.kind, command.name, command.metaFlags,
                             command.fieldClass, false,
                             state.holder != nullptr ? ScriptFieldAddress(command, state) : nullptr);
}

void TypeTreeNestedField(const ScriptFieldCommand& command, ScriptFieldTransferState& state)
{
    const ScriptFieldChildren children = TakeScriptFieldChildren(command, state);
    uint8_t* holder = nullptr;
    bool holderIsObject = false;
    if (!GetNestedScriptFieldHolder(command, state, holder, holderIsObject))
        holder = nullptr;
    TypeTreeGenerator& tree = ScriptFieldTypeTreeOf(state);
    tree.BeginNode(command.name, command.typeName, nullptr, command.metaFlags);
    RunScriptFieldChildren(children, state, holder, holderIsObject, command.fieldClass);
    tree.EndNode();
}

void TypeTreeValueArrayField(const ScriptFieldCommand& command, ScriptFieldTransferState& state)
{
    TypeTreeGenerator& tree = ScriptFieldTypeTreeOf(state);
    tree.BeginNode(command.name, "vector", nullptr, command.metaFlags);
    tree.BeginArray("Array", "Array", nullptr, 0);
    EmitScriptFieldValueNode(tree, command.kind, "data", 0, command.elementClass, true);
    tree.EndArray();
    if (command.kind == ScriptFieldKind::UInt8)
        tree.Align();
    tree.EndNode();
}

void TypeTreeNestedArrayField(const ScriptFieldCommand& command, ScriptFieldTransferState& state)
{
    const ScriptFieldChildren children = TakeScriptFieldChildren(command, state);
    TypeTreeGenerator& tree = ScriptFieldTypeTreeOf(state);
    tree.BeginNode(command.name, command.elementTypeName, nullptr, command.metaFlags);
    tree.BeginArray("Array", "Array", nullptr, 0);
    tree.BeginNode("data", "Generic Mono", nullptr, 0);
    RunScriptFieldChildren(children, state, nullptr, false, command.elementClass);
    tree.EndNode();
    tree.EndArray();
    tree.EndNode();
}
} // namespace

ScriptFieldRunFunction SelectScriptFieldTypeTreeRun(const ScriptFieldCommand& command)
{
    if (command.kind == ScriptFieldKind::Callback)
        return nullptr;
    if (command.isArray)
        return command.kind == ScriptFieldKind::NestedClass ? &TypeTreeNestedArrayField
                                                            : &TypeTreeValueArrayField;
    return command.kind == ScriptFieldKind::NestedClass ? &TypeTreeNestedField : &TypeTreeValueField;
}
