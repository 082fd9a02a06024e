#pragma once
// Script components of the ScriptFields fixture classes, their fields' bytes and type trees, and
// managed field access by name, for the field serializer's tests.
#include "Runtime/Core/Log/LogCapture.h"

#include <cstdint>
#include <mono/metadata/object.h>
#include <string>
#include <vector>

class MonoBehaviour;
class TypeTree;

// A script component without game object hosting an instance of ScriptFields.<className>: made
// by its constructor, or blank (every field zero or null) without it.
MonoBehaviour* NewScriptFieldBehaviour(const char* className, bool runConstructor = true);
void DeleteScriptFieldBehaviour(MonoBehaviour* behaviour);

// The script fields alone, through the field commands of each pass.
std::vector<uint8_t> WriteScriptFieldBytes(MonoBehaviour& behaviour, uint32_t flags = 0);
void ReadScriptFieldBytes(MonoBehaviour& behaviour, const std::vector<uint8_t>& bytes, uint32_t flags = 0);

// The behaviour's whole type tree, one node a line: indentation, name, type, byte size, meta
// flags in hex, then "v<version>" and "array" where they apply.
std::string ScriptFieldTypeTreeText(MonoBehaviour& behaviour);
std::string TypeTreeNodeText(const TypeTree& tree, int depth = 0);
// The names of the root's children after the behaviour's own fields.
std::vector<std::string> ScriptFieldNames(MonoBehaviour& behaviour);

std::string ScriptFieldHex(const std::vector<uint8_t>& bytes);
// The golden file under tests/Mono/Goldens; with VORNA_UPDATE_GOLDENS=1 in the environment the
// file is rewritten from `actual` first (look at the difference before keeping it).
std::string ReadScriptFieldGolden(const std::string& name, const std::string& actual);

MonoObject* ScriptFieldInstance(MonoBehaviour& behaviour);
MonoClassField* FixtureFieldOf(MonoObject* object, const char* name);
template <class T> T GetFixtureField(MonoObject* object, const char* name)
{
    T value{};
    mono_field_get_value(object, FixtureFieldOf(object, name), &value);
    return value;
}
template <class T> void SetFixtureField(MonoObject* object, const char* name, T value)
{
    mono_field_set_value(object, FixtureFieldOf(object, name), &value);
}
void SetFixtureObjectField(MonoObject* object, const char* name, MonoObject* value);
std::string FixtureStringField(MonoObject* object, const char* name);

void AppendScriptFieldInt32(std::vector<uint8_t>& out, int32_t value);
