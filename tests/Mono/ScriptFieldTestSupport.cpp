/*
 * Hosts fixture script instances in behaviours and turns their fields into bytes, type tree text
 * and hex that tests can compare. A test creates a behaviour, sets or reads managed fields by
 * name, passes it through the write, read or type tree helpers, and deletes it at the end. Writing
 * and reading run the same transfer call over the behaviour's instance, class and script cache, so
 * the serializer type alone decides the direction. Failures inside the helpers are recorded as
 * gtest failures.
 */
#include "tests/Mono/ScriptFieldTestSupport.h"

#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptFieldTransfer.h"
#include "Runtime/Mono/ScriptingReflection.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Serialize/BinaryReadSerializer.h"
#include "Runtime/Serialize/BinaryWriteSerializer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/TypeTree.h"
#include "tests/Mono/ObjectSerializationHelpers.h"
#include "tests/Mono/ScriptingTestEnvironment.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

MonoBehaviour* NewScriptFieldBehaviour(const char* className, bool runConstructor)
{
    MonoClass* klass = FindFixtureClass("ScriptFields", className);
    MonoBehaviour* behaviour = CreateObjectFromCode<MonoBehaviour>();
    behaviour->Reset();
    // A null instance leaves creation to SetScriptByClass, while the other branch hands over an
    // object that was allocated here without its constructor being run.
    behaviour->SetScriptByClass(klass, runConstructor ? nullptr : NewScriptingObject(klass));
    // EXPECT rather than ASSERT, because gtest's fatal assertions need a function returning void.
    // The behaviour is returned even when this check fails.
    EXPECT_NE(behaviour->GetInstance(), nullptr) << className;
    return behaviour;
}

void DeleteScriptFieldBehaviour(MonoBehaviour* behaviour)
{
    DeleteTestObject(behaviour);
}

std::vector<uint8_t> WriteScriptFieldBytes(MonoBehaviour& behaviour, uint32_t flags)
{
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    MemoryCacheWriter writer(bytes);
    BinaryWriteSerializer serializer(flags);
    serializer.GetStream().Init(writer);
    TransferScriptingFields(serializer, behaviour.GetInstance(), behaviour.GetScriptClass(),
                            behaviour.GetScriptCache());
    // Writing has to be completed before the bytes are copied out. The copy also frees the result
    // from the temporary array, which ends with this function.
    serializer.GetStream().CompleteWriting();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void ReadScriptFieldBytes(MonoBehaviour& behaviour, const std::vector<uint8_t>& data, uint32_t flags)
{
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    bytes.assign(data.begin(), data.end());
    // The reader works on the local array, which therefore has to stay alive and unchanged until
    // End.
    MemoryCacheReader reader(bytes);
    BinaryReadSerializer serializer(flags);
    serializer.GetStream().InitRead(reader, 0, bytes.size());
    TransferScriptingFields(serializer, behaviour.GetInstance(), behaviour.GetScriptClass(),
                            behaviour.GetScriptCache());
    serializer.GetStream().End();
}

std::string TypeTreeNodeText(const TypeTree& tree, int depth)
{
    char flags[16];
    // Ten characters at most for a 32-bit value, "0x" and eight digits, so the buffer has room for
    // the terminator.
    std::snprintf(flags, sizeof(flags), "0x%x", tree.m_MetaFlag);
    // A child at depth 1 named count, of type int, size 4 and no flags gives "  count int 4 0x0".
    // A version other than 1 is appended, as in " v2". Golden files hold this layout, so changing
    // it changes them all.
    std::string line = std::string(static_cast<size_t>(depth) * 2, ' ') + tree.m_Name + " " + tree.m_Type +
                       " " + std::to_string(tree.m_ByteSize) + " " + flags;
    if (tree.m_Version != 1)
        line += " v" + std::to_string(tree.m_Version);
    if (tree.m_IsArray != 0)
        line += " array";
    std::string text = line + "\n";
    // Children follow their parent directly, one level deeper, so the text is the tree in
    // depth-first order.
    for (const TypeTree& child : tree.m_Children)
        text += TypeTreeNodeText(child, depth + 1);
    return text;
}

std::string ScriptFieldTypeTreeText(MonoBehaviour& behaviour)
{
    TypeTree tree;
    BuildObjectTypeTree(behaviour, tree, 0);
    return TypeTreeNodeText(tree);
}

// Only direct children of the root are named, not the nodes nested in them. The erase is clamped
// to the list's size, so a tree with fewer than four children gives an empty list.
std::vector<std::string> ScriptFieldNames(MonoBehaviour& behaviour)
{
    TypeTree tree;
    BuildObjectTypeTree(behaviour, tree, 0);
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(child.m_Name);
    // m_GameObject, m_Enabled, m_Script and m_Name come first.
    names.erase(names.begin(), names.begin() + std::min<size_t>(names.size(), 4));
    return names;
}

std::string ScriptFieldHex(const std::vector<uint8_t>& bytes)
{
    std::string text;
    char digits[4];
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        std::snprintf(digits, sizeof(digits), "%02x", bytes[i]);
        text += digits;
        // Sixteen bytes go on a line and the last byte always ends its line: 17 bytes give a line
        // of 16 and a line of 1. No bytes give an empty string.
        text += (i % 16 == 15 || i + 1 == bytes.size()) ? "\n" : " ";
    }
    return text;
}

std::string ReadScriptFieldGolden(const std::string& name, const std::string& actual)
{
    const std::string path = std::string(VORNA_MONO_TEST_SOURCE) + "/Goldens/" + name;
    const char* update = std::getenv("VORNA_UPDATE_GOLDENS");
    // Only the exact value "1" rewrites the file. The rewrite comes before the read, so in that
    // mode the caller compares `actual` with what was just stored.
    if (update != nullptr && std::string(update) == "1")
    {
        EXPECT_TRUE(WriteBufferToFile(actual.data(), actual.size(), path)) << path;
    }
    std::string golden;
    if (!ReadFileToString(path, golden))
        ADD_FAILURE() << "no golden file " << path;
    return golden;
}

MonoObject* ScriptFieldInstance(MonoBehaviour& behaviour)
{
    return behaviour.GetInstance();
}

MonoClassField* FixtureFieldOf(MonoObject* object, const char* name)
{
    // The search starts at the object's own class, so a field that hides one of the same name in a
    // base class is found first.
    for (MonoClass* klass = mono_object_get_class(object); klass != nullptr;
         klass = mono_class_get_parent(klass))
        if (MonoClassField* field = mono_class_get_field_from_name(klass, name))
            return field;
    ADD_FAILURE() << "no field " << name;
    return nullptr;
}

void SetFixtureObjectField(MonoObject* object, const char* name, MonoObject* value)
{
    // Mono takes a reference field's value as the object pointer itself, not its address as for
    // value types. This is why SetFixtureField, which passes an address, can't serve here.
    mono_field_set_value(object, FixtureFieldOf(object, name), value);
}

std::string FixtureStringField(MonoObject* object, const char* name)
{
    MonoString* text = GetFixtureField<MonoString*>(object, name);
    // The placeholder lets a test tell a null string from an empty one.
    return text == nullptr ? "(null)" : ConvertScriptingStringToUtf8(text);
}

void AppendScriptFieldInt32(std::vector<uint8_t>& out, int32_t value)
{
    AppendInt32(out, value);
}
