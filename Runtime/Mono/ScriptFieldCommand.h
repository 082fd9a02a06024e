#pragma once
// The serialized fields of a script instance, as one serializer sees them: a list of commands,
// one per field that the selection rules accept, each with the run function of its kind for
// that serializer. Lists are built once per script class and pass (ScriptFieldCommandBuilder.h)
// and run over instances by TransferScriptingFields (ScriptFieldTransfer.h). Commands are fixed
// values copied into the lists; a nested class's commands follow its own command in the list.
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Mono/ScriptingTypes.h"

#include <cstddef>
#include <cstdint>

struct ScriptingMethodRecord;
struct ScriptFieldCommand;
struct ScriptFieldTransferState;

using ScriptFieldRunFunction = void (*)(const ScriptFieldCommand& command, ScriptFieldTransferState& state);

// The passes, by the first byte of their command-table key.
enum ScriptFieldPass : uint8_t
{
    kScriptFieldPassRead = 1,
    kScriptFieldPassWrite = 3,
    kScriptFieldPassTypeTree = 6,
    kScriptFieldPassRemap = 7,
};

// What a field (or each element of an array field) holds. The value kinds up to LayerMask are
// copied as their bytes; Matrix4x4 is stored row by row from its column-major memory.
enum class ScriptFieldKind : uint8_t
{
    UInt8, // bool, byte, an enumeration over byte
    Int,   // int, an enumeration over int
    Float,
    Double,
    String,
    Vector3,
    Vector2,
    Vector4,
    Rect,
    Quaternion,
    Matrix4x4,
    Bounds,
    Color,
    Color32,
    LayerMask,
    AnimationCurve,
    Gradient,
    // The GUI's record wrappers, transferred through the GUI seam (IScriptGUI.h).
    GUIStyle,
    RectOffset,
    ObjectReference,
    NestedClass,
    Callback,
};

// Bytes of one value in memory and in the stream for the kinds copied as bytes; 0 for others.
size_t GetScriptFieldValueSize(ScriptFieldKind kind);
// Whether the kind can hold an object reference (the remap pass keeps only those).
bool ScriptFieldKindHoldsReferences(ScriptFieldKind kind);

// Meta flags of script fields: every field node carries kScriptFieldMetaFlags; bool fields and
// arrays of bools add kScriptFieldBoolMetaFlag; vectors and quaternions add kScriptFieldVectorMetaFlag.
constexpr uint32_t kScriptFieldMetaFlags = 0x800;
constexpr uint32_t kScriptFieldBoolMetaFlag = 0x100;
constexpr uint32_t kScriptFieldVectorMetaFlag = 0x200000;

struct ScriptFieldCommand
{
    ScriptFieldRunFunction run = nullptr;
    ScriptingFieldPtr field = nullptr;
    // Owned by the runtime's metadata of the class.
    const char* name = nullptr;
    const char* typeName = nullptr;
    ScriptingClassPtr fieldClass = nullptr;
    int32_t typeCode = 0;
    // From the start of an object holder (its header included).
    int32_t offset = 0;
    uint32_t metaFlags = kScriptFieldMetaFlags;
    // Of the field, or of each element of an array field.
    ScriptFieldKind kind = ScriptFieldKind::Int;
    bool isArray = false;
    // The array is the items array of a List`1 held in the field.
    bool isList = false;
    // Nested classes and their arrays: the commands of the class that follow this one.
    int32_t childCount = 0;
    // Array fields: the element class and its size in an array.
    ScriptingClassPtr elementClass = nullptr;
    const char* elementTypeName = nullptr;
    int32_t elementSize = 0;
    // List fields: where the items array and the size lie in the list object.
    int32_t listItemsOffset = 0;
    int32_t listSizeOffset = 0;
    // AnimationCurve, Gradient and the GUI records: the wrapper's native record field.
    int32_t recordOffset = 0;
    // Nested classes and their arrays: the fewest stream bytes one value takes (bounds counts).
    int32_t minimumByteSize = 0;
    // Serialization callbacks: the method, and whether it is the start or the end one.
    ScriptingMethodRecord* callback = nullptr;
    uint8_t callbackStart = 0;
    uint8_t callbackEnd = 0;
};

// Growable, label DynamicArray; `cut` records that the depth limit dropped a field.
struct ScriptFieldCommandList
{
    dynamic_array<ScriptFieldCommand> commands{MemoryLabel::DynamicArray};
    bool cut = false;
};

// What every command receives. The holder is a managed object (field offsets count from its
// start) or the raw data of a value-type instance (offsets less the object header); it is null
// in type trees of parts without an instance.
struct ScriptFieldTransferState
{
    // BinaryWriteSerializer, BinaryReadSerializer, ReferenceRemapSerializer or TypeTreeGenerator.
    void* serializer = nullptr;
    uint8_t* holder = nullptr;
    bool holderIsObject = true;
    // The class of raw value data; null for an object holder.
    ScriptingClassPtr holderClass = nullptr;
    // The commands still to run; a nested command moves `position` past its children.
    const ScriptFieldCommand* position = nullptr;
    const ScriptFieldCommand* end = nullptr;
    // Reading on the loading thread: references resolve for later integration.
    bool loadingThread = false;
};

// Runs the commands from the state's position to its end; each one is passed over before it
// runs, so that a nested command can pass over its children too.
void RunScriptingFieldCommands(ScriptFieldTransferState& state);
