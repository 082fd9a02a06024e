/*
 * Turns a managed class into the flat list of commands that one serializer pass runs over its
 * instances. The walk visits base classes first, puts each field through the selection rules,
 * finds its kind and appends a command. A nested class is walked into a list of its own, which is
 * then copied in behind a head command that records its length. The order of the list is the order
 * in which the fields are transferred, so changing the walk changes the serialized layout.
 * Commands get their run function last, once the rest of the command is filled in.
 */
#include "Runtime/Mono/ScriptFieldCommandBuilder.h"

#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/IScriptGUI.h"
#include "Runtime/Mono/Internal/ScriptFieldRunFunctions.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingLog.h"
#include "Runtime/Mono/ScriptingMethodRecord.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingReflection.h"

#include <cstring>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/blob.h>
#include <mono/metadata/class.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/metadata.h>
#include <mono/metadata/object.h>

// Index:
//   field info and selection rules
//   kind of a field or element type
//   commands of single fields, arrays, nested classes and callbacks
//   the class walk

namespace
{
constexpr uint32_t kScriptFieldStaticAttribute = 0x10;
constexpr uint32_t kScriptFieldInitOnlyAttribute = 0x20;
constexpr uint32_t kScriptFieldNotSerializedAttribute = 0x80;
constexpr uint32_t kScriptClassSerializableFlag = 0x2000;
// The same bit as the not-serialized field attribute, but in the class flags; the two sets of
// flags must not be mixed.
constexpr uint32_t kScriptClassAbstractFlag = 0x80;

// What the builder of one pass carries down the class walk.
struct ScriptFieldBuild
{
    // Held by reference, so the caller's class table must outlive the build.
    const CommonScriptingClasses& common;
    ScriptFieldPass pass;
    // Keeps only the kinds that can hold references, and drops nested classes in which no command
    // is left.
    bool referencesOnly;
};

struct ScriptFieldInfo
{
    ScriptingFieldPtr field;
    ScriptingClassPtr fieldClass;
    int typeCode;
    uint32_t attributes;
    const char* name;
    // The class whose own fields are being listed; for an inherited field this is the base class,
    // not the class the list is built for.
    ScriptingClassPtr declaringClass;
    // Not set until IsSerializableScriptingField has run on the record.
    uint32_t metaFlags;
    // The nesting level of the holder. Base classes share the level of the class derived from
    // them; only nested classes and array elements add one.
    int depth;
};

int ScriptFieldTypeCodeOfClass(ScriptingClassPtr klass)
{
    return mono_type_get_type(mono_class_get_type(klass));
}

// Every closed generic type has this type code, so the class must be tested too: List<int> passes,
// Dictionary<int, int> does not.
bool IsScriptListField(const ScriptFieldInfo& info)
{
    return info.typeCode == MONO_TYPE_GENERICINST && IsGenericListClass(info.fieldClass);
}

bool IsScriptingArrayOrList(const ScriptFieldInfo& info)
{
    // Only one-dimensional arrays have this code. A field of type int[,] has another one and ends
    // up without a command.
    return info.typeCode == MONO_TYPE_SZARRAY || IsScriptListField(info);
}

// Decides whether a field is serialized at all, before its kind is known. It also fills in
// info.metaFlags and marks the list as cut when the depth limit is the reason for a refusal.
bool IsSerializableScriptingField(ScriptFieldCommandList& list, ScriptFieldInfo& info, bool serializePrivate,
                                  const CommonScriptingClasses& common)
{
    info.metaFlags = kScriptFieldMetaFlags;
    // One of the three bits is enough to refuse the field: a public readonly field has attributes
    // 0x26, which leaves 0x20 under the mask 0xB0.
    if ((info.attributes & (kScriptFieldStaticAttribute | kScriptFieldInitOnlyAttribute |
                            kScriptFieldNotSerializedAttribute)) != 0)
        return false;
    if (info.fieldClass == nullptr)
        return false;
    if (info.typeCode == MONO_TYPE_CLASS)
    {
        // Delegate types derive from MulticastDelegate, so events and callbacks stored in fields
        // are left out even when they are public.
        ScriptingClassPtr delegateClass = common.Class(kCommonClassMulticastDelegate);
        if (delegateClass != nullptr && mono_class_is_subclass_of(info.fieldClass, delegateClass, false))
            return false;
        // Engine objects are stored as references and don't nest, so a behaviour may hold a field
        // of its own type. Only direct self-nesting is caught here; a class A holding B that holds
        // A again is ended by the depth limit.
        ScriptingClassPtr engineObject = common.Class(kCommonClassObjectSecondEntry);
        // A field of its own class would nest without end.
        if (info.fieldClass == info.declaringClass &&
            (engineObject == nullptr || !mono_class_is_subclass_of(info.fieldClass, engineObject, false)))
            return false;
    }
    // At the limit every class field, array and list is dropped, even an int[] or an engine
    // reference. Numbers, strings and structs still pass; a struct can't contain itself by value,
    // so this can't recurse forever.
    if (info.depth >= kScriptFieldDepthLimit &&
        (info.typeCode == MONO_TYPE_CLASS || IsScriptingArrayOrList(info)))
    {
        list.cut = true;
        return false;
    }
    if (strchr(info.name, '.') != nullptr)
        return false;
    if (IsPublicField(info.attributes) || serializePrivate)
        return true;
    // A non-public field in a class without the serialize-private attribute needs the
    // SerializeField attribute. The attribute is looked up last, when the other rules have not
    // settled the matter.
    return FieldHasAttribute(info.declaringClass, info.field, common.Class(kCommonClassSerializeField));
}

// --- Kinds ---

struct ScriptFieldValueClass
{
    CommonScriptingClassIndex index;
    ScriptFieldKind kind;
};
// In the order the classes are tested.
const ScriptFieldValueClass kScriptFieldValueClasses[] = {
    {kCommonClassVector3, ScriptFieldKind::Vector3},
    {kCommonClassVector2, ScriptFieldKind::Vector2},
    {kCommonClassVector4, ScriptFieldKind::Vector4},
    {kCommonClassRect, ScriptFieldKind::Rect},
    {kCommonClassQuaternion, ScriptFieldKind::Quaternion},
    {kCommonClassMatrix4x4, ScriptFieldKind::Matrix4x4},
    {kCommonClassBounds, ScriptFieldKind::Bounds},
    {kCommonClassColor, ScriptFieldKind::Color},
    {kCommonClassColor32, ScriptFieldKind::Color32},
    {kCommonClassLayerMask, ScriptFieldKind::LayerMask},
};

// An enum that can't be stored is told apart from None so that the callers can log it by name.
enum class ScriptFieldKindMatch
{
    Found,
    UnsupportedEnum,
    None,
};

// The kind of a field or element of the type; None for types that are nested classes or nothing.
ScriptFieldKindMatch SelectScriptFieldKind(int typeCode, ScriptingClassPtr klass,
                                           const CommonScriptingClasses& common, ScriptFieldKind& kind)
{
    // The type code alone settles these, so klass may be null for them. Other primitives, such as
    // long or short, pass through the class tests below and end as None.
    switch (typeCode)
    {
    case MONO_TYPE_BOOLEAN:
    case MONO_TYPE_U1:
        kind = ScriptFieldKind::UInt8;
        return ScriptFieldKindMatch::Found;
    case MONO_TYPE_I4:
        kind = ScriptFieldKind::Int;
        return ScriptFieldKindMatch::Found;
    case MONO_TYPE_R4:
        kind = ScriptFieldKind::Float;
        return ScriptFieldKindMatch::Found;
    case MONO_TYPE_R8:
        kind = ScriptFieldKind::Double;
        return ScriptFieldKindMatch::Found;
    case MONO_TYPE_STRING:
        kind = ScriptFieldKind::String;
        return ScriptFieldKindMatch::Found;
    default:
        break;
    }
    if (klass == nullptr)
        return ScriptFieldKindMatch::None;
    // Classes are compared by identity, so a struct with the same name from another assembly
    // doesn't match.
    for (const ScriptFieldValueClass& entry : kScriptFieldValueClasses)
    {
        if (klass == common.Class(entry.index))
        {
            kind = entry.kind;
            return ScriptFieldKindMatch::Found;
        }
    }
    if (mono_class_is_enum(klass))
    {
        // An enum has a value-type code, so the switch above can't see its width; the underlying
        // type decides. An enum over byte becomes UInt8, and one over long is unsupported.
        MonoType* underlying = mono_class_enum_basetype(klass);
        const int underlyingCode = underlying != nullptr ? mono_type_get_type(underlying) : 0;
        if (underlyingCode == MONO_TYPE_I4)
            kind = ScriptFieldKind::Int;
        else if (underlyingCode == MONO_TYPE_U1)
            kind = ScriptFieldKind::UInt8;
        else
            return ScriptFieldKindMatch::UnsupportedEnum;
        return ScriptFieldKindMatch::Found;
    }
    if (klass == common.Class(kCommonClassAnimationCurve))
    {
        kind = ScriptFieldKind::AnimationCurve;
        return ScriptFieldKindMatch::Found;
    }
    if (klass == common.Class(kCommonClassGradient))
    {
        kind = ScriptFieldKind::Gradient;
        return ScriptFieldKindMatch::Found;
    }
    // Only a GUI that can transfer their records makes these fields serialized.
    if ((klass == common.Class(kCommonClassGUIStyle) || klass == common.Class(kCommonClassRectOffset)) &&
        GetScriptGUI().TransfersScriptFieldRecords())
    {
        kind = klass == common.Class(kCommonClassGUIStyle) ? ScriptFieldKind::GUIStyle
                                                           : ScriptFieldKind::RectOffset;
        return ScriptFieldKindMatch::Found;
    }
    ScriptingClassPtr engineObject = common.Class(kCommonClassObjectSecondEntry);
    // Tested after the exact classes above. It takes in every class derived from the engine's
    // object class, so the field is stored as a reference and its own fields are not walked.
    if (typeCode == MONO_TYPE_CLASS && engineObject != nullptr &&
        mono_class_is_subclass_of(klass, engineObject, false))
    {
        kind = ScriptFieldKind::ObjectReference;
        return ScriptFieldKindMatch::Found;
    }
    return ScriptFieldKindMatch::None;
}

void LogUnsupportedEnumField(ScriptingClassPtr enumClass, const ScriptFieldInfo& info)
{
    // mono_type_get_name hands over a string that the caller must release with mono_free; the
    // names from mono_class_get_name belong to the runtime and must not be freed.
    char* typeName = mono_type_get_name(mono_class_get_type(enumClass));
    LogScriptingError(std::string("Unsupported enum type '") + (typeName != nullptr ? typeName : "") +
                      "' used for field '" + info.name + "' in class '" +
                      mono_class_get_name(info.declaringClass) + "'");
    mono_free(typeName);
}

// A managed value class whose size is not the native one (another engine assembly) is left out.
bool HasExpectedScriptFieldSize(ScriptingClassPtr klass, ScriptFieldKind kind, const ScriptFieldInfo& info)
{
    const size_t expected = GetScriptFieldValueSize(kind);
    // Kinds of size 0 have nothing to compare, and the primitive kinds, enums included, have their
    // width fixed by the type code already.
    if (expected == 0 || kind == ScriptFieldKind::UInt8 || kind == ScriptFieldKind::Int ||
        kind == ScriptFieldKind::Float || kind == ScriptFieldKind::Double)
        return true;
    uint32_t alignment = 0;
    // The size without the object header. A Vector3 must give 12; a class of that name with 16
    // bytes is logged and refused, because its values are copied as a fixed number of bytes.
    const int32_t size = mono_class_value_size(klass, &alignment);
    if (size == static_cast<int32_t>(expected))
        return true;
    LogScriptingError(std::string("Field '") + info.name + "' of class '" +
                      mono_class_get_name(info.declaringClass) +
                      "' is not serialized: " + mono_class_get_name(klass) + " takes " +
                      std::to_string(size) + " bytes instead of " + std::to_string(expected));
    return false;
}

// --- Commands ---

int32_t ScriptWrapperRecordOffset(ScriptFieldKind kind, ScriptingClassPtr klass)
{
    // The other kinds have no native record, and their recordOffset stays 0.
    if (kind != ScriptFieldKind::AnimationCurve && kind != ScriptFieldKind::Gradient &&
        kind != ScriptFieldKind::GUIStyle && kind != ScriptFieldKind::RectOffset)
        return 0;
    return static_cast<int32_t>(GetScriptingHandleRecordOffset(klass));
}

// Fills in what all commands share. The run function stays null, because it is selected from the
// finished command and the callers still change flags, array data or offsets.
ScriptFieldCommand MakeScriptFieldCommand(const ScriptFieldInfo& info, ScriptFieldKind kind)
{
    ScriptFieldCommand command;
    command.field = info.field;
    command.name = info.name;
    command.typeName = mono_class_get_name(info.fieldClass);
    command.fieldClass = info.fieldClass;
    command.typeCode = info.typeCode;
    command.offset = static_cast<int32_t>(mono_field_get_offset(info.field));
    command.metaFlags = info.metaFlags;
    command.kind = kind;
    return command;
}

void AppendScriptFieldCommand(ScriptFieldCommandList& list, ScriptFieldCommand command, ScriptFieldPass pass)
{
    // A command for which the pass has no function leaves no entry in the list.
    command.run = SelectScriptFieldRun(pass, command);
    if (command.run != nullptr)
        list.commands.push_back(command);
}

// The fewest stream bytes of one value of the commands [begin, end) (children of children are
// counted through their nested command).
int32_t MinimumScriptFieldBytes(const ScriptFieldCommand* begin, const ScriptFieldCommand* end)
{
    // For an int, a string, a Vector3 and an int[] this adds up to 4 + 4 + 12 + 4 = 24.
    int32_t bytes = 0;
    for (const ScriptFieldCommand* command = begin; command < end; ++command)
    {
        // Tested before the kind, which for an array describes the elements: an empty array still
        // takes its 4-byte count, and no element is certain to follow.
        if (command->isArray)
            bytes += 4;
        else if (command->kind == ScriptFieldKind::NestedClass)
            bytes += command->minimumByteSize;
        else if (command->kind == ScriptFieldKind::String)
            bytes += 4;
        else if (command->kind == ScriptFieldKind::AnimationCurve)
            bytes += 12;
        else if (command->kind == ScriptFieldKind::Gradient)
            bytes += 68;
        else if (command->kind == ScriptFieldKind::GUIStyle)
            bytes += GetScriptGUI().GetScriptFieldRecordMinimumBytes(ScriptGUIRecord::Style);
        else if (command->kind == ScriptFieldKind::RectOffset)
            bytes += GetScriptGUI().GetScriptFieldRecordMinimumBytes(ScriptGUIRecord::RectOffset);
        else if (command->kind == ScriptFieldKind::ObjectReference)
            bytes += 8;
        else
            bytes += static_cast<int32_t>(GetScriptFieldValueSize(command->kind));
        // The children are already counted in their head's minimumByteSize, so they are stepped
        // over. This holds for arrays of classes too, whose children must not count because the
        // array may be empty.
        if (command->kind == ScriptFieldKind::NestedClass)
            command += command->childCount;
    }
    return bytes;
}

void BuildScriptFieldClassWalk(ScriptingClassPtr klass, const ScriptFieldBuild& build, int depth,
                               ScriptFieldCommandList& list, bool isBase);

// The commands of a nested class, appended after a command made by `makeHead`.
template <class MakeHead>
void AppendScriptNestedCommands(ScriptingClassPtr klass, const ScriptFieldBuild& build, int depth,
                                ScriptFieldCommandList& list, MakeHead makeHead)
{
    if (!IsSerializableScriptingClass(klass))
        return;
    // Built apart from the main list, because the head stands before its children but needs their
    // count and size.
    ScriptFieldCommandList children;
    BuildScriptFieldClassWalk(klass, build, depth, children, false);
    const size_t count = children.commands.size();
    // A references-only build has no use for a class without references. In the other builds an
    // empty class keeps its head.
    if (build.referencesOnly && count == 0)
        return;
    ScriptFieldCommand head = makeHead();
    head.kind = ScriptFieldKind::NestedClass;
    // Counts all levels below the head. A class with an int and a struct of two floats gives 4
    // children (the int, the struct's head and two floats) and a minimum of 4 + 8 = 12 bytes.
    head.childCount = static_cast<int32_t>(count);
    head.minimumByteSize = MinimumScriptFieldBytes(children.commands.begin(), children.commands.end());
    head.run = SelectScriptFieldRun(build.pass, head);
    list.commands.push_back(head);
    // Each childCount is relative to its own head, so the children can be copied to any place in
    // the list as they are.
    for (const ScriptFieldCommand& child : children.commands)
        list.commands.push_back(child);
    list.cut = list.cut || children.cut;
}

void AddScriptingArrayFieldCommand(const ScriptFieldInfo& info, const ScriptFieldBuild& build,
                                   ScriptFieldCommandList& list)
{
    ScriptingClassPtr elementClass = nullptr;
    int32_t itemsOffset = 0;
    int32_t sizeOffset = 0;
    // The caller has already made sure that the field is an array or a List, so whatever is not an
    // array is a List.
    const bool isList = info.typeCode != MONO_TYPE_SZARRAY;
    if (isList)
    {
        // A List keeps its elements in a private array that may be longer than the list, so both
        // the array and the count are needed. If either field can't be found, the list is not
        // serialized.
        ScriptingFieldPtr items = GetListItemsField(info.fieldClass);
        ScriptingFieldPtr size = mono_class_get_field_from_name(info.fieldClass, "_size");
        ScriptingClassPtr itemsClass = items != nullptr ? GetScriptingFieldClass(items) : nullptr;
        if (itemsClass == nullptr || size == nullptr)
            return;
        // The items field has the type T[], and its element class is T.
        elementClass = mono_class_get_element_class(itemsClass);
        itemsOffset = static_cast<int32_t>(mono_field_get_offset(items));
        sizeOffset = static_cast<int32_t>(mono_field_get_offset(size));
    }
    else
    {
        elementClass = mono_class_get_element_class(info.fieldClass);
    }
    if (elementClass == nullptr)
        return;
    // An element has no field to ask, so its type code is taken from the class; for List<int> that
    // is MONO_TYPE_I4.
    const int elementCode = ScriptFieldTypeCodeOfClass(elementClass);
    // Makes the command for both kinds of element. NestedClass is only the starting value, which a
    // simple element kind replaces below.
    auto makeHead = [&]
    {
        ScriptFieldCommand command = MakeScriptFieldCommand(info, ScriptFieldKind::NestedClass);
        command.isArray = true;
        command.isList = isList;
        command.elementClass = elementClass;
        command.elementTypeName = mono_class_get_name(elementClass);
        // The distance between elements in the array: the size of a pointer for classes, the
        // unboxed size for structs.
        command.elementSize = mono_class_array_element_size(elementClass);
        command.listItemsOffset = itemsOffset;
        command.listSizeOffset = sizeOffset;
        return command;
    };

    ScriptFieldKind kind;
    const ScriptFieldKindMatch match = SelectScriptFieldKind(elementCode, elementClass, build.common, kind);
    if (match == ScriptFieldKindMatch::Found)
    {
        if (build.referencesOnly && !ScriptFieldKindHoldsReferences(kind))
            return;
        if (!HasExpectedScriptFieldSize(elementClass, kind, info))
            return;
        ScriptFieldCommand command = makeHead();
        command.kind = kind;
        command.recordOffset = ScriptWrapperRecordOffset(kind, elementClass);
        // bool and byte share the kind UInt8, so only the type code can tell that the flag is due.
        if (elementCode == MONO_TYPE_BOOLEAN)
            command.metaFlags |= kScriptFieldBoolMetaFlag;
        AppendScriptFieldCommand(list, command, build.pass);
        return;
    }
    if (match == ScriptFieldKindMatch::UnsupportedEnum)
        LogUnsupportedEnumField(elementClass, info);
    // An element that is itself an array or a List has neither code, so int[][] and
    // List<List<int>> get no command.
    if (elementCode == MONO_TYPE_VALUETYPE || elementCode == MONO_TYPE_CLASS)
        AppendScriptNestedCommands(elementClass, build, info.depth + 1, list, makeHead);
}

// A field of a struct or class type: its class's commands under a nested-class head.
void AddScriptingClassFieldCommand(const ScriptFieldInfo& info, const ScriptFieldBuild& build,
                                   ScriptFieldCommandList& list)
{
    AppendScriptNestedCommands(info.fieldClass, build, info.depth + 1, list,
                               [&] { return MakeScriptFieldCommand(info, ScriptFieldKind::NestedClass); });
}

void AddScriptingFieldCommand(ScriptFieldInfo& info, const ScriptFieldBuild& build,
                              ScriptFieldCommandList& list)
{
    // Arrays and Lists go first, because their kind is that of the element and not of the field's
    // own class.
    if (IsScriptingArrayOrList(info))
    {
        AddScriptingArrayFieldCommand(info, build, list);
        return;
    }
    ScriptFieldKind kind;
    const ScriptFieldKindMatch match =
        SelectScriptFieldKind(info.typeCode, info.fieldClass, build.common, kind);
    if (match == ScriptFieldKindMatch::Found)
    {
        // Comes before the size check, so a references-only build logs no size errors for values
        // it would drop anyway.
        if (build.referencesOnly && !ScriptFieldKindHoldsReferences(kind))
            return;
        if (!HasExpectedScriptFieldSize(info.fieldClass, kind, info))
            return;
        // Must be set before the command is made, which copies the flags out of info.
        if (info.typeCode == MONO_TYPE_BOOLEAN)
            info.metaFlags |= kScriptFieldBoolMetaFlag;
        ScriptFieldCommand command = MakeScriptFieldCommand(info, kind);
        command.recordOffset = ScriptWrapperRecordOffset(kind, info.fieldClass);
        AppendScriptFieldCommand(list, command, build.pass);
        return;
    }
    if (match == ScriptFieldKindMatch::UnsupportedEnum)
        LogUnsupportedEnumField(info.fieldClass, info);
    // Whatever is left with another code, such as a long or a Dictionary, is passed over without a
    // message.
    if (info.typeCode == MONO_TYPE_VALUETYPE || info.typeCode == MONO_TYPE_CLASS)
        AddScriptingClassFieldCommand(info, build, list);
}

// Reference types only: the override of the interface method that instances of the class run.
void AddSerializationCallbackCommand(ScriptingClassPtr klass, const ScriptFieldBuild& build,
                                     CommonScriptingClassIndex method, bool start,
                                     ScriptFieldCommandList& list)
{
    ScriptingClassPtr receiver = build.common.Class(kCommonClassISerializationCallbackReceiver);
    ScriptingMethodRecord* interfaceMethod = build.common.Method(method);
    // The last argument of the subclass test makes interfaces count; without it no class would be
    // found to implement the receiver. Structs get no callbacks.
    if (receiver == nullptr || interfaceMethod == nullptr || mono_class_is_valuetype(klass) ||
        !mono_class_is_subclass_of(klass, receiver, true))
        return;
    // The override is looked up through an object, so one is made just for this; the command keeps
    // the method and not the object.
    ScriptingObjectPtr instance = NewScriptingObject(klass);
    ScriptingMethodRecord* implementation =
        instance != nullptr ? GetVirtualMethodForObject(instance, *interfaceMethod) : nullptr;
    if (implementation == nullptr)
        return;
    ScriptFieldCommand command;
    command.kind = ScriptFieldKind::Callback;
    command.name = mono_method_get_name(implementation->method);
    command.callback = implementation;
    command.callbackStart = start ? 1 : 0;
    command.callbackEnd = start ? 0 : 1;
    AppendScriptFieldCommand(list, command, build.pass);
}

// Ends the climb at the engine's base classes and the runtime's roots, whose fields are not script
// data. The parent of System.Enum is System.ValueType, which ends the walk of every struct.
bool IsScriptFieldWalkRoot(ScriptingClassPtr klass, const CommonScriptingClasses& common)
{
    return klass == nullptr || klass == common.Class(kCommonClassMonoBehaviour) ||
           klass == common.Class(kCommonClassScriptableObject) || klass == common.Class(kCommonClassObject) ||
           klass == mono_get_object_class() || klass == mono_get_enum_class() ||
           klass == mono_class_get_parent(mono_get_enum_class());
}

void BuildScriptFieldClassWalk(ScriptingClassPtr klass, const ScriptFieldBuild& build, int depth,
                               ScriptFieldCommandList& list, bool isBase)
{
    // The two callbacks enclose all fields, inherited ones included. Only the class the walk began
    // with adds them, since every base class would otherwise add another pair.
    if (!isBase)
        AddSerializationCallbackCommand(
            klass, build, kCommonMethodISerializationCallbackReceiver_OnBeforeSerialize, true, list);
    ScriptingClassPtr parent = mono_class_get_parent(klass);
    // The base class is walked first and at the same depth, so for B derived from A the fields of
    // A come before those of B.
    if (!IsScriptFieldWalkRoot(parent, build.common))
        BuildScriptFieldClassWalk(parent, build, depth, list, true);

    // Asked again for each class of the chain and applied only to the fields that this class
    // declares.
    const bool serializePrivate =
        ClassHasAttribute(klass, build.common.Class(kCommonClassSerializePrivateVariables));
    // The iterator must start as null. mono_class_get_fields lists only the fields declared by
    // klass itself, static ones too, which is why base classes need their own walk.
    void* iterator = nullptr;
    while (ScriptingFieldPtr field = mono_class_get_fields(klass, &iterator))
    {
        MonoType* type = mono_field_get_type(field);
        ScriptFieldInfo info;
        info.field = field;
        // A field whose type can't be resolved gets a null class, and the selection rules then
        // refuse it.
        info.fieldClass = type != nullptr ? mono_class_from_mono_type(type) : nullptr;
        info.typeCode = type != nullptr ? mono_type_get_type(type) : 0;
        info.attributes = mono_field_get_flags(field);
        info.name = mono_field_get_name(field);
        info.declaringClass = klass;
        info.depth = depth;
        if (IsSerializableScriptingField(list, info, serializePrivate, build.common))
            AddScriptingFieldCommand(info, build, list);
    }

    if (!isBase)
        AddSerializationCallbackCommand(
            klass, build, kCommonMethodISerializationCallbackReceiver_OnAfterDeserialize, false, list);
}
} // namespace

