#include "Runtime/Mono/ScriptingReflection.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingExceptionReport.h"
#include "Runtime/Mono/ScriptingLog.h"
#include "Runtime/Mono/ScriptingMethodRecord.h"
#include "Runtime/Mono/ScriptingMethodRegistry.h"
#include "Runtime/Mono/ScriptingThreadAttach.h"
#include "Runtime/Mono/ScriptingTypeRegistry.h"

#include <cstring>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/reflection.h>

namespace
{
constexpr uint32_t kFieldAccessMask = 0x7;
constexpr uint32_t kFieldAccessPublic = 0x6;

ScriptingClassPtr ClassOfType(MonoType* type)
{
    return type != nullptr ? mono_class_from_mono_type(type) : nullptr;
}

bool HasAttribute(MonoCustomAttrInfo* info, ScriptingClassPtr attributeClass)
{
    if (info == nullptr)
        return false;
    const bool has = mono_custom_attrs_has_attr(info, attributeClass);
    mono_custom_attrs_free(info);
    return has;
}
} // namespace

ScriptingObjectPtr NewScriptingObject(ScriptingClassPtr klass)
{
    return mono_object_new(mono_domain_get(), klass);
}

ScriptingClassPtr GetScriptingObjectClass(ScriptingObjectPtr object)
{
    return mono_object_get_class(object);
}

const char* GetScriptingClassName(ScriptingClassPtr klass)
{
    return mono_class_get_name(klass);
}

const char* GetScriptingClassNamespace(ScriptingClassPtr klass)
{
    return mono_class_get_namespace(klass);
}

std::string GetScriptingClassFullName(ScriptingClassPtr klass)
{
    const char* nameSpace = GetScriptingClassNamespace(klass);
    if (nameSpace != nullptr && nameSpace[0] != '\0')
        return std::string(nameSpace) + "." + GetScriptingClassName(klass);
    return GetScriptingClassName(klass);
}

const char* GetScriptingClassImageName(ScriptingClassPtr klass)
{
    return mono_image_get_name(mono_class_get_image(klass));
}

ScriptingClassPtr GetScriptingClassParent(ScriptingClassPtr klass)
{
    return mono_class_get_parent(klass);
}

bool IsScriptingSubclassOf(ScriptingClassPtr klass, ScriptingClassPtr other)
{
    return mono_class_is_subclass_of(klass, other, true);
}

bool IsScriptingEnum(ScriptingClassPtr klass)
{
    return mono_class_is_enum(klass);
}

ScriptingObjectPtr GetScriptingTypeObject(ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return nullptr;
    return reinterpret_cast<ScriptingObjectPtr>(
        mono_type_get_object(mono_domain_get(), mono_class_get_type(klass)));
}

ScriptingClassPtr GetTypeClass(ScriptingTypePtr type)
{
    return ClassOfType(type);
}

ScriptingClassPtr GetClassOfTypeObject(ScriptingTypeRegistry& registry, ScriptingObjectPtr systemType)
{
    return GetScriptingClassForType(registry, systemType);
}

bool ClassHasAttribute(ScriptingClassPtr klass, ScriptingClassPtr attributeClass)
{
    return attributeClass != nullptr && HasAttribute(mono_custom_attrs_from_class(klass), attributeClass);
}

bool FieldHasAttribute(ScriptingClassPtr klass, ScriptingFieldPtr field, ScriptingClassPtr attributeClass)
{
    return attributeClass != nullptr &&
           HasAttribute(mono_custom_attrs_from_field(klass, field), attributeClass);
}

bool MethodHasAttribute(const ScriptingMethodRecord& method, ScriptingClassPtr attributeClass)
{
    return attributeClass != nullptr &&
           HasAttribute(mono_custom_attrs_from_method(method.method), attributeClass);
}

bool IsGenericListClass(ScriptingClassPtr klass)
{
    return klass != nullptr && strcmp(mono_class_get_name(klass), "List`1") == 0 &&
           mono_class_get_image(klass) == mono_get_corlib();
}

ScriptingFieldPtr GetListItemsField(ScriptingClassPtr klass)
{
    // By name: the runtime lays reference fields out first, so declaration order is no guide.
    return IsGenericListClass(klass) ? mono_class_get_field_from_name(klass, "_items") : nullptr;
}

bool IsPublicField(uint32_t fieldFlags)
{
    return (fieldFlags & kFieldAccessMask) == kFieldAccessPublic;
}

ScriptingClassPtr GetScriptingFieldClass(ScriptingFieldPtr field)
{
    return ClassOfType(mono_field_get_type(field));
}

const char* GetScriptingMethodName(const ScriptingMethodRecord& method)
{
    return mono_method_get_name(method.method);
}

bool ScriptingMethodIsInstance(const ScriptingMethodRecord& method)
{
    return method.isInstance;
}

