#pragma once
// Thin queries on managed objects, classes, fields and methods, and the default constructor.
// Answers come unchanged from the runtime.
#include "Runtime/Mono/ScriptingTypes.h"

#include <cstdint>
#include <string>
#include <vector>

struct ScriptingMethodRecord;
class ScriptingTypeRegistry;

ScriptingObjectPtr NewScriptingObject(ScriptingClassPtr klass);
ScriptingClassPtr GetScriptingObjectClass(ScriptingObjectPtr object);
const char* GetScriptingClassName(ScriptingClassPtr klass);
const char* GetScriptingClassNamespace(ScriptingClassPtr klass);
// Namespace + "." + name, or the name alone in the global namespace.
std::string GetScriptingClassFullName(ScriptingClassPtr klass);
const char* GetScriptingClassImageName(ScriptingClassPtr klass);
ScriptingClassPtr GetScriptingClassParent(ScriptingClassPtr klass);
// Equal to, derived from or implementing the other class.
bool IsScriptingSubclassOf(ScriptingClassPtr klass, ScriptingClassPtr other);
bool IsScriptingEnum(ScriptingClassPtr klass);
// The System.Type object of the class in the current domain; null for null.
ScriptingObjectPtr GetScriptingTypeObject(ScriptingClassPtr klass);
ScriptingClassPtr GetTypeClass(ScriptingTypePtr type);
ScriptingClassPtr GetClassOfTypeObject(ScriptingTypeRegistry& registry, ScriptingObjectPtr systemType);

bool ClassHasAttribute(ScriptingClassPtr klass, ScriptingClassPtr attributeClass);
bool FieldHasAttribute(ScriptingClassPtr klass, ScriptingFieldPtr field, ScriptingClassPtr attributeClass);
bool MethodHasAttribute(const ScriptingMethodRecord& method, ScriptingClassPtr attributeClass);

// System.Collections.Generic.List`1 of the core library, and its element array field.
bool IsGenericListClass(ScriptingClassPtr klass);
ScriptingFieldPtr GetListItemsField(ScriptingClassPtr klass);
// Field access bits equal to public.
bool IsPublicField(uint32_t fieldFlags);
ScriptingClassPtr GetScriptingFieldClass(ScriptingFieldPtr field);

const char* GetScriptingMethodName(const ScriptingMethodRecord& method);
bool ScriptingMethodIsInstance(const ScriptingMethodRecord& method);
int GetScriptingMethodParameterCount(const ScriptingMethodRecord& method);
// Null for a method that returns nothing.
ScriptingClassPtr GetScriptingMethodReturnClass(const ScriptingMethodRecord& method);
// The first parameter's runtime type; null without parameters.
ScriptingTypePtr GetScriptingMethodFirstParameterType(const ScriptingMethodRecord& method);
ScriptingClassPtr GetScriptingMethodFirstParameterClass(const ScriptingMethodRecord& method,
                                                        ScriptingTypeRegistry& registry);
// The record of the override the object's class uses.
ScriptingMethodRecord* GetVirtualMethodForObject(ScriptingObjectPtr object,
                                                 const ScriptingMethodRecord& method);
// The records of the methods the class itself declares, in declaration order.
void CollectScriptingClassMethods(ScriptingClassPtr klass, std::vector<ScriptingMethodRecord*>& out);

// Runs the object's parameterless constructor when its class has one; a thread not attached to
// the runtime is refused (logged). The exception it threw, or null.
void RunDefaultConstructor(ScriptingObjectPtr object, ScriptingExceptionPtr& outException);
// The same, logging a thrown exception; null does nothing.
void RunDefaultConstructorLogged(ScriptingObjectPtr object);

// The object a reference field of the instance holds, made (constructor run) when it is null
// and stored when `store` is set. The instance is a whole object, or raw value-type data.
ScriptingObjectPtr GetOrCreateFieldObject(ScriptingFieldPtr field, void* instanceData, bool instanceIsObject,
                                          bool store);
std::string FormatUnsupportedEnumFieldMessage(ScriptingFieldPtr field);