// Appends to the list without clearing it. depth is the level given to klass itself, and passing
// isBase as true leaves out its serialization callbacks.
void BuildScriptingFieldCommands(ScriptingClassPtr klass, const CommonScriptingClasses& common, int depth,
                                 ScriptFieldPass pass, bool referencesOnly, ScriptFieldCommandList& list,
                                 bool isBase)
{
    if (klass == nullptr)
        return;
    const ScriptFieldBuild build{common, pass, referencesOnly};
    BuildScriptFieldClassWalk(klass, build, depth, list, isBase);
}

// Decides whether a class may be nested in another's data. It must be marked serializable, be
// neither abstract nor generic, and come from an image the manager has an index for.
bool IsSerializableScriptingClass(ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return false;
    const uint32_t flags = mono_class_get_flags(klass);
    // Static classes are refused here as well, since their metadata marks them as abstract.
    if ((flags & kScriptClassSerializableFlag) == 0 || (flags & kScriptClassAbstractFlag) != 0)
        return false;
    // Generic definitions carry a backquote in their name (or their enclosing class's).
    for (ScriptingClassPtr outer = klass; outer != nullptr; outer = mono_class_get_nesting_type(outer))
        if (strchr(mono_class_get_name(outer), '`') != nullptr)
            return false;
    MonoImage* image = mono_class_get_image(klass);
    // Many core library types, DateTime among them, carry the serializable flag, so they have to
    // be ruled out by their image.
    if (image == mono_get_corlib())
        return false;
    return IsScriptingManagerPresent() && GetMonoManager().GetImageIndex(image) >= 0;
}

// A Texture class gives "PPtr<$Texture>", and a null class gives "PPtr<$>".
std::string MakeScriptingPPtrTypeName(ScriptingClassPtr klass)
{
    return std::string("PPtr<$") + (klass != nullptr ? mono_class_get_name(klass) : "") + ">";
}
