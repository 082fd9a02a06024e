#pragma once
// Turns a script class's field metadata into the command list of one serializer: which fields
// are serialized (public ones, [SerializeField] ones, every one of a [SerializePrivateVariables]
// class; never static, read-only, [NonSerialized], delegate or dotted ones), what kind each one
// is, and the serialization callbacks around them. Lists are built on the thread that asks and
// only read afterwards.
#include "Runtime/Mono/ScriptFieldCommand.h"

#include <string>

struct CommonScriptingClasses;

// Nested classes and arrays deeper than this are cut (the list's cut flag records it).
constexpr int kScriptFieldDepthLimit = 8;

// Appends the commands of the class's fields for the pass: the fields of script base classes
// first (root-most first), then its own in metadata order; unless isBase, the start callback
// before them and the end callback after. With referencesOnly, only fields that can hold object
// references (and nested classes holding such fields, and the callbacks) get commands.
void BuildScriptingFieldCommands(ScriptingClassPtr klass, const CommonScriptingClasses& common, int depth,
                                 ScriptFieldPass pass, bool referencesOnly, ScriptFieldCommandList& list,
                                 bool isBase = false);

// [Serializable], not abstract, not generic, not of the core library, and in one of the scripting
// manager's loaded assemblies.
bool IsSerializableScriptingClass(ScriptingClassPtr klass);

// "PPtr<$" + class name + ">": the type-tree name of a reference field of the class. Any name
// length fits.
std::string MakeScriptingPPtrTypeName(ScriptingClassPtr klass);