int GetScriptingMethodParameterCount(const ScriptingMethodRecord& method)
{
    return method.parameterCount;
}

ScriptingClassPtr GetScriptingMethodReturnClass(const ScriptingMethodRecord& method)
{
    MonoMethodSignature* signature = mono_method_signature(method.method);
    MonoType* returned = signature != nullptr ? mono_signature_get_return_type(signature) : nullptr;
    if (returned == nullptr || mono_type_get_type(returned) == MONO_TYPE_VOID)
        return nullptr;
    return ClassOfType(returned);
}

ScriptingTypePtr GetScriptingMethodFirstParameterType(const ScriptingMethodRecord& method)
{
    MonoMethodSignature* signature = mono_method_signature(method.method);
    void* iterator = nullptr;
    return signature != nullptr ? mono_signature_get_params(signature, &iterator) : nullptr;
}

ScriptingClassPtr GetScriptingMethodFirstParameterClass(const ScriptingMethodRecord& method,
                                                        ScriptingTypeRegistry& registry)
{
    MonoType* first = GetScriptingMethodFirstParameterType(method);
    return first != nullptr ? registry.GetClassForRuntimeType(ClassOfType(first)) : nullptr;
}

ScriptingMethodRecord* GetVirtualMethodForObject(ScriptingObjectPtr object,
                                                 const ScriptingMethodRecord& method)
{
    return IsScriptingManagerPresent() ? GetScriptingManager().GetMethodRegistry().GetOverride(object, method)
                                       : nullptr;
}

void CollectScriptingClassMethods(ScriptingClassPtr klass, std::vector<ScriptingMethodRecord*>& out)
{
    if (klass == nullptr || !IsScriptingManagerPresent())
        return;
    ScriptingMethodRegistry& registry = GetScriptingManager().GetMethodRegistry();
    void* iterator = nullptr;
    while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
    {
        if (ScriptingMethodRecord* record = registry.GetMethod(method))
            out.push_back(record);
    }
}

void RunDefaultConstructor(ScriptingObjectPtr object, ScriptingExceptionPtr& outException)
{
    outException = nullptr;
    if (object == nullptr)
        return;
    if (!CheckCurrentThreadAttachedToScripting())
        return;
    ScriptingClassPtr klass = mono_object_get_class(object);
    void* iterator = nullptr;
    while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
    {
        if (strcmp(mono_method_get_name(method), ".ctor") != 0)
            continue;
        MonoMethodSignature* signature = mono_method_signature(method);
        if (signature == nullptr)
        {
            LogScriptingError(std::string("Error looking up signature for method ") +
                              mono_class_get_name(klass) + "." + mono_method_get_name(method));
            continue;
        }
        if (mono_signature_get_param_count(signature) != 0)
            continue;
        MonoObject* thrown = nullptr;
        mono_runtime_invoke(method, object, nullptr, &thrown);
        outException = reinterpret_cast<ScriptingExceptionPtr>(thrown);
        return;
    }
}

void RunDefaultConstructorLogged(ScriptingObjectPtr object)
{
    ScriptingExceptionPtr thrown = nullptr;
    RunDefaultConstructor(object, thrown);
    if (thrown != nullptr)
        LogScriptingException(reinterpret_cast<ScriptingObjectPtr>(thrown), 0);
}

ScriptingObjectPtr GetOrCreateFieldObject(ScriptingFieldPtr field, void* instanceData, bool instanceIsObject,
                                          bool store)
{
    // Field offsets count the object header; raw value-type data has none.
    const size_t offset = mono_field_get_offset(field) - (instanceIsObject ? 0 : sizeof(MonoObject));
    auto* slot = reinterpret_cast<ScriptingObjectPtr*>(static_cast<char*>(instanceData) + offset);
    if (*slot != nullptr)
        return *slot;
    ScriptingClassPtr klass = GetScriptingFieldClass(field);
    if (klass == nullptr)
        return nullptr;
    ScriptingObjectPtr object = NewScriptingObject(klass);
    RunDefaultConstructorLogged(object);
    if (store)
        mono_gc_wbarrier_generic_store(slot, object);
    return object;
}

std::string FormatUnsupportedEnumFieldMessage(ScriptingFieldPtr field)
{
    ScriptingClassPtr fieldClass = GetScriptingFieldClass(field);
    char* typeName = fieldClass != nullptr ? mono_type_get_name(mono_class_get_type(fieldClass)) : nullptr;
    std::string message = std::string("Unsupported enum type '") + (typeName != nullptr ? typeName : "") +
                          "' used for field '" + mono_field_get_name(field) + "' in class '" +
                          mono_class_get_name(mono_field_get_parent(field)) + "'";
    mono_free(typeName);
    return message;
}
